#include "AnimFixture.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"

using namespace engine;

KR_COMPONENT(EventRecorder);

namespace {

using AnimControllerTest = AnimTest;

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
}

TEST_F(AnimControllerTest, ClipEventsFireAtTheirTimesAndRepeatWithTheLoop) {
    auto* go = unit();
    auto* anim = go->getComponent<AnimController>();
    auto* rec = go->getComponent<EventRecorder>();
    frames(1);
    EXPECT_EQ(anim->currentState(), "Idle");
    double t0 = Time::time();
    anim->setInteger("state", 3);
    seconds(1.7);
    expectTimes(rec->times("attack_event"), {t0 + 0.4, t0 + 1.2});
    expectTimes(rec->times("end_event"), {t0 + 0.8, t0 + 1.6});
    EXPECT_EQ(go->getComponent<Skeleton>()->currentClip(), "attack");
}

TEST_F(AnimControllerTest, PlaybackSpeedScalesEventTimesAndZeroFreezesThem) {
    struct Case {
        float speed;
        int firstAttackFrame;  // frames after the state change
    } cases[] = {
        {1.0f, 20},   // 0.4 s
        {0.55f, 37},  // 0.4 / (0.02 * 0.55) = 36.4, so the 37th frame
        {1.3f, 16},   // 0.4 / 0.026 = 15.4
    };
    for (auto& c : cases) {
        Engine::reset();
        auto* go = unit();
        auto* anim = go->getComponent<AnimController>();
        auto* rec = go->getComponent<EventRecorder>();
        frames(1);
        anim->setSpeed(c.speed);
        anim->setInteger("state", 3);
        frames(c.firstAttackFrame - 1);
        EXPECT_TRUE(rec->times("attack_event").empty()) << c.speed;
        frames(1);
        EXPECT_EQ(rec->times("attack_event").size(), 1u) << c.speed;
    }
    // Frozen: the clip does not move and raises nothing, then goes on from where it stood.
    Engine::reset();
    auto* go = unit();
    auto* anim = go->getComponent<AnimController>();
    auto* rec = go->getComponent<EventRecorder>();
    frames(1);
    anim->setInteger("state", 3);
    frames(10);
    anim->setSpeed(0);
    frames(200);
    EXPECT_TRUE(rec->got.empty());
    EXPECT_NEAR(anim->clipTime(), 0.2, 1e-6);
    anim->setSpeed(1);
    frames(10);
    EXPECT_EQ(rec->times("attack_event").size(), 1u);
}

TEST_F(AnimControllerTest, TimeScaleZeroStopsClips) {
    auto* go = unit();
    auto* anim = go->getComponent<AnimController>();
    auto* rec = go->getComponent<EventRecorder>();
    frames(1);
    anim->setInteger("state", 3);
    frames(5);
    Time::setTimeScale(0);
    frames(100);
    EXPECT_TRUE(rec->got.empty());
    Time::setTimeScale(1);
    frames(15);
    EXPECT_EQ(rec->times("attack_event").size(), 1u);
}

TEST_F(AnimControllerTest, StateChangeMidClipDropsTheOldClipsEvents) {
    auto* go = unit();
    auto* anim = go->getComponent<AnimController>();
    auto* rec = go->getComponent<EventRecorder>();
    frames(1);
    anim->setInteger("state", 3);
    seconds(0.3);
    anim->setInteger("state", 3);  // the same value: the swing goes on
    seconds(0.1);
    EXPECT_EQ(rec->times("attack_event").size(), 1u);
    seconds(0.1);
    anim->setInteger("state", 1);  // runs off before the swing ends: no end event
    seconds(0.5);
    EXPECT_TRUE(rec->times("end_event").empty());
    EXPECT_EQ(anim->currentState(), "Run");
    EXPECT_EQ(rec->times("Feet_Sound").size(), 1u);
    double t = Time::time();
    anim->setInteger("state", 3);  // a new swing starts from its beginning
    seconds(0.4);
    ASSERT_EQ(rec->times("attack_event").size(), 2u);
    EXPECT_NEAR(rec->times("attack_event")[1], t + 0.4, 1e-6);
}

