// What the home screen shows after the game data changed under it: a saved game fetched from the
// cloud redraws the top bar and the online button's lock, and the experience panel's tap.
#include "HomeFixture.h"

#include "core/SavingData.h"

using G = GloalConstants;

namespace {

class GameDataRedraw : public HomeTest {};

// A copy from another device with more campaign levels unlocks online play at once, and the top bar
// shows the copy's values with its texts drawn again.
TEST_F(GameDataRedraw, ACloudCopyUnlocksTheOnlineButtonAndRedrawsTheTopBar) {
    prepare(HomeSave{.maxUnlockLevel = 1});
    startHome();
    frames(2);
    MenuBattle* battle = MenuBattle::instance.get();
    MenuCommon* common = MenuCommon::instance.get();
    ASSERT_TRUE(battle && common);
    ASSERT_TRUE(battle->objLock && battle->objLock->activeInHierarchy()) << "locked before the copy";
    common->txtLShop->text = "stale";
    SavingData copy = SavingData::FromState(*G::instance);
    copy.MAX_UNLOCK_LEVEL = OfflineLevels::BUTTON_ONLINE_ON_FROM_LEVEL + 2;
    copy.MY_COINS = 4321;
    ASSERT_TRUE(GloalConstants::setJSonString(copy.ToJson()));
    EXPECT_FALSE(battle->objLock->activeInHierarchy()) << "the online button keeps its locked look";
    EXPECT_EQ(common->txtLShop->text, StringConstants::Shop);
    EXPECT_EQ(common->txtCoinsCount->text, "4321");
}

TEST_F(GameDataRedraw, TheExperiencePanelClicksAndAddsTwoPoints) {
    prepare(HomeSave{});
    startHome();
    frames(2);
    const int level = G::GetMyXpLevel(), count = G::getMyXPCount();
    engine::Audio::clearPlayed();
    MenuCommon::instance->OnClickXpCountPanl();
    EXPECT_EQ(plays("BUTTON_CLICK"), 1);
    ASSERT_LT(count + 2, G::XP_PROGRESSION[level]) << "the test wants no level-up";
    EXPECT_EQ(G::GetMyXpLevel(), level);
    EXPECT_EQ(G::getMyXPCount(), count + 2);
    EXPECT_EQ(MenuCommon::instance->txtXp->text, MenuCommon::XpFor(G::GetMyXpLevel(), G::getMyXPCount()).text);
}

}  // namespace
