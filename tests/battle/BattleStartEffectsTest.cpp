// The battle start on the real scene: the "Battle!" punch, the bottom HUD's 0.4 s slide from four of
// its heights below, the mode's top HUD (the campaign HUD only from tutorial step 8 in the tutorial),
// and the one screen keeper that survives scene loads.
#include "BattleSceneFixture.h"

#include "battle/GameDoneDestroy.h"
#include "battle/MenuFTUEIngame.h"
#include "core/StringConstants.h"
#include "platform/engine/Device.h"
#include "platform/engine/ObjectDump.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

class BattleStartEffects : public BattleScene {
protected:
    void TearDown() override {
        // The sleep setting read by the screen keeper test is static, so it is put back here
        // rather than left for the next test.
        engine::Device::resetForTests();
        BattleScene::TearDown();
    }
};

TEST_F(BattleStartEffects, TheBottomHudSlidesInOver0_4sAndSitsExactlyInPlaceAt0_6s) {
    load(Kind::Bot);
    EnemySpwaner* c = EnemySpwaner::GetEnemySpwaner();
    const float place = c->yPosButtomHud;
    auto* rt = engine::ObjectDump::findByPath("Canvas/HudBottom")->getComponent<engine::RectTransform>();
    const float height = rt->size().y;
    // With a height of 0 the start, place - 4 * height, would equal the end, and the checks below
    // could not tell a slide from a standstill.
    ASSERT_GT(height, 0);
    EXPECT_FALSE(shown("Canvas/HudBottom"));
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, place - 4 * height) << "waiting below";
    while (!c->startProcessRan) frames(1);
    EXPECT_TRUE(shown("Canvas/HudBottom"));
    // Halfway through the slide: a margin of one unit from both ends shows that the HUD has left
    // its start and has not yet arrived.
    seconds(0.2);
    EXPECT_GT(rt->anchoredPosition.y, place - 4 * height + 1);
    EXPECT_LT(rt->anchoredPosition.y, place - 1);
    // 0.42 s in all, one 0.02 s step past the end of the slide, hence the small tolerance; the
    // exact comparison waits until 0.62 s.
    seconds(0.22);
    EXPECT_NEAR(rt->anchoredPosition.y, place, 0.01f) << "in place after 0.4 s";
    seconds(0.2);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, place);
}

TEST_F(BattleStartEffects, BattleGetsAPunchAndIsGoneASecondLater) {
    load(Kind::Bot);
    auto* t = engine::ObjectDump::findByPath("Canvas/txtCoundDownTime")->getComponent<engine::Text>();
    seconds(1.45);
    EXPECT_FALSE(shown("Canvas/txtCoundDownTime"));
    float widest = 0;
    // The 30 frames cover about 0.6 s from here. The largest scale is kept because the peak of the
    // punch may fall on any of them.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // Only frames that show the battle word count, so another text on the same object cannot
        // supply the peak.
        if (shown("Canvas/txtCoundDownTime") && t->text == StringConstants::Battle + "!")
            widest = std::max(widest, t->transform().localScale().x);
    }
    // The maximum starts at 0, so this also fails if the word never appeared.
    EXPECT_GT(widest, 1.05f) << "punched";
    seconds(1);
    EXPECT_FALSE(shown("Canvas/txtCoundDownTime"));
    EXPECT_FLOAT_EQ(t->transform().localScale().x, 1.0f);
}

TEST_F(BattleStartEffects, EachModeShowsItsTopHud) {
    struct Case {
        Kind kind;
        bool campaignHud, onlineHud;
    } cases[] = {{Kind::Campaign, true, false}, {Kind::Bot, false, true}};
    for (const Case& k : cases) {
        // load() sets just three flags; whatever else the previous case's battle changed is
        // cleared here.
        resetFlags();
        load(k.kind);
        frames(2);
        EXPECT_EQ(shown("Canvas/HudCrwonOffline"), k.campaignHud);
        EXPECT_EQ(shown("Canvas/HudCrown"), k.onlineHud);
        auto* marker = engine::ObjectDump::findByPath("Canvas/OfflineObjTestTmp");
        ASSERT_NE(marker, nullptr);
        // Expected in both cases, since load() makes the bot match offline as well.
        EXPECT_TRUE(marker->activeSelf()) << "offline play shows the marker";
    }
}

// A new player must not see the tutorial's clock run during the opening bubbles: the campaign HUD
// comes with the hand at step 8.
TEST_F(BattleStartEffects, TheTutorialsCampaignHudWaitsForStepEight) {
    load(Kind::Tutorial);
    // The test sets no tutorial step during these seven seconds, so a HUD that came with time
    // alone would be caught, at the second it appeared.
    for (int step = 0; step < 7; ++step) {
        seconds(1);
        ASSERT_FALSE(shown("Canvas/HudCrwonOffline")) << "after " << step + 1 << " s";
        ASSERT_FALSE(shown("Canvas/HudCrown"));
    }
    // Jumps straight to step 8 instead of playing through the bubbles; the HUD has one frame to
    // react.
    MenuFTUEIngame::SetSTEP_COUNTER(8);
    frames(1);
    EXPECT_TRUE(shown("Canvas/HudCrwonOffline"));
    EXPECT_TRUE(shown("Canvas/HudCrwonOffline/Bar"));
    EXPECT_FALSE(shown("Canvas/HudCrown"));
}

TEST_F(BattleStartEffects, OneScreenKeeperSurvivesTheNextBattle) {
    load(Kind::Campaign);
    frames(1);
    GameDoneDestroy* first = GameDoneDestroy::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(engine::Device::neverSleeps());
    resetFlags();
    load(Kind::Campaign);
    frames(1);
    EXPECT_EQ(GameDoneDestroy::instance, first);
    // The same instance pointer would not rule out a second keeper brought by the new scene; the
    // count does.
    EXPECT_EQ(engine::GameObject::findObjectsOfType<GameDoneDestroy>().size(), 1u);
}

}  // namespace