TEST_F(AnimControllerTest, TriggersPlayByNameAndClipsThatEndMoveOn) {
    auto* go = unit();
    auto* anim = go->getComponent<AnimController>();
    frames(1);
    anim->setInteger("state", 1);
    anim->setTrigger("triggerAttacked");
    EXPECT_EQ(anim->currentState(), "Hit");
    seconds(0.3);  // the hit flinch is over: back to what "state" says
    EXPECT_EQ(anim->currentState(), "Run");
    anim->setInteger("state", 2);
    seconds(0.6);
    EXPECT_EQ(anim->currentState(), "Dead");
    EXPECT_TRUE(anim->play("Win"));
    EXPECT_EQ(anim->currentClip(), "win");
    EXPECT_FALSE(anim->play("Box_AppearWithIdealForCard"));
    EXPECT_EQ(anim->currentState(), "Win");
}

TEST_F(AnimControllerTest, EventsReachEveryComponentThatExposesThem) {
    auto* go = unit();
    auto* second = go->addComponent<EventRecorder>();
    auto* anim = go->getComponent<AnimController>();
    frames(1);
    anim->setInteger("state", 3);
    seconds(0.4);
    EXPECT_EQ(go->getComponent<EventRecorder>()->got.size(), 1u);
    EXPECT_EQ(second->got.size(), 1u);
    // An event handler that destroys the unit or changes its state is safe.
    struct Killer : Component {
        void awake() override { expose("end_event", &Killer::end); }
        void end() {
            getComponent<AnimController>()->setInteger("state", 0);
            destroy(gameObject());
        }
    };
    go->addComponent<Killer>();
    seconds(0.5);
    EXPECT_EQ(GameObject::find("Unit"), nullptr);
}

TEST_F(AnimControllerTest, AnEventThatDeactivatesTheObjectStopsTheRestOfTheFrame) {
    // At this speed one frame passes both events of the attack clip.
    auto* go = unit();
    auto* anim = go->getComponent<AnimController>();
    auto* rec = go->getComponent<EventRecorder>();
    struct Hider : Component {
        void awake() override { expose("attack_event", &Hider::hide); }
        void hide() { gameObject()->setActive(false); }
    };
    go->addComponent<Hider>();
    frames(1);
    anim->setSpeed(50);
    anim->setInteger("state", 3);
    frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(rec->times("attack_event").size(), 1u);
    EXPECT_TRUE(rec->times("end_event").empty());
}

// Unit code passes through idle inside its steps (3, then 0, then 3 again): only the value in force
// when the animation phase runs counts, so the swing goes on and reaches its event.
TEST_F(AnimControllerTest, StateIsReadOncePerAnimationPhase) {
    auto* go = unit();
    auto* anim = go->getComponent<AnimController>();
    auto* rec = go->getComponent<EventRecorder>();
    frames(1);
    anim->setInteger("state", 1);
    EXPECT_EQ(anim->currentState(), "Idle");  // until the animation phase reads it
    frames(1);
    EXPECT_EQ(anim->currentState(), "Run");
    struct Swinger : Component {
        void fixedUpdate() override {
            auto* a = getComponent<AnimController>();
            for (int v : {3, 0, 3}) a->setInteger("state", v);
        }
    };
    go->addComponent<Swinger>();
    double t0 = Time::time();  // the first swing is written in the next fixed step, at this time
    seconds(0.5);
    EXPECT_EQ(anim->currentState(), "Attack");
    expectTimes(rec->times("attack_event"), {t0 + 0.4});
}

TEST_F(AnimControllerTest, AnEndedClipPlaysAgainWhenItsValueIsWrittenAwayAndBack) {
    auto* go = Assets::instantiateJson(R"({
        "name": "Striker",
        "components": [
            {"component": "Skeleton", "skeleton": "sample_unit", "skin": "Red"},
            {"component": "AnimController", "defaultState": "Idle",
             "states": [{"name": "Idle", "clip": "idal", "value": 0}, {"name": "Strike", "clip": "hit", "value": 4}]}
        ]})", "striker.json");
    ASSERT_NE(go, nullptr) << Assets::lastError();
    auto* anim = go->getComponent<AnimController>();
    frames(1);
    anim->setInteger("state", 4);
    seconds(0.4);  // the 0.2 s strike has ended and holds its pose
    ASSERT_EQ(anim->currentState(), "Strike");
    EXPECT_GE(anim->clipTime(), 0.2 - 1e-6);
    anim->setInteger("state", 4);  // the same value again changes nothing
    frames(1);
    EXPECT_GE(anim->clipTime(), 0.2 - 1e-6);
    for (int v : {0, 4}) anim->setInteger("state", v);  // idle at the swing's end, then the next swing
    frames(1);
    EXPECT_EQ(anim->currentState(), "Strike");
    EXPECT_LT(anim->clipTime(), 0.1);
}

}  // namespace
