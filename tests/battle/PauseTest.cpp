// Pause on the campaign battle scene: time scale 0 stops the clock, elixir and waits; the menu's
// buttons put the time scale back first; the low-health halt only sets the flag.
#include "BattleSceneFixture.h"

#include "battle/MenuPause.h"
#include "battle/PauseButton.h"
#include "menus/BackKeyEventsHandler.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "shop/AdMobSdkManager.h"

namespace {

// Drives a loaded campaign battle through its ways of pausing: the back key hooks, the pause
// button, the menu's own methods and the static low-health halt. The outcome is read from two
// globals, the IS_PAUSE flag and the engine's time scale, because one can change without the
// other. A pause request depends on whether that flag is already set and whether an advertisement
// is on screen, so a test has to resume or clear the flag before it pauses afresh.
class PauseTest : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        load(Kind::Campaign);
        seconds(4);  // the hand is dealt and elixir runs
        menu = MenuPause::instance;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use menu
        // without a null check.
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // A test that stops at a failed assertion while paused would otherwise hand a frozen clock
        // to whatever runs next.
        engine::Time::setTimeScale(1);
        BattleScene::TearDown();
        engine::Services::reset();
    }
    MenuPause* menu = nullptr;
    static int elixir() { return EnemySpwaner::GetEnemySpwaner()->elixir; }
};

