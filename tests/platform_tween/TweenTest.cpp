/*
 * Runs tweens on real game objects and compares the values they have written after chosen
 * stretches of game time. The tests move the clock with seconds(), which advances in frames of
 * 0.02, so many expectations are worked out from the frame on which a tween takes its start value.
 * Covered are single tweens with their easing, delay and loops, sequences, killing by target,
 * punches and shakes, and the tween component loaded from JSON. Tweens, Time and Random are
 * global, so the fixture clears the tweens around each test, and tests that depend on random
 * numbers set the seed themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "tests/platform_engine/EngineFixture.h"

using namespace engine;

namespace {

// Tweens live in a global list, so they are killed on both sides of a test: before it, so that
// activeCount() starts at zero, and after it, before the base fixture takes the engine down.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweens::killAll();
    }
    void TearDown() override {
        Tweens::killAll();
        EngineTest::TearDown();
    }
};

// The curve a tween follows when no ease is set: fast at first, slowing to a stop. At t = 0.5 it
// gives 0.5 * 1.5 = 0.75.
float outQuad(float t) { return t * (2 - t); }

TEST_F(TweenTest, ValuesAtChosenTimes) {
    auto* go = GameObject::create("Card");
    go->transform().setPosition({2, 1, 0});
    Tweens::moveX(go, 12, 1);
    seconds(0.24);
    // 0.24 * 1.76 = 0.4224 of the way, so x is 2 + 4.224 = 6.224.
    EXPECT_NEAR(go->transform().position().x, 2 + 10 * outQuad(0.24f), 1e-4);
    seconds(0.26);
    // Half the time is three quarters of the way under the default ease: x is 9.5.
    EXPECT_NEAR(go->transform().position().x, 2 + 10 * outQuad(0.5f), 1e-4);
    EXPECT_EQ(go->transform().position().y, 1.0f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(go->transform().position().x, 12);
    // Running on past the end must neither overshoot nor write again, and the finished tween must
    // have left the active list.
    seconds(0.5);
    EXPECT_FLOAT_EQ(go->transform().position().x, 12);
    EXPECT_EQ(Tweens::activeCount(), 0u);

    struct Case {
        const char* what;
        std::function<TweenHandle(GameObject*)> make;
        std::function<float(GameObject*)> read;
        float at;
        float want;
    } cases[] = {
        {"linear local y", [](GameObject* g) { return Tweens::localMoveY(g, -3, 1).setEase(Ease::Linear); },
         [](GameObject* g) { return g->transform().localPosition().y; }, 0.4f, -1.2f},
        {"scale to", [](GameObject* g) { return Tweens::scale(g, 1.5f, 0.3f); },
         [](GameObject* g) { return g->transform().localScale().y; }, 0.3f, 1.5f},
        {"scale by", [](GameObject* g) { return Tweens::scaleBy(g, {1, 1, 1}, 1).setEase(Ease::Linear); },
         [](GameObject* g) { return g->transform().localScale().x; }, 0.5f, 1.5f},
        {"rotate", [](GameObject* g) { return Tweens::rotate(g, {0, 90, 0}, 0.5f); },
         [](GameObject* g) { return g->transform().localEulerAngles().y; }, 0.5f, 90},
        {"delay", [](GameObject* g) { return Tweens::moveY(g, 5, 1).setDelay(0.5f).setEase(Ease::Linear); },
         [](GameObject* g) { return g->transform().position().y; }, 1.0f, 2.5f},
        {"zero duration", [](GameObject* g) { return Tweens::localMoveY(g, -8.3f, 0); },
         [](GameObject* g) { return g->transform().localPosition().y; }, 0.02f, -8.3f},
        {"yoyo", [](GameObject* g) { return Tweens::scale(g, 2, 0.5f).setLoops(3, LoopType::Yoyo).setEase(Ease::Linear); },
         [](GameObject* g) { return g->transform().localScale().x; }, 0.8f, 1.4f},
    };
    // Each case gets an object of its own, so the position starts at 0 and the scale at 1. Worked
    // values: the delayed move has run 0.5 s of its 1 s after waiting 0.5 s, giving 2.5; the yoyo
    // is 0.3 s into its way back from 2 to 1, giving 2 - 0.6 = 1.4; scaleBy adds to the starting
    // 1, so half way is 1.5. A duration of zero needs a single frame to land.
    for (auto& c : cases) {
        auto* g = GameObject::create(c.what);
        c.make(g);
        seconds(c.at);
        EXPECT_NEAR(c.read(g), c.want, 1e-4) << c.what;
    }
}

TEST_F(TweenTest, StopsWhileTimeScaleIsZero) {
    auto* go = GameObject::create("Banner");
    Tweens::moveX(go, 10, 1).setEase(Ease::Linear);
    seconds(0.2);
    Time::setTimeScale(0);
    seconds(1);
    // The full second at scale zero adds nothing: x is still the 2 reached after 0.2 s, and the
    // 0.3 s that follow bring it to 5.
    EXPECT_NEAR(go->transform().position().x, 2, 1e-4);
    Time::setTimeScale(1);
    seconds(0.3);
    EXPECT_NEAR(go->transform().position().x, 5, 1e-4);
    // One that ignores the time scale goes on through the pause.
    auto* cam = GameObject::create("Camera");
    Tweens::moveX(cam, 10, 1).setEase(Ease::Linear).setIgnoreTimeScale();
    Time::setTimeScale(0);
    seconds(0.5);
    EXPECT_NEAR(cam->transform().position().x, 5, 1e-3);
    // The time scale is global, so it is put back before the test ends.
    Time::setTimeScale(1);
}

TEST_F(TweenTest, DiesWithItsTargetAndKillsByTarget) {
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B");
    auto h = Tweens::moveX(a, 10, 1);
    Tweens::scale(b, 3, 1);
    seconds(0.1);
    // The tween on a is not killed by hand; it has to notice within the next frames that its
    // target is gone. The one left active is the scale on b.
    destroy(a);
    seconds(0.1);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(Tweens::activeCount(), 1u);
    // A component target: the skeleton goes alone, its object stays.
    auto* figure = GameObject::create("Figure");
    auto* sk = figure->addComponent<Skeleton>();
    auto fade = Tweens::fade(sk, 0, 1);
    seconds(0.1);
    // Destroying only the component must end its tween as well, even though the game object that
    // held it lives on.
    destroy(sk);
    seconds(0.1);
    EXPECT_FALSE(fade.isActive());
    // The return value counts the tweens killed. The second argument makes the tween jump to its
    // end value first, so the scale is 3 at once, without a frame running.
    EXPECT_EQ(Tweens::kill(b, true), 1);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 3);
    EXPECT_FALSE(Tweens::isTweening(b));
    seconds(0.1);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

// Tweens on the same property do not cancel each other. They write in the order they were made, so
// the later one decides what is seen for as long as it runs.
TEST_F(TweenTest, TwoTweensOnOnePropertyBothRunAndTheLaterWins) {
    auto* fx = GameObject::create("SpawnEffect");
    Tweens::scale(fx, 2, 1).setEase(Ease::Linear);    // from 1
    Tweens::scale(fx, 0, 0.5f).setEase(Ease::Linear);  // from 1, written after the first
    // The second tween shrinks from 1.02 to 0 over 0.5 s, so after 0.24 s 52 percent is left. The
    // first has written 1.24 in the same frame, which is overwritten.
    seconds(0.24);
    // The second took its start on the first frame after the first had already written 1.02.
    EXPECT_NEAR(fx->transform().localScale().x, 1.02f * 0.52f, 1e-4);
    // Now 0.74 s in: the second ended at 0.5 s, so the first tween's 1 + 0.74 shows again.
    seconds(0.5);
    EXPECT_NEAR(fx->transform().localScale().x, 1.74f, 1e-4);  // the first goes on alone
}

TEST_F(TweenTest, SequenceWithIntervalStartsEachPartWhereTheLastEnded) {
    auto* fx = GameObject::create("SpawnEffect");
    fx->transform().setLocalScale({0, 0, 0});
    Sequence s = Tweens::sequence();
    // Both scale tweens are made while the object is at 0. The shrink still starts from 2, because
    // a member takes its start value when its turn comes and not when it is made. The duration is
    // the sum 0.2 + 1.5 + 0.5.
    s.append(Tweens::scale(fx, Vec3{2, 2, 2}, 0.2f)).appendInterval(1.5f).append(Tweens::scale(fx, 0, 0.5f).setEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.duration(), 2.2f);
    seconds(0.2);
    EXPECT_NEAR(fx->transform().localScale().x, 2, 1e-4);
    seconds(1.0);
    EXPECT_NEAR(fx->transform().localScale().x, 2, 1e-4);
    // The clock stands at 1.96 s and the shrink began at 1.7 s, so 0.26 / 0.5 = 0.52 of it is done
    // and 2 * 0.48 = 0.96 remains.
    seconds(0.76);  // 0.26 s into the shrink
    EXPECT_NEAR(fx->transform().localScale().x, 0.96f, 1e-3);
    seconds(0.5);
    EXPECT_NEAR(fx->transform().localScale().x, 0, 1e-4);
    EXPECT_FALSE(s.isActive());
    // Joined members run together; a looping sequence replays from its first values.
    auto* a = GameObject::create("ImageA");
    auto* b = GameObject::create("ImageB");
    Sequence loop = Tweens::sequence();
    // The join lets b run beside the first move of a, so one pass lasts 2 s and not 3.
    loop.append(Tweens::moveX(a, 1, 1).setEase(Ease::Linear)).join(Tweens::moveX(b, 2, 1).setEase(Ease::Linear));
    loop.append(Tweens::moveX(a, 0.5f, 1).setEase(Ease::Linear)).setLoops(-1);
    seconds(0.5);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-4);
    seconds(1.0);
    EXPECT_NEAR(a->transform().position().x, 0.75f, 1e-4);
    // 2.5 s in, the second pass is half way through its first move. Replaying from 0 gives 0.5;
    // starting from the 0.5 where the first pass ended would give 0.75.
    seconds(1.0);
    EXPECT_NEAR(a->transform().position().x, 0.5f, 1e-3);
    EXPECT_TRUE(loop.isActive());
}

TEST_F(TweenTest, PunchesAndShakesReturnToTheStart) {
    Random::seed(7);
    auto* crown = GameObject::create("Crown");
    Tweens::punchScale(crown, {0.25f, 0.2f, 0}, 0.6f, 5, 5);
    float maxX = 1, minX = 1;
    // 29 frames make 0.58 s, just short of the 0.6 s duration, so every sample is taken while the
    // punch still runs.
    for (int i = 0; i < 29; ++i) {
        seconds(0.02);
        maxX = std::max(maxX, crown->transform().localScale().x);
        minX = std::min(minX, crown->transform().localScale().x);
    }
    EXPECT_GT(maxX, 1.15f);
    // The swing never exceeds the start plus the punch vector, 1 + 0.25.
    EXPECT_LE(maxX, 1.25f);
    EXPECT_LT(minX, 0.95f);  // elasticity above 1 counts as 1: full swings back
    seconds(0.1);
    EXPECT_FLOAT_EQ(crown->transform().localScale().x, 1);

    auto* bar = GameObject::create("Bar");
    Tweens::punchScale(bar, {0.5f, 0.5f, 0}, 0.5f, 2, 0);  // elasticity 0: never below the start
    float low = 1;
    for (int i = 0; i < 30; ++i) {
        seconds(0.02);
        low = std::min(low, bar->transform().localScale().x);
    }
    // low starts at 1 and can only fall, so this fails if a single frame dipped below the starting
    // scale. The 30 frames cover the whole 0.5 s.
    EXPECT_FLOAT_EQ(low, 1);

    // Records the height of a shaken camera on each of 24 frames, checking on the way that an axis
    // with zero strength stays exactly still and that y keeps within 0.4 of its start. The seed is
    // set on each call, so two calls with the same seed can be compared value by value.
    auto shakeRun = [](uint64_t seed) {
        Random::seed(seed);
        auto* cam = GameObject::create("Camera");
        cam->transform().setPosition({3, 4, -10});
        Tweens::shakePosition(cam, 0.5f, {0, 0.4f, 0}, 10, 90, true);
        std::vector<float> ys;
        for (int i = 0; i < 24; ++i) {
            seconds(0.02);
            Vec3 p = cam->transform().position();
            EXPECT_EQ(p.x, 3.0f);
            EXPECT_LE(std::fabs(p.y - 4), 0.4f + 1e-5f);
            ys.push_back(p.y);
        }
        seconds(0.1);
        // Exact equality: the end has to restore the stored start, not merely come near it.
        EXPECT_EQ(cam->transform().position(), (Vec3{3, 4, -10}));
        destroy(cam);
        return ys;
    };
    auto first = shakeRun(11);
    EXPECT_EQ(first, shakeRun(11));
    // Guards against a shake that passes the comparison above by hardly moving.
    EXPECT_GT(*std::max_element(first.begin(), first.end()) - *std::min_element(first.begin(), first.end()), 0.2f);
}

// An effect must not change what the game draws next: a seeded battle plays the same with or
// without its shakes.
TEST_F(TweenTest, AShakeDrawsNothingFromTheGamesRandomStream) {
    auto draws = [](bool shake) {
        Random::seed(21);
        auto* go = GameObject::create("Shaken");
        if (shake) Tweens::shakeRotation(go, 0.5f, 12.0f, 8, 4);
        // The shake lasts 0.5 s, so it is still running when the numbers are drawn.
        seconds(0.3);
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(Random::range(0, 1000000));
        destroy(go);
        return out;
    };
    // Together with the seeded shakes above this asks for two things at once: the seed decides the
    // shake, yet the shake leaves the next draws of the shared generator unchanged.
    EXPECT_EQ(draws(true), draws(false));
}

TEST_F(TweenTest, JumpLandsOnTheSpot) {
    auto* chest = GameObject::create("Chest");
    Tweens::jump(chest, {4, 0, 0}, 2, 1, 1).setEase(Ease::Linear);
    seconds(0.5);
    // Half way along the ground the arc is at its top: x is 2 and y is the full jump height of 2.
    EXPECT_NEAR(chest->transform().position().x, 2, 1e-4);
    EXPECT_NEAR(chest->transform().position().y, 2, 1e-4);
    seconds(0.5);
    EXPECT_EQ(chest->transform().position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, AnythingWithAlphaSizeOrScrollCanBeTweened) {
    // These types are local to the test, so the tween functions can only reach them through the
    // names of their members. Renaming a member here breaks the build, not the result.
    struct FakeCamera : Component {
        float orthographicSize = 5;
    };
    struct FakeScroll : Component {
        Vec2 pos{0, 1};
        Vec2 normalizedPosition() const { return pos; }
        void setNormalizedPosition(Vec2 p) { pos = p; }
        float verticalNormalizedPosition() const { return pos.y; }
        void setVerticalNormalizedPosition(float v) { pos.y = v; }
    };
    auto* go = GameObject::create("Ui");
    auto* cam = go->addComponent<FakeCamera>();
    auto* scroll = go->addComponent<FakeScroll>();
    auto* sk = go->addComponent<Skeleton>();
    Tweens::orthoSize(cam, 3, 2).setEase(Ease::Linear);
    Tweens::scrollVertical(scroll, 0.12f, 1).setEase(Ease::Linear);
    Tweens::fade(sk, 0.3f, 0.7f).setEase(Ease::Linear);
    seconds(1);
    // Half of the 2 s have passed, so the size is half way from 5 to 3. The other two tweens are
    // already at their ends.
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-4);
    EXPECT_NEAR(scroll->pos.y, 0.12f, 1e-5);
    EXPECT_NEAR(sk->alpha(), 0.3f, 1e-5);
    // A fade may touch the alpha only; the colour itself stays as it was.
    EXPECT_EQ(sk->color().r, 1.0f);
}

TEST_F(TweenTest, SceneTweenPlaysAfterItsDelayAndRestartsFromItsFirstValues) {
    auto* go = Assets::instantiateJson(R"({"name": "Popup", "scale": [0.1, 0.1, 0.1], "components": [
        {"component": "TweenAnimation", "animationType": 2, "endValue": [1, 1, 1], "duration": 1, "delay": 0.5, "ease": 0}]})",
                                       "popup.json");
    ASSERT_NE(go, nullptr) << Assets::lastError();
    seconds(1.0);
    // After the 0.5 s delay half of the 1 s duration has run: 0.1 + 0.45 = 0.55.
    EXPECT_NEAR(go->transform().localScale().x, 0.1f + 0.9f * 0.5f, 1e-3);
    seconds(1.0);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
    // The restart writes the first value back at once, before any frame runs, and the delay counts
    // again: 0.5 s later the scale is still 0.1.
    go->getComponent<TweenAnimation>()->restart();
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.1f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.1f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
}

}  // namespace

namespace {

TEST_F(TweenTest, KillByTargetReachesTheMembersOfARunningSequence) {
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B");
    Sequence s = Tweens::sequence();
    s.append(Tweens::moveX(a, 1, 1).setEase(Ease::Linear)).join(Tweens::moveX(b, 1, 1).setEase(Ease::Linear));
    seconds(0.5);
    // Only the member that moves a is counted and killed. No completion is asked for, so a stays
    // where it was, half way.
    EXPECT_EQ(Tweens::kill(a), 1);
    float frozen = a->transform().position().x;
    seconds(0.5);
    EXPECT_FLOAT_EQ(a->transform().position().x, frozen);  // the killed member writes no more
    EXPECT_NEAR(b->transform().position().x, 1, 1e-4);     // the rest of the sequence goes on
}

}  // namespace
