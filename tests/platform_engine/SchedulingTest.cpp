/*
 * Checks when coroutines, named delayed calls and event handlers run, and when they must not run
 * any more. Timed and ShortWait note the game time or frame number at which they are resumed or
 * called, and the tests step frames and compare those notes. A frame here is one fixed step of
 * 0.02 s and the clock starts at 1.0, so waits turn into frame counts: 0.1 s is 5 frames.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

using namespace engine;

namespace {

class Timed : public Component {
public:
    std::vector<double> marks;
    void awake() override {
        // invoke finds methods by the name given here. awake runs inside addComponent on an active
        // object, so the name is known before a test can ask for it.
        expose("Ping", &Timed::Ping);
    }
    void Ping() { marks.push_back(Time::time()); }
    // Leaves a mark at the start and after each wait, so the number of marks tells how far it got.
    Coroutine Steps(double wait) {
        marks.push_back(Time::time());
        co_await WaitForSeconds(wait);
        marks.push_back(Time::time());
        co_await WaitForSeconds(wait);
        marks.push_back(Time::time());
    }
    Coroutine Realtime() {
        co_await WaitForSecondsRealtime(0.1);
        // No game time is negative here, so -1 tells this mark from those of Steps.
        marks.push_back(-1);
    }
};

using SchedulingTest = EngineTest;

TEST_F(SchedulingTest, CoroutineRunsAtOnceThenWaitsExactSteps) {
    auto* t = GameObject::create("a")->addComponent<Timed>();
    auto h = t->startCoroutine(t->Steps(0.1));
    ASSERT_EQ(t->marks.size(), 1u);  // ran up to its first wait
    EXPECT_TRUE(h.running());
    frames(4);
    EXPECT_EQ(t->marks.size(), 1u);
    frames(1);  // 5 steps = 0.1 s
    ASSERT_EQ(t->marks.size(), 2u);
    EXPECT_NEAR(t->marks[1] - t->marks[0], 0.1, 1e-9);
    frames(5);
    EXPECT_EQ(t->marks.size(), 3u);
    EXPECT_TRUE(h.done());
}

// Where a short wait starts, and how long it is; it always ends on the next frame.
enum class From { Start, FixedUpdate, Update, DelayedCall };

// Begins one wait from the chosen stage of a frame and notes the frame numbers in which it began
// and ended.
class ShortWait : public Component {
public:
    From from = From::Start;
    double wait = 0;
    // -1 means not yet. fixedUpdate and update also test startedIn, so a later frame does not
    // begin a second wait.
    int64_t startedIn = -1, endedIn = -1;
    void awake() override { expose("Begin", &ShortWait::Begin); }
    void start() override {
        if (from == From::Start) Begin();
        // Goes through the delayed calls even with no delay, so Begin is reached from there and
        // not from start itself.
        if (from == From::DelayedCall) invoke("Begin", 0);
    }
    void fixedUpdate() override {
        if (from == From::FixedUpdate && startedIn < 0) Begin();
    }
    void update() override {
        if (from == From::Update && startedIn < 0) Begin();
    }
    void Begin() {
        startedIn = Time::frameCount();
        startCoroutine(Wait());
    }
    Coroutine Wait() {
        co_await WaitForSeconds(wait);
        endedIn = Time::frameCount();
    }
};

TEST_F(SchedulingTest, ZeroNegativeAndSubStepWaitsEndOnTheNextFrame) {
    struct Case {
        From from;
        double wait;
    } cases[] = {
        {From::Start, 0},  {From::Start, -1},        {From::FixedUpdate, 0}, {From::FixedUpdate, 0.02},
        {From::Update, 0}, {From::Update, 0.01},     {From::Update, -1},     {From::DelayedCall, 0},
    };
    for (auto& c : cases) {
        Engine::reset();
        auto* w = GameObject::create("a")->addComponent<ShortWait>();
        w->from = c.from;
        w->wait = c.wait;
        frames(1);
        ASSERT_EQ(w->startedIn, 0) << int(c.from) << " " << c.wait;
        // The wait must not end in the frame that began it, even when it is zero or negative;
        // started in frame 0, it ends in frame 1.
        EXPECT_EQ(w->endedIn, -1) << int(c.from) << " " << c.wait;
        frames(1);
        EXPECT_EQ(w->endedIn, 1) << int(c.from) << " " << c.wait;
    }
    // Started between frames, a wait of 0 ends in the first frame.
    Engine::reset();
    auto* t = GameObject::create("b")->addComponent<Timed>();
    t->startCoroutine(t->Steps(0));
    frames(1);
    // One mark comes at once and one after the first wait. The second wait begins within this
    // frame and so is still open, which makes two marks, not three.
    EXPECT_EQ(t->marks.size(), 2u);
}

TEST_F(SchedulingTest, DeactivationStopsCoroutinesButNotDelayedCalls) {
    auto* go = GameObject::create("a");
    auto* t = go->addComponent<Timed>();
    auto h = t->startCoroutine(t->Steps(0.1));
    t->invoke("Ping", 0.2f);
    go->setActive(false);
    // 20 frames are 0.4 s, long enough for both the 0.1 s wait and the 0.2 s call to come due.
    frames(20);
    EXPECT_FALSE(h.running());
    // only the first mark of the coroutine and the delayed call
    ASSERT_EQ(t->marks.size(), 2u);
    EXPECT_NEAR(t->marks[1], 1.2, 1e-9);
}

TEST_F(SchedulingTest, StoppedCoroutineNeverResumes) {
    auto* t = GameObject::create("a")->addComponent<Timed>();
    auto h = t->startCoroutine(t->Steps(0.1));
    t->stopCoroutine(h);
    frames(20);
    EXPECT_EQ(t->marks.size(), 1u);
}

TEST_F(SchedulingTest, TimeScaleZeroHoldsScaledWaitsNotRealtimeWaits) {
    auto* t = GameObject::create("a")->addComponent<Timed>();
    t->startCoroutine(t->Steps(0.1));
    t->startCoroutine(t->Realtime());
    Time::setTimeScale(0);
    frames(20);
    EXPECT_EQ(t->marks.size(), 2u);  // start mark and the realtime one
    EXPECT_EQ(t->marks[1], -1);
    Time::setTimeScale(1);
    // Five steps make up the whole 0.1 s, so the 20 halted frames counted nothing towards the
    // scaled wait.
    frames(5);
    EXPECT_EQ(t->marks.size(), 3u);
}

TEST_F(SchedulingTest, DelayedCallsByName) {
    auto* t = GameObject::create("a")->addComponent<Timed>();
    t->invoke("Ping", 0.5f);
    EXPECT_TRUE(t->isInvoking("Ping"));
    // 24 steps are 0.48 s, just short of 0.5; the 25th brings the clock to 1.5.
    frames(24);
    EXPECT_TRUE(t->marks.empty());
    frames(1);
    ASSERT_EQ(t->marks.size(), 1u);
    EXPECT_NEAR(t->marks[0], 1.5, 1e-9);
    EXPECT_FALSE(t->isInvoking("Ping"));

    t->invoke("Ping", 0.1f);
    t->cancelInvoke("Ping");
    frames(10);
    EXPECT_EQ(t->marks.size(), 1u);

    t->invoke("Missing", 0.1f);  // logged, not crashed
    EXPECT_FALSE(t->isInvoking("Missing"));
}

TEST_F(SchedulingTest, DelayedCallsDieWithTheirObject) {
    auto* t = GameObject::create("a")->addComponent<Timed>();
    t->invoke("Ping", 0.1f);
    // The object is gone after the first frame, while the call comes due around the fifth.
    destroy(t->gameObject());
    frames(10);  // would touch freed memory under the sanitizer
    SUCCEED();
}

TEST_F(SchedulingTest, EventSkipsHandlersOfDestroyedOwnersAndAllowsRemovalWhileRaised) {
    Event<int> ev;
    auto* owner = GameObject::create("owner");
    int a = 0, b = 0;
    // Declared ahead of the first handler, which captures it by reference and reads it when
    // raised, after the second add has filled it in.
    int idB = 0;
    ev.add([&](int v) { a += v; ev.remove(idB); }, owner);
    idB = ev.add([&](int v) { b += v; });
    ev.invoke(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // removed by the first handler before its turn
    destroy(owner);
    frames(1);
    ev.invoke(1);
    EXPECT_EQ(a, 1);
}

// Short-lived owners (a networked object each) sign up for one long-lived event.
TEST_F(SchedulingTest, EventForgetsGoneOwnersAndRaisesWhatWasThereWhenItBegan) {
    Event<int> ev;
    int calls = 0;
    for (int i = 0; i < 50; ++i) {
        auto* owner = GameObject::create("owner");
        ev.add([&](int) { ++calls; }, owner);
        destroy(owner);
        frames(1);
    }
    // Entries of gone owners have to be dropped without the event ever being raised; at most the
    // last one may still be there.
    EXPECT_LE(ev.size(), 1u);
    int late = 0, kept = 0;
    int selfId = 0;
    selfId = ev.add([&](int) {
        ++kept;
        // The handler goes on using its captures after removing itself, so the event has to keep a
        // running handler alive until it returns.
        ev.remove(selfId);
        ev.add([&](int) { ++late; });
    });
    ev.invoke(1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(late, 0);  // added during the raise: heard from the next one
    ev.invoke(1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(late, 1);
    // All 50 owners were gone before the first raise, so none of their handlers may have run.
    EXPECT_EQ(calls, 0);
}

}  // namespace
