// The flyers in the lane sandbox: the balloon's climb, its blasts and the tutorial hook; the side
// skins of the dragon and the bat.
#include "LaneSandbox.h"
#include "battle/MenuFTUEIngame.h"
#include "combat/BlastEffectWithoutDamage.h"
#include "ranged/Dragon.h"
#include "ranged/FireThrowingBat.h"
#include "ranged/SmallBomberBallon.h"

namespace {

// Drives flyers in the lane one frame at a time and compares heights, live object counts, skins
// and the tutorial's step counter with exact values. Most tests deploy through the balloon helper,
// which runs no frame itself, so each test decides how far the unit has started before it acts.
// Pause, tutorial and offline flags are shared statics, so each test sets the ones it depends on.
class FlyerTest : public LaneSandbox {
protected:
    SmallBomberBallon* balloon(float y, bool computer = false) {
        return deploy<SmallBomberBallon>("SmallBomberBallon", 0, {}, computer, y);
    }
    static float y(EnemyMovement* u) { return u->transform().position().y; }
};

TEST_F(FlyerTest, ABalloonFromTheGroundClimbsFiftyFourStepsBeforeItSearches) {
    auto* b = balloon(0);
    target({0.8f, 0.6f}, {0.5f, 1.2f});  // under its ground ray from the start
    int climbs = 0;
    float last = y(b);
    // The cap of 100 ends the loop if the balloon never reaches its height.
    while (y(b) < SmallBomberBallon::FLYING_HEIGHT && climbs < 100) {
        frames(1);
        EXPECT_FALSE(b->isAttacking);
        // Only frames that raise it count, so a frame spent starting up cannot distort the 54.
        if (y(b) > last) ++climbs;
        last = y(b);
    }
    EXPECT_EQ(climbs, 54);
    frames(1);
    EXPECT_TRUE(b->isAttacking);  // the first search, at step 55
    EXPECT_FLOAT_EQ(y(b), last);
}

TEST_F(FlyerTest, NoClimbFromAboveTheCeilingOrWhileHeld) {
    auto* high = balloon(2.7f);
    frames(10);
    EXPECT_FLOAT_EQ(y(high), 2.7f);
    auto* frozen = balloon(0);
    auto* paused = balloon(0);
    // Both must already be climbing, or the later comparisons would only show a balloon that never
    // started.
    frames(2);
    props(frozen)->applyFreez(5);
    float frozenAt = y(frozen);
    // The pause is global and holds the frozen balloon too; only the ten frames after it ends test
    // the freeze alone.
    GloalConstants::IS_PAUSE = true;
    float pausedAt = y(paused);
    frames(10);
    EXPECT_FLOAT_EQ(y(paused), pausedAt);
    GloalConstants::IS_PAUSE = false;
    frames(10);
    EXPECT_FLOAT_EQ(y(frozen), frozenAt);
    EXPECT_GT(y(paused), pausedAt);
}

TEST_F(FlyerTest, AShotAndADeathReleaseTwoHarmlessBlastsAndMoveTheTutorialOn) {
    GloalConstants::IS_FTUE_ON = true;
    MenuFTUEIngame::STEP_COUNTER = 6;
    auto* b = balloon(2.7f, true);
    frames(2);
    // The box spans x 0.15 to 0.45, so the shot at x 0.5 lands 0.05 from its edge.
    engine::GameObject* victim = target({0.3f, 0.5f}, {0.5f, 1}, 9, "enemy");  // the computer's own side
    fireAt(b, {0.5f, 0.3f, 0});
    EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 7);
    EXPECT_EQ(made("BlastBallon"), 1);
    EXPECT_EQ(made("WeaponBombBallon"), 1);
    props(b)->Health(0);
    // No frame has run since the shot, so its blast still counts beside the one from the death.
    EXPECT_EQ(made("BlastBallon"), 2);
    EXPECT_EQ(plays(SOUND::BALLON_DISTROY), 1);
    frames(5);
    EXPECT_EQ(victim->getComponent<PlayerProperties>()->health, 1000);  // the blasts deal nothing
    engine::GameObject* blast = newest("BlastBallon");
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast->getComponent<BlastEffectWithoutDamage>(), nullptr);
}

TEST_F(FlyerTest, TheTutorialMovesOnlyFromStepSixAndNotFromAnOnlineShot) {
    struct Case {
        bool online;
        int step, after;
    };
    // The last case is the control: the same offline shot counts once the step is 6.
    for (const Case& c : {Case{false, 5, 5}, Case{true, 6, 6}, Case{false, 6, 7}}) {
        SCOPED_TRACE(c.step);
        GloalConstants::IS_FTUE_ON = true;
        MenuFTUEIngame::STEP_COUNTER = c.step;
        LoadingScene::IS_OFFLINE_MODE = !c.online;
        auto* b = balloon(2.7f);
        frames(2);
        fireAt(b, {1.5f, 0.3f, 0});
        EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, c.after);
        // Proves the shot went off even where the counter stayed put.
        EXPECT_EQ(made("BlastBallon"), 1);
        engine::destroy(b->gameObject());
        // Leftover blasts would add to the next case's count of one.
        for (auto* g : engine::GameObject::all())
            if (g->name == "BlastBallon(Clone)") engine::destroy(g);
        frames(1);
    }
}

TEST_F(FlyerTest, DragonAndBatWearTheirSidesSkin) {
    for (const char* templ : {"Dragon", "FireThrowingBat"}) {
        SCOPED_TRACE(templ);
        auto* own = ready<EnemyMovement>(templ, -10);
        auto* theirs = ready<EnemyMovement>(templ, 10, true);
        EXPECT_EQ(skel(own)->skin(), "Blue");
        EXPECT_EQ(skel(theirs)->skin(), "Red");
        EXPECT_EQ(own->currentState, 1);  // idle at start, then on its way
    }
    // The loop destroys nothing, so the first pass's dragon is still there to be found.
    EXPECT_NE(engine::GameObject::find("Dragon(Clone)")->getComponent<Dragon>(), nullptr);
}

}  // namespace
