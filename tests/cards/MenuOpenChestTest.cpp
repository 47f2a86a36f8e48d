// The opening overlay headless on the fixed-step clock: landing, refused and accepted taps, the
// reveal texts, the summary grid and the close, with the copies saved once per card entry.
#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/CardInSideChest.h"
#include "cards/ChestCard.h"
#include "cards/MenuOpenChest.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "core/Util.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"

using G = GloalConstants;

namespace {

class OpenChestTest : public CardsTest {
protected:
    MenuOpenChest* screen = nullptr;

    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        CardsTest::SetUp();
        engine::GameObject* go = engine::Assets::instantiate("MenuOpenChest");
        ASSERT_NE(go, nullptr) << engine::Assets::lastError();
        go->setActive(true);
        screen = go->getComponent<MenuOpenChest>();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        CardsTest::TearDown();
        engine::Engine::reset();
    }
    static void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / engine::Time::FixedStep + 0.5); ++i)
            engine::Engine::frame(engine::Time::FixedStep);
    }
    // The one reveal card shown, or none.
    ChestCard* shownCard() const {
        ChestCard* shown = nullptr;
        for (auto& c : screen->cardLists)
            if (c && c->activeInHierarchy()) {
                EXPECT_EQ(shown, nullptr) << "two reveal cards shown";
                shown = c->getComponent<ChestCard>();
            }
        return shown;
    }
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
};

}  // namespace

TEST_F(OpenChestTest, WoodChestRevealsCoinsThenCardsThenTheSummary) {
    foundOnly({EnemyType::ARCHER, EnemyType::BOMBER_DWARF, EnemyType::SMALL_BOMBER_BALLOON, EnemyType::SMALL_SOLDIER});
    G::MY_XP_LEVEL = 1;
    G::MY_COINS = 100;
    // Pick a roll without gems, so the chest has two entries.
    for (uint64_t seed = 1;; ++seed) {
        engine::Random::seed(seed);
        if (Util::getRandom(0, 100) >= 30) {
            engine::Random::seed(seed);
            break;
        }
    }
    const int saves = G::SaveCount;
    screen->Reset(Chest(toInt(ChestType::Wood)), GameState::StateMenuBattle);
    ASSERT_EQ(screen->result.entries.size(), 2u);
    const int coins = screen->result.gold;
    EXPECT_GE(coins, 21);
    EXPECT_LE(coins, 23);
    EXPECT_EQ(G::SaveCount, saves + 1);  // the common entry's copies, before anything shows
    EXPECT_EQ(shownCard(), nullptr);

    seconds(1.3);
    ChestCard* c = shownCard();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(text(c->cardLevelText), "Your Coins");
    EXPECT_EQ(text(c->cardCounts), "+" + std::to_string(coins));
    EXPECT_EQ(text(c->progressBarText), std::to_string(100 + coins));
    EXPECT_EQ(text(screen->txtSingleTypeCardCount), "1");

    screen->OnClickMenuOpenChest();  // at 1.3 s: still refused
    seconds(0.5);
    EXPECT_EQ(shownCard(), c);
    seconds(0.2);  // past 1.5 s
    screen->OnClickMenuOpenChest();
    seconds(0.5);
    c = shownCard();
    ASSERT_NE(c, nullptr);
    const auto& common = screen->result.entries[0];
    EXPECT_EQ(common.count, 3);
    EXPECT_EQ(text(c->cardLevelText), "Level 1");
    // The saved copies already hold this chest's, so the bar reads held + count = the saved count.
    EXPECT_EQ(text(c->progressBarText), std::to_string(common.card->GetCardCollectedCount()) + "/2");

    seconds(1.1);
    screen->OnClickMenuOpenChest();
    seconds(1.6);
    std::vector<std::string> tiles;
    for (engine::GameObject* t : screen->pnlAllCardHolder->children())
        tiles.push_back(t->getComponent<CardInSideChest>()->txtCardCount->text);
    EXPECT_EQ(tiles, (std::vector<std::string>{"+3", "+" + std::to_string(coins)}));

    screen->OnClickMenuOpenChest();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(G::MY_COINS, 100 + coins);
    EXPECT_EQ(G::SaveCount, saves + 1);
}

TEST_F(OpenChestTest, NewCardHoldsTheTapsAndShowsTheBanner) {
    foundOnly({EnemyType::DWARF_PIT});
    G::MY_XP_LEVEL = 1;
    std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 1);
    gc->enemyCardFoundAndNotFound[toInt(EnemyType::ARCHER)] = 0;
    MenuGlobal::GenrateAllCards();
    gateReady();
    // A Legendary chest: one entry, which the new card takes whatever its rarity.
    screen->Reset(Chest(toInt(ChestType::Legendary)), GameState::StateMenuBattle);
    ASSERT_EQ(screen->result.entries.size(), 1u);
    ASSERT_TRUE(screen->result.entries[0].isNew);
    seconds(1.3);
    EXPECT_TRUE(screen->txtNewCardUnlock->gameObject()->activeSelf());
    seconds(3.0);
    screen->OnClickMenuOpenChest();  // 4.3 s: refused
    EXPECT_EQ(screen->singleTypeCardCount, 0);
    seconds(1.3);
    screen->Back();  // 5.6 s: the back key taps
    EXPECT_EQ(screen->singleTypeCardCount, -1);
    EXPECT_FALSE(screen->txtNewCardUnlock->gameObject()->activeSelf());
}
