/*
 * Tests two developer helpers: the harness that steps through a list of enemy units, and a trigger
 * timer. The harness keeps a counter into listEnemy, shows the chosen unit, hides the one it
 * leaves and writes the position and name to a label. The fixture fills the list before the first
 * frame, so the harness starts with its units in place.
 */
#include "../HeadlessFixture.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/dev/TMPTest.h"
#include "core/dev/TimeCalculater.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "units/EnemyMovement.h"

using namespace engine;

namespace {

class HarnessTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The flags are static and would otherwise carry over from an earlier test.
        LoadingScene::resetFlags();
        auto* go = GameObject::create("TMP");
        harness = go->addComponent<TMPTest>();
        name = GameObject::create("name")->addComponent<Text>();
        harness->txtName = name;
        for (const char* n : {"archer", "giant", "dragon"}) {
            auto* u = GameObject::create(n);
            u->addComponent<EnemyMovement>()->isAttacking = true;
            // Every unit starts attacking and at x = 8, so a test can tell when the harness has
            // moved it or stopped its attack.
            u->transform().setPosition({8, 1, 0});
            harness->listEnemy.emplace_back(u);
        }
    }
    GameObject* unit(int i) { return harness->listEnemy[static_cast<size_t>(i)].get(); }
    TMPTest* harness = nullptr;
    Text* name = nullptr;
};

TEST_F(HarnessTest, ReleaseAtZeroHidesTheLastAndSendsTheFirstToTheOtherSide) {
    frames(1);
    harness->EnemyRelease();
    // With the counter at 0, the unit before it is the last one, index 2.
    EXPECT_FALSE(unit(2)->activeSelf());
    EXPECT_TRUE(unit(0)->activeSelf());
    EXPECT_FLOAT_EQ(unit(0)->transform().position().x, 12);
    auto* m = unit(0)->getComponent<EnemyMovement>();
    EXPECT_FALSE(m->isAttacking);
    EXPECT_FALSE(m->isAllies_InOfflineMode);
    // The label counts from 1, so index 0 reads "1 : archer".
    EXPECT_EQ(name->text, "1 : archer");
}

TEST_F(HarnessTest, NextAndPreviousWrapAroundTheList) {
    frames(1);
    harness->PriviousEnemy();  // 0 -> the last
    EXPECT_EQ(harness->counter, 2);
    EXPECT_EQ(name->text, "3 : dragon");
    EXPECT_FLOAT_EQ(unit(2)->transform().position().x, -7);  // brought back from x > 5
    // From index 2 the next step wraps round to 0.
    harness->NextEnemy();
    EXPECT_FALSE(unit(2)->activeSelf());
    EXPECT_EQ(name->text, "1 : archer");
    harness->Attacked(false);
    EXPECT_EQ(name->text, "1 : archer");  // the first hit only counts
    // The second hit makes the step, from index 0 to 1.
    harness->Attacked(false);
    EXPECT_EQ(name->text, "2 : giant");
}

TEST_F(HarnessTest, DestroyedEntryIsReportedAndTheStepGoesOn) {
    frames(1);
    destroy(unit(0));
    // The frame lets the destruction take effect. The entry stays in the list, so the next step
    // has to hide a unit that no longer exists.
    frames(1);
    harness->NextEnemy();
    EXPECT_TRUE(logged("============ MissingReferenceException ============"));
    EXPECT_EQ(name->text, "2 : giant");
}

TEST_F(HarnessTest, EmptyListMakesEveryActionANoOp) {
    // Emptied before the first frame, so the harness also has to start without units. With no
    // entries there is no index to wrap to, and the counter must stay at 0.
    harness->listEnemy.clear();
    frames(1);
    harness->NextEnemy();
    harness->PriviousEnemy();
    harness->EnemyRelease();
    harness->OnClickNextEnemyActive();
    harness->OnClickPriviousEnemyActive();
    EXPECT_EQ(harness->counter, 0);
}

TEST_F(HarnessTest, FlyingTargetCyclesHoverFallHide) {
    auto* target = GameObject::create("target");
    auto* body = target->addComponent<Rigidbody2D>();
    // The target and the test mode are both set before the first frame, ahead of the harness's
    // start.
    harness->Enemy = body;
    LoadingScene::IS_TEST_MODE_ON = true;
    frames(1);
    harness->OnClickEnemyOnAir();  // 1: hover
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    EXPECT_FLOAT_EQ(target->transform().position().y, 1.89f);
    harness->OnClickEnemyOnAir();  // 2: hidden
    EXPECT_FALSE(target->activeSelf());
    // The third click brings the cycle back to 0. Gravity is still 0 from the hover, which is what
    // selects the fall: the target reappears with a gravity scale of 2.
    harness->OnClickEnemyOnAir();  // 0 with no gravity: falls
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FLOAT_EQ(body->gravityScale(), 2);
}

TEST_F(HarnessTest, TriggerTimerOnlyTimesTheBigGuyOnce) {
    GloalConstants::IsDebugLogOn = true;
    auto* timer = GameObject::create("timer")->addComponent<TimeCalculater>();
    // The two colliders differ only in their object's name, so it is the name that decides whether
    // the timer starts.
    auto* other = GameObject::create("archer")->addComponent<BoxCollider2D>();
    auto* big = GameObject::create("bigguy")->addComponent<BoxCollider2D>();
    timer->onTriggerEnter2D(other);
    EXPECT_FALSE(timer->isStartTime);
    timer->onTriggerEnter2D(big);
    EXPECT_TRUE(timer->isStartTime);
    float started = timer->timeStart;
    frames(5);
    timer->onTriggerEnter2D(big);  // a second entry while timing changes nothing
    EXPECT_FLOAT_EQ(timer->timeStart, started);
    timer->onTriggerExit2D(big);
    EXPECT_FALSE(timer->isStartTime);
    // Five frames of 0.02 s passed between the first entry and the exit. Had the second entry
    // restarted the timer, the difference would be about 0.
    EXPECT_NEAR(timer->endTime - timer->timeStart, 0.1f, 1e-4);
}

}  // namespace
