// The emoji chat panel of the battle scene: wired to its bubbles and selector, shown where there
// is an opponent, hidden in the campaign.
#include "BattleSceneFixture.h"
#include "net/MenuChat.h"
#include "net/MenuChatInSmiles.h"
#include "platform/ui/Text.h"

namespace {

using ChatPanel = BattleScene;

// The test drives the panel through its own click methods and reads results by scene path. It
// expects the player's bubbles hidden until a message is sent, so a bubble seen later can only
// come from the calls made here.
TEST_F(ChatPanel, TheBotBattleShowsThePanelAndAMessageLandsInThePlayersBubble) {
    load(Kind::Bot);
    seconds(1);
    ASSERT_TRUE(shown("Canvas/MenuChat"));
    auto* chat = find("Canvas/MenuChat")->getComponent<MenuChat>();
    auto* smiles = find("Canvas/MenuChat")->getComponent<MenuChatInSmiles>();
    ASSERT_TRUE(chat && smiles);
    EXPECT_TRUE(shown("Canvas/MenuChat/Switch/UpTik"));
    EXPECT_FALSE(shown("Canvas/MenuChat/Switch/UpBlock"));
    EXPECT_FALSE(shown("Canvas/MenuChat/SmileGroupHero"));
    chat->OnClickShowSmilies();
    EXPECT_TRUE(shown("Canvas/MenuChat/SelectSmiles"));
    EXPECT_EQ(find("Canvas/MenuChat/SelectSmiles/Panel/BtnGoodGame/txtGoodGame")->getComponent<engine::Text>()->text, "Good Game");
    // Index 7 lands in the player's text group and closes the selector; index 3 from the opponent
    // lands in the enemy's smiley group.
    smiles->OnClickSmiles(7);
    EXPECT_FALSE(shown("Canvas/MenuChat/SelectSmiles"));
    EXPECT_TRUE(shown("Canvas/MenuChat/TxtGroupHero/TxtGoodGameHero"));
    EXPECT_EQ(find("Canvas/MenuChat/TxtGroupHero/TxtGoodGameHero")->getComponent<engine::Text>()->text, "Good Game");
    smiles->ShowSmileEnemy(3);
    EXPECT_TRUE(shown("Canvas/MenuChat/SmileGroupEnemy/SmileAngryEnemy"));
    // Both groups are checked, not the single bubbles, 2.1 s after the messages.
    seconds(2.1);
    EXPECT_FALSE(shown("Canvas/MenuChat/TxtGroupHero"));
    EXPECT_FALSE(shown("Canvas/MenuChat/SmileGroupEnemy"));
}

// Same scene path as in the bot battle, so only the kind of match differs.
TEST_F(ChatPanel, TheCampaignHasNobodyToTalkTo) {
    load(Kind::Campaign);
    seconds(1);
    EXPECT_FALSE(shown("Canvas/MenuChat"));
}

}  // namespace
