// The campaign level map of the home scene: the buttons' looks from the progress, the scroll to the
// newest level, presses on locked and open levels, the deck preview and the way back.
#include "HomeFixture.h"

#include "battle/LevelButton.h"
#include "cards/MenuOfflineBattleDeck.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineWaveCreator.h"
#include "battle/WaveScripts.h"
#include "units/EnemyMovement.h"

using S = GameState;
using G = GloalConstants;

namespace {

const std::string Map = "Canvas/MenuChalleges";
std::string button(int n) { return Map + "/Scroll/Content/Level" + std::to_string(n); }

class LevelMapTest : public HomeTest {
protected:
    void openMap(int maxUnlock, std::vector<int> stars = {}) {
        prepare({.maxUnlockLevel = maxUnlock,
                 .adjust = [stars] { G::instance->OfflineCollectedStar = stars; }});
        startHome();
        frames(2);
        canvas()->SetGameState(S::StateMenuChalleges);
        frames(1);
    }
    static void seconds(double s) { frames(static_cast<int>(s / engine::Time::FixedStep + 0.5)); }
    static LevelButton* level(int n) { return at(button(n))->getComponent<LevelButton>(); }
};

// The scroll runs once per home-scene load, to MAX_UNLOCK_LEVEL / 55 as a real fraction from 6 on.
TEST_F(LevelMapTest, ScrollsToTheNewestLevelOncePerLoad) {
    for (int maxUnlock : {3, 6, 56}) {
        SCOPED_TRACE(maxUnlock);
        openMap(maxUnlock);
        const float want = maxUnlock > 5 ? maxUnlock / 55.0f : 0.0f;
        EXPECT_FLOAT_EQ(MenuChallenges::instance->scrollTarget, want);
        MenuChallenges::instance->scrollTarget = -1;
        canvas()->SetGameState(S::StateMenuBattle);
        canvas()->SetGameState(S::StateMenuChalleges);
        EXPECT_FLOAT_EQ(MenuChallenges::instance->scrollTarget, -1);
        TearDown();
        SetUp();
    }
}

// Level 3 newest with stars for 1 and 2: stars drawn, the newest with marker, reward, glow and
// hand, the next ones locked with their reward icons; a 0 entry counts as never finished.
TEST_F(LevelMapTest, ButtonsDrawTheProgress) {
    openMap(4, {3, 1, 0});
    EXPECT_TRUE(visible(button(1) + "/Stars/Star3"));
    EXPECT_FALSE(visible(button(1) + "/Newest"));
    EXPECT_TRUE(visible(button(2) + "/Stars/Star1"));
    EXPECT_FALSE(visible(button(2) + "/Stars/Star2"));
    EXPECT_TRUE(visible(button(3) + "/Newest"));  // the 0 a gap left
    EXPECT_TRUE(visible(button(3) + "/ChestSilver"));
    EXPECT_FALSE(visible(button(3) + "/Hand"));
    EXPECT_TRUE(visible(button(4) + "/Newest"));
    EXPECT_TRUE(visible(button(4) + "/Hand"));
    EXPECT_EQ(level(4)->glowsRunning, 2);
    EXPECT_TRUE(level(5)->isGrayButton);
    EXPECT_TRUE(visible(button(5) + "/Locked"));
    EXPECT_FALSE(visible(button(5) + "/Stars"));
    EXPECT_TRUE(visible(button(5) + "/Card"));       // level index 4 brings a card
    EXPECT_FALSE(visible(button(2) + "/ChestWood"));  // a wood first win never shows its icon
    EXPECT_EQ(OfflineLevels::NEW_UNLOCK_CARD, EnemyType::Nun);
}

TEST_F(LevelMapTest, EveryLevelUnlockedShowsNoHand) {
    openMap(56, std::vector<int>(55, 2));
    for (int n : {1, 30, 55}) {
        EXPECT_FALSE(visible(button(n) + "/Hand")) << n;
        EXPECT_FALSE(visible(button(n) + "/Locked")) << n;
    }
    MenuChallenges::instance->SetActiveHandLevelButton();
    EXPECT_FALSE(visible(button(55) + "/Hand"));
}

// A locked press does nothing; an open one shows the level's deck and Battle starts it.
TEST_F(LevelMapTest, PressLockedThenOpenThenFight) {
    openMap(2);
    MenuChallenges::levelCurrentSelected = 7;
    level(3)->ButtonClick();
    EXPECT_FALSE(visible(Map + "/DeckPreview"));
    EXPECT_EQ(MenuChallenges::levelCurrentSelected, 7);

    level(2)->ButtonClick();
    EXPECT_EQ(MenuChallenges::levelCurrentSelected, 1);
    ASSERT_TRUE(visible(Map + "/DeckPreview"));
    EXPECT_NE(logged("============== scene 3 : Loading"), true);
    EXPECT_FALSE(visible(button(2) + "/Hand"));
    // Level index 1 deals its deck with the bomber dwarf in slot 7.
    auto* card = at(Map + "/DeckPreview/Panel/Card6/ImgCard")->getComponent<engine::Image>();
    EXPECT_EQ(card->sprite, "imgCardBomberDwarf");
    EXPECT_TRUE(visible(Map + "/DeckPreview/Panel/Card7/Lock"));

    // Back closes the preview first and gives the hand back.
    MenuChallenges::instance->Back();
    EXPECT_FALSE(visible(Map + "/DeckPreview"));
    EXPECT_TRUE(visible(button(2) + "/Hand"));
    EXPECT_EQ(state(), S::StateMenuChalleges);

    level(2)->ButtonClick();
    G::isOpponentBoatMode = true;  // the last match was a bot match
    at(Map + "/DeckPreview")->getComponent<MenuOfflineBattleDeck>()->OnClickFight();
    EXPECT_TRUE(G::IsIngame);
    EXPECT_TRUE(LoadingScene::IS_OFFLINE_MODE);
    EXPECT_FALSE(G::isOpponentBoatMode);
    EXPECT_EQ(OfflineWaveCreator::levelCurrent.size(), WaveScripts::find("level-1")->size());
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneIndex(), 3);
}

// Back from the map waits for an interstitial; a flag left up by one that never reported closing
// does not keep the player on the map.
TEST_F(LevelMapTest, BackWithAnAdThatNeverClosesStillReturns) {
    openMap(2);
    AdMobSdkManager::Instance->ISAdVisible = true;
    MenuChallenges::instance->OnClickBack(true);
    EXPECT_EQ(state(), S::StateMenuChalleges);
    MenuChallenges::instance->OnClickBack(true);  // ignored while the first one waits
    seconds(MenuChallenges::AD_WAIT_CAP_SECONDS + 1);
    EXPECT_EQ(state(), S::StateMenuBattle);
    EXPECT_FALSE(adVisible());
    EXPECT_FALSE(MenuChallenges::instance->isShowAdCouroutineStarted);
    EXPECT_TRUE(G::CHECK_FOR_CHEST_ANIM);
}

}  // namespace
