// Health writes, the rage maths, the timed status effects on the headless clock, and whose rage
// raises a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "tests/platform_engine/EngineFixture.h"

namespace {

// A component on an active object, with every event recorded as "name@seconds" (since the start).
class PropsTest : public EngineTest {
protected:
    PlayerProperties* p = nullptr;
    std::vector<std::string> events;
    std::vector<float> damages;
    void SetUp() override {
        EngineTest::SetUp();
        GloalConstants::IS_PAUSE = false;
        p = engine::GameObject::create("Unit")->addComponent<PlayerProperties>();
        // Builds a listener for an event without arguments. The time is read when the event fires,
        // not when the listener is added, because stamp() is called inside the inner lambda.
        auto rec = [this](const char* name) {
            return [this, name] { events.push_back(std::string(name) + "@" + stamp()); };
        };
        p->damageOccured.add([this](float h) {
            damages.push_back(h);
            events.push_back("damage@" + stamp());
        });
        p->rageApplied.add(rec("rageApplied"));
        p->rageRemoved.add(rec("rageRemoved"));
        p->firePitRemoved.add(rec("firePitRemoved"));
        p->stunApplied.add(rec("stunApplied"));
        p->stunRemoved.add(rec("stunRemoved"));
        p->feezedCallback.add(rec("feezed"));
        p->freezedOver.add(rec("freezedOver"));
        // Taken last, so that the time spent in setting up does not count and the first event of a
        // test is stamped 0.00.
        start = engine::Time::time();
    }
    void TearDown() override {
        // The pause flag is static and outlives the object, so it is cleared here too, for a test
        // that stops while paused.
        GloalConstants::IS_PAUSE = false;
        EngineTest::TearDown();
    }
    // Seconds since the test began, to the step.
    std::string stamp() const {
        char buf[32];
        // Rounding to whole steps hides float drift, so events can be compared as text. With a
        // step of 0.02 s, 2.4999 s is 124.995 steps, rounds to 125 and prints as 2.50.
        std::snprintf(buf, sizeof buf, "%.2f", std::lround(now() / engine::Time::StepSeconds) * engine::Time::StepSeconds);
        return buf;
    }
    double now() const { return engine::Time::time() - start; }
    // Runs single frames up to t, counted from start. The half step of slack keeps drift from
    // adding one frame too many, and a time already reached runs none, so until(0) changes
    // nothing.
    void until(double t) {
        while (now() < t - engine::Time::HalfStep) frames(1);
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    double start = 0;
};

TEST_F(PropsTest, HealthWrites) {
    // Health(w) stores a new value and does not add to the old one: a write of 4 over 4 leaves 4.
    // The list raised holds what the event passed on, which is the value after clamping, so a
    // write of -3 raises 0.
    struct Case {
        const char* name;
        float start;
        bool paused;
        std::vector<float> writes;
        float health;
        std::vector<float> raised;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{
             {"paused write is dropped", 2, true, {-3}, 2, {}},
             {"clamps at 0", 2, false, {-3}, 0, {0}},
             {"raised again at 0", 2, false, {-3, -1}, 0, {0, 0}},
             {"no upper bound", 2, false, {15}, 15, {15}},
             {"unchanged value still raises", 4, false, {4}, 4, {4}},
             {"NaN stores 0 and can die", 5, false, {nan}, 0, {0}},
         }) {
        SCOPED_TRACE(c.name);
        damages.clear();
        // Set through the field, which skips the clamp, the pause check and the event, so damages
        // stays empty until the writes.
        p->health = c.start;
        // Below the 15 that one row writes, to show that maxHealth does not cap a write.
        p->maxHealth = 10;
        GloalConstants::IS_PAUSE = c.paused;
        for (float w : c.writes) p->Health(w);
        GloalConstants::IS_PAUSE = false;
        EXPECT_EQ(p->Health(), c.health);
        EXPECT_EQ(damages, c.raised);
    }
}

TEST_F(PropsTest, RageMathsAndRecords) {
    EXPECT_FLOAT_EQ(p->calculateTotalSpwanTime(2), 2);
    p->applyRage(7, 35, 35, PlayerProperties::NO_TIMER);
    // 35 % rage shortens the spawn time to 2 * (1 - 0.35) = 1.3 and raises the speed to 1 * 1.35.
    EXPECT_FLOAT_EQ(p->calculateTotalSpwanTime(2), 1.3f);
    EXPECT_FLOAT_EQ(p->calculateTotalSpeed(1), 1.35f);
    p->applyRage(7, 35, 0, PlayerProperties::NO_TIMER);
    // The percentages of the records are added before they are applied: 35 + 35 gives 10 * 1.70 =
    // 17. Compounding them would give 18.225.
    EXPECT_FLOAT_EQ(p->calculateTotalDamage(10), 17);
    // Two records of one index: only the first goes, and the list is not empty, so no event.
    p->removeRage(7);
    ASSERT_EQ(p->rageList.size(), 1u);
    // The record left is the second one, applied with speed 0, so the older of the two was
    // removed.
    EXPECT_EQ(p->rageList[0].rageSpeed, 0);
    EXPECT_EQ(count("rageRemoved"), 0);
    p->removeRage(3);  // nothing of that index
    EXPECT_EQ(p->rageList.size(), 1u);
    p->removeRage(7);
    EXPECT_EQ(count("rageRemoved"), 1);
    p->removeRage(7);  // an empty list raises it again
    EXPECT_EQ(count("rageRemoved"), 2);
    EXPECT_EQ(count("rageApplied"), 2);
    // Without a timer the record stays.
    p->applyRage(1, 10, 10, PlayerProperties::NO_TIMER);
    seconds(60);
    EXPECT_EQ(p->rageList.size(), 1u);
}

// Timed effects: each row applies at given times, and lists the events expected (to the step).
TEST_F(PropsTest, TimedEffects) {
    struct Apply {
        double at;
        std::function<void(PlayerProperties&)> op;
    };
    struct Case {
        const char* name;
        std::vector<Apply> applies;
        double runUntil;
        std::vector<std::string> expected;
    };
    // Each helper returns an operation with its duration captured, so that a row can list it
    // beside the time at which it is applied.
    auto freez = [](float t) { return [t](PlayerProperties& q) { q.applyFreez(t); }; };
    auto stun = [](float t) { return [t](PlayerProperties& q) { q.applyStun(t); }; };
    // A second freeze replaces the end of the first: 2 + 5 = 7 s, with a single freezedOver. Stuns
    // keep separate timers, so they end at 0 + 2.5 and 1 + 2.5 s, each with its own event.
    for (const Case& c : std::vector<Case>{
             {"two freezes 2 s apart last 7 s", {{0, freez(5)}, {2, freez(5)}}, 9,
              {"feezed@0.00", "feezed@2.00", "freezedOver@7.00"}},
             {"a freeze of -1 ends next frame", {{0, freez(-1)}}, 1, {"feezed@0.00", "freezedOver@0.02"}},
             {"two stuns 1 s apart end twice", {{0, stun(2.5f)}, {1, stun(2.5f)}}, 5,
              {"stunApplied@0.00", "stunApplied@1.00", "stunRemoved@2.50", "stunRemoved@3.50"}},
             {"rage with a 3 s timer",
              {{0, [](PlayerProperties& q) { q.applyRage(4, 35, 35, 3); }}}, 5,
              {"rageApplied@0.00", "rageRemoved@3.00"}},
         }) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Restarting the clock makes the stamps relative to the row. The component is shared by
        // the rows, so each runUntil lies past the row's last expected event and nothing spills
        // into the next.
        start = engine::Time::time();
        for (const Apply& a : c.applies) {
            until(a.at);
            a.op(*p);
        }
        until(c.runUntil);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(p->isFreezed);
    }
}

TEST_F(PropsTest, FirePitLeftAfterTenSecondsAndTicksLostInAPause) {
    p->health = p->maxHealth = 1000;
    p->applyFirePit(44, 5, 30);
    // Stopping between two ticks keeps the count clear of rounding: ticks at 1 to 10 s take 10 * 5
    // = 50 from 1000.
    until(10.5);
    EXPECT_EQ(damages.size(), 10u);  // one per second from 1 s on
    EXPECT_FLOAT_EQ(p->Health(), 950);
    p->removeFirePit(44);  // left the zone
    EXPECT_EQ(count("firePitRemoved"), 1);
    until(29.5);
    // Removing the pit stops its ticks at once, but not its 30 s timer, which raises
    // firePitRemoved a second time although the pit is already gone.
    EXPECT_EQ(damages.size(), 10u);
    until(30.5);
    EXPECT_EQ(count("firePitRemoved"), 2);  // the timer's own removal at 30 s

    // Ticks that fall into a paused battle are lost; the timer keeps counting.
    damages.clear();
    // Applied at 30.5 s, so its ticks fall on the half seconds. The one at 32.5 s still counts,
    // because the pause begins after that frame.
    p->applyFirePit(45, 5, 5);
    until(32.5);
    GloalConstants::IS_PAUSE = true;
    until(34.5);
    GloalConstants::IS_PAUSE = false;
    until(36.5);
    EXPECT_EQ(damages.size(), 3u);  // at 31.5, 32.5 and 35.5 s; those at 33.5 and 34.5 lost
}

TEST_F(PropsTest, StunOnAnInactiveObjectNeverEnds) {
    p->gameObject()->setActive(false);
    p->applyStun(1);
    p->gameObject()->setActive(true);
    seconds(3);
    // The event is raised even on an inactive object, but the removal never follows, and
    // activating the object again does not bring it back.
    EXPECT_EQ(count("stunApplied"), 1);
    EXPECT_EQ(count("stunRemoved"), 0);
}

TEST_F(PropsTest, WhoseRageRaisesAHit) {
    auto* thrower = engine::GameObject::create("Thrower")->addComponent<PlayerProperties>();
    thrower->applyRage(1, 35, 0, PlayerProperties::NO_TIMER);
    thrower->applyRage(1, 35, 0, PlayerProperties::NO_TIMER);  // the thrower deals +70 %
    p->applyRage(2, 50, 0, PlayerProperties::NO_TIMER);        // the victim takes +50 %
    using S = CombatRules::HitSource;
    struct Case {
        S source;
        const PlayerProperties* thrower;
        float taken;
    };
    // Each hit is worth 10. A box cast or a fire-pit tick grows with the victim's rage, 10 * 1.5 =
    // 15; a blast or a projectile from the other side grows with the thrower's, 10 * 1.7 = 17. An
    // own-side projectile and a missile stay at 10, as does a blast without a thrower.
    for (const Case& c : std::vector<Case>{
             {S::BoxCast, thrower, 15},
             {S::FirePitTick, nullptr, 15},
             {S::Blast, thrower, 17},
             {S::Blast, nullptr, 10},
             {S::OtherSideProjectile, thrower, 17},
             {S::OwnSideProjectile, thrower, 10},
             {S::Missile, thrower, 10},
         }) {
        SCOPED_TRACE(static_cast<int>(c.source));
        // Refilled for each row, so that the loss is that of a single hit.
        p->health = 100;
        CombatRules::hit(c.source, *p, c.thrower, 10);
        EXPECT_FLOAT_EQ(p->Health(), 100 - c.taken);
    }
}

}  // namespace