TEST_F(PauseTest, BackKeyPausesTheClockAndElixirUntilResume) {
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "the menu sets itself up and waits hidden";
    EXPECT_TRUE(shown("Canvas/btnPause"));
    ASSERT_TRUE(BackKeyEventsHandler::battle.pause);
    BackKeyEventsHandler::battle.pause(false);
    EXPECT_TRUE(GloalConstants::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(shown("Canvas/MenuPause/Dialog"));
    const double clock = EnemySpwaner::GetCurrentTime();
    const int e = elixir();
    seconds(10);
    EXPECT_EQ(EnemySpwaner::GetCurrentTime(), clock);
    EXPECT_EQ(elixir(), e);
    // Pausing again while paused does nothing.
    menu->OnPause(false);
    // One resume undoes both pause calls, so pauses are not counted or nested.
    BackKeyEventsHandler::battle.resume();
    EXPECT_FALSE(GloalConstants::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    seconds(3);
    // The tenth of a second under the three that ran leaves room for rounding in the summed frame
    // steps.
    EXPECT_GT(EnemySpwaner::GetCurrentTime(), clock + 2.9);
    EXPECT_GT(elixir(), e);
}

TEST_F(PauseTest, QuitAndRestartPutTheTimeScaleBackAndLeaveThroughLoading) {
    // No frame runs inside the loop, so the requested load stays pending and the same menu serves
    // both passes, first quit, then restart.
    for (const bool home : {true, false}) {
        LoadingScene::IS_COME_FROM_INGAME_TO_MENU = false;
        BackKeyEventsHandler::battle.pause(false);
        ASSERT_EQ(engine::Time::timeScale(), 0);
        if (home) menu->OnQuit();
        else menu->OnRestart();
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(engine::SceneManager::pendingIndex(), toIndex(SceneIndex::Loading));
        EXPECT_EQ(LoadingScene::IS_COME_FROM_INGAME_TO_MENU, home);
        EXPECT_EQ(LoadingScene::IS_HOME_FROM_PAUSE, home);
        EXPECT_TRUE(LoadingScene::IS_OFFLINE_MODE);
        // A pause request does nothing while the flag is set, so the second pass needs it cleared
        // by hand.
        GloalConstants::IS_PAUSE = false;
        LoadingScene::IS_HOME_FROM_PAUSE = false;
    }
}

TEST_F(PauseTest, TheLowHealthHaltOnlySetsTheFlagAndBecomesAPauseUnderTheMenu) {
    MenuPause::OnPauseHeroFTUEHealth25();
    EXPECT_TRUE(GloalConstants::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // A pause during the halt finds the flag set and does nothing.
    find("Canvas/btnPause")->getComponent<PauseButton>()->OnPause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    MenuPause::OffPauseHeroFTUEHealth25();
    EXPECT_FALSE(GloalConstants::IS_PAUSE);
    // The back key during the halt shows the menu; the end of the halt then pauses for real.
    MenuPause::OnPauseHeroFTUEHealth25();
    BackKeyEventsHandler::battle.pause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // With the menu hidden this call cleared the flag above; with it shown the flag stays set and
    // the scale drops to 0.
    MenuPause::OffPauseHeroFTUEHealth25();
    EXPECT_TRUE(GloalConstants::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    menu->OnResume();
    EXPECT_FALSE(GloalConstants::IS_PAUSE);
}

TEST_F(PauseTest, AnAdvertisementThatNeverClosesHoldsThePauseOnlyForABoundedTime) {
    auto* ads = engine::GameObject::create("Ads")->addComponent<AdMobSdkManager>();
    frames(2);
    // An interstitial that opened and never reports closing.
    ads->ISAdVisible = true;
    ads->HandleOnAdOpened();
    auto* btn = find("Canvas/btnPause")->getComponent<PauseButton>();
    btn->OnPause(true);
    frames(1);
    EXPECT_FALSE(GloalConstants::IS_PAUSE) << "it waits for the advertisement";
    // With the frame already run, this ends just under a second short of the limit; two more
    // seconds then carry it past.
    seconds(MenuPause::AdWaitLimit - 1);
    EXPECT_FALSE(GloalConstants::IS_PAUSE);
    seconds(2);
    EXPECT_TRUE(GloalConstants::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Giving up the wait also clears the visible flag, and the immediate pause further down
    // depends on that.
    EXPECT_FALSE(ads->ISAdVisible);
    menu->OnResume();
    // Without an advertisement on screen a pause with ShowAd is immediate.
    btn->OnPause(true);
    EXPECT_TRUE(GloalConstants::IS_PAUSE);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    menu->OnResume();
    engine::destroy(ads->gameObject());
}

TEST_F(PauseTest, ASecondPressWhileTheInterstitialShowsIsIgnored) {
    auto scripted = std::make_unique<engine::ScriptedAds>();
    // setAds takes ownership below, so this plain pointer is good only until TearDown resets the
    // services.
    engine::ScriptedAds* service = scripted.get();
    constexpr auto interstitial = engine::AdKind::Interstitial;
    // Two steps are scripted though one show is expected, so a second press that got through would
    // appear in the count.
    service->steps[static_cast<int>(interstitial)].assign(2, engine::ScriptedAds::Step{.holdsClose = true});
    engine::Services::setAds(std::move(scripted));
    auto* ads = engine::GameObject::create("Ads")->addComponent<AdMobSdkManager>();
    ads->AdEnable = true;
    frames(2);
    ASSERT_TRUE(ads->IsInterstialAdLoaded());
    auto* btn = find("Canvas/btnPause")->getComponent<PauseButton>();
    btn->OnPause(true);
    frames(2);
    ASSERT_TRUE(service->isHeld(interstitial));
    btn->OnPause(true);  // pressed again while the advertisement is up
    frames(2);
    EXPECT_EQ(service->shows[static_cast<int>(interstitial)], 1);
    EXPECT_FALSE(GloalConstants::IS_PAUSE) << "still waiting for the advertisement";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(service->closeHeld(interstitial));
    frames(3);
    EXPECT_TRUE(GloalConstants::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    menu->OnResume();
    // These frames give a wait left by the second press time to pause again, which the flag would
    // then show.
    frames(3);
    EXPECT_FALSE(GloalConstants::IS_PAUSE) << "the second press left no pause behind";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(service->shows[static_cast<int>(interstitial)], 1);
    engine::destroy(ads->gameObject());
}

}  // namespace
