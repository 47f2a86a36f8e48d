// The dragon rider's beam in the lane sandbox: the start damage and the ramp, the hit rhythm from
// any start step, the rules that end a lock, the fire point, and the decay death.
#include <cmath>

#include "LaneSandbox.h"
#include "platform/engine/ObjectDump.h"
#include "platform/render/BeamEffect.h"
#include "ranged/BeamRamp.h"
#include "ranged/DragonRider.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Checks the arithmetic without a scene: the start damage is the full damage over a divisor,
// rounded with halves going to the even number, and the ramp is asked for hit after hit.
TEST(BeamRampTest, StartDamageRoundsAHalfToEvenAndTheRampDipsAfterTheFirstHit) {
    EXPECT_EQ(BeamRamp::startDamage(100, DragonRider::START_DIVISOR), 9);
    EXPECT_EQ(BeamRamp::startDamage(35, DragonRider::START_DIVISOR), 3);
    EXPECT_EQ(BeamRamp::startDamage(5, 2), 2);  // 2.5
    EXPECT_EQ(BeamRamp::startDamage(7, 2), 4);  // 3.5
    struct Laser {
        float full, start;
    };
    // Each quotient ends in a half: 30 / 20 = 1.5 gives 2, 50 / 20 = 2.5 gives 2, 70 / 20 = 3.5
    // gives 4, and 10 / 20 = 0.5 gives 0, so a weak beam can start with no damage at all.
    for (Laser l : {Laser{30, 2}, Laser{50, 2}, Laser{70, 4}, Laser{10, 0}})
        EXPECT_EQ(BeamRamp::startDamage(l.full, 20), l.start) << l.full;
    // Hits count from zero: the start damage once, three small hits, five middle ones, then the
    // full damage from the tenth hit on.
    const float expected[] = {9, 2.8333f, 2.8333f, 2.8333f, 7.4f, 7.4f, 7.4f, 7.4f, 7.4f, 100, 100, 100};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(DragonRider::RAMP.damage(i, 9, 100), expected[i], 1e-3f) << i;
}

// Riders here have a fixed damage range, so the expected healths don't depend on the template's
// own numbers.
class DragonRiderTest : public LaneSandbox {
protected:
    // The range is written after the rider is ready because its start derives the low end and the
    // current damage itself; set earlier, they would be overwritten.
    DragonRider* rider(float x = 0) {
        auto* r = ready<DragonRider>("DragonRider", x);
        r->damageRange = {9, 100};
        r->millieDamage = 9;
        return r;
    }
    // A ground target in the rider's air box.
    engine::GameObject* foe(float x = 2) { return target({x, 0.5f}, {0.6f, 1}); }
    static float health(engine::GameObject* go) { return go->getComponent<PlayerProperties>()->health; }
    // Stops at the very frame the lock appears, so waits that follow are counted from the lock;
    // false means none came within the given steps.
    static bool lockWithin(DragonRider* r, int steps) {
        for (int i = 0; i < steps && !r->isAttacking; ++i) frames(1);
        return r->isAttacking;
    }
};

TEST_F(DragonRiderTest, StartTakesItsStartDamageFromTheFullDamage) {
    // Taken straight from the sandbox, since rider() would replace the values that the start has
    // just worked out.
    auto* r = ready<DragonRider>("DragonRider", 0);
    EXPECT_EQ(r->damageRange[0], BeamRamp::startDamage(r->damageRange[1], DragonRider::START_DIVISOR));
    EXPECT_EQ(r->millieDamage, r->damageRange[0]);
    EXPECT_GT(r->damageRange[1], r->damageRange[0]);
}

TEST_F(DragonRiderTest, TheFirstHitLandsAtFourTenthsFromAnyStartStep) {
    // At fifty steps a second a 0.4 s wait is 20 steps, so 30 offsets cover more than one whole
    // rhythm.
    for (int offset = 0; offset < 30; ++offset) {
        SCOPED_TRACE(offset);
        DragonRider* r = rider();
        frames(offset);
        engine::GameObject* t = foe();
        ASSERT_TRUE(lockWithin(r, 5));
        double locked = r->timeCalculate;
        int steps = 0;
        while (health(t) == 1000 && steps < 40) {
            frames(1);
            ++steps;
        }
        // The tolerance is far below one step, so a hit that is a single frame early or late
        // fails.
        EXPECT_NEAR(engine::Time::time() - locked, 0.4, 1e-6);
        EXPECT_FLOAT_EQ(health(t), 991);
        engine::destroy(r->gameObject());
        engine::destroy(t);
        frames(1);
    }
}

TEST_F(DragonRiderTest, ADuelDealsTheRampAtItsRhythm) {
    DragonRider* r = rider();
    engine::GameObject* t = foe();
    ASSERT_TRUE(lockWithin(r, 5));
    // This extra frame puts each reading below one step after its hit is due, away from the edge
    // between two steps.
    frames(1);
    EXPECT_TRUE(r->laser->isOn());
    // The first nine hits add up to 54.5 and the last two take 200, so the target ends near 745.5
    // and lives through the whole duel.
    const float hits[] = {9, 2.8333f, 2.8333f, 2.8333f, 7.4f, 7.4f, 7.4f, 7.4f, 7.4f, 100, 100};
    float expected = 1000;
    for (float h : hits) {
        seconds(0.4);
        expected -= h;
        EXPECT_NEAR(health(t), expected, 1e-2f);
    }
    EXPECT_EQ(plays(SOUND::LASER_LOOP), 1);
    // The beam stands in the dump with its state and ends.
    std::string dump = engine::ObjectDump::dumpObject(r->laser->gameObject());
    EXPECT_NE(dump.find("on=true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("to="), std::string::npos) << dump;
    EXPECT_FLOAT_EQ(r->laser->to().x, 2);
}

TEST_F(DragonRiderTest, AHitWaitShorterThanTheGuardNeverHits) {
    DragonRider* r = rider();
    // Set before the target appears, so the first wait of the lock already uses the short value.
    r->hitSpeed = 0.38f;
    engine::GameObject* t = foe();
    ASSERT_TRUE(lockWithin(r, 5));
    seconds(2);
    EXPECT_EQ(health(t), 1000);
    EXPECT_TRUE(r->isAttacking);  // locked, beam shown, no damage
}

TEST_F(DragonRiderTest, ANewLockEndsTheOldSequenceWithoutAHit) {
    DragonRider* r = rider();
    engine::GameObject* t = foe();
    ASSERT_TRUE(lockWithin(r, 5));
    double first = r->timeCalculate;
    frames(5);
    t->transform().setPosition({9, 0, 0});  // out of reach: the lock goes
    frames(2);
    ASSERT_FALSE(r->isAttacking);
    t->transform().setPosition({2, 0, 0});
    ASSERT_TRUE(lockWithin(r, 5));
    double second = r->timeCalculate;
    // The second lock must come before the first sequence wakes, or the two would not overlap and
    // the test would prove nothing.
    ASSERT_LT(second - first, 0.39);
    // The old sequence wakes at first + 0.4 and ends; the new one hits S at second + 0.4.
    while (engine::Time::time() < second + 0.4 - 1e-6) frames(1);
    EXPECT_FLOAT_EQ(health(t), 991);
    // The new lock's second hit is not due until second + 0.8, so a further drop here could only
    // come from the old sequence.
    seconds(0.2);
    EXPECT_FLOAT_EQ(health(t), 991);
}

// Runs three ways of losing a lock; each must clear both the attack flag and the locked object.
TEST_F(DragonRiderTest, ALostLockStopsTheLoopAndDimsTheBeam) {
    enum class Loss { TargetDies, TargetLeaves, NoAirBox };
    for (Loss loss : {Loss::TargetDies, Loss::TargetLeaves, Loss::NoAirBox}) {
        SCOPED_TRACE(static_cast<int>(loss));
        DragonRider* r = rider();
        // Switched off before the target exists, so that the lock can't come from the air box.
        if (loss == Loss::NoAirBox) r->isShootArialEnemy = false;
        engine::GameObject* t = foe();
        r->directionToAttack = {1, 0, 0};
        if (loss == Loss::NoAirBox) {
            // Found by the ground ray, and dropped at the first refresh.
            t->transform().setPosition({0.8f, 0, 0});
            ASSERT_TRUE(lockWithin(r, 5));
            frames(1);
            EXPECT_FALSE(r->isAttacking);
            EXPECT_FALSE(r->lockObj);
        } else {
            ASSERT_TRUE(lockWithin(r, 5));
            seconds(0.5);  // one hit: S
            ASSERT_FLOAT_EQ(health(t), 991);
            ASSERT_TRUE(r->laser->isOn());
            if (loss == Loss::TargetDies) {
                engine::destroy(t);  // gone at the end of this frame
                // Cleared so that neither the return to reach nor the cleanup below touches the
                // destroyed object.
                t = nullptr;
                frames(1);
            } else {
                t->transform().setPosition({9, 0, 0});
            }
            frames(1);
            EXPECT_FALSE(r->isAttacking);
            EXPECT_FALSE(r->lockObj);
            EXPECT_FALSE(SoundManager::isplaying(SOUND::LASER_LOOP));
            EXPECT_FALSE(r->laser->isOn());  // the short delay has passed by the frame's end
            EXPECT_EQ(r->millieDamage, 9);
            if (t) {
                // Back in reach, the next attack starts again at S.
                t->transform().setPosition({2, 0, 0});
                ASSERT_TRUE(lockWithin(r, 5));
                // Compared with the health at the new lock because the target still carries the
                // damage of the first one.
                float before = health(t);
                seconds(0.4);
                EXPECT_FLOAT_EQ(before - health(t), 9);
            }
        }
        engine::destroy(r->gameObject());
        if (t) engine::destroy(t);
        frames(1);
    }
}

TEST_F(DragonRiderTest, HighTargetsAreBeamedFromTheUpperFirePoint) {
    struct Case {
        float y;
        bool top;
    };
    // The limit itself belongs to the lower point: 1.01 picks the upper one, exactly 1.0 does not.
    for (Case c : {Case{1.01f, true}, Case{1.0f, false}, Case{0.2f, false}}) {
        SCOPED_TRACE(c.y);
        DragonRider* r = rider();
        r->hitPoint = {2, c.y, 0};
        EXPECT_EQ(r->firePointFor(r->hitPoint.y), c.top ? r->weaponSpwanerTop.get() : r->weaponSpwaner.get());
        engine::destroy(r->gameObject());
        frames(1);
    }
    DragonRider* r = rider();
    foe();
    ASSERT_TRUE(lockWithin(r, 5));
    // With a real lock the beam's start must agree with the point chosen for the height that the
    // rider found itself.
    EXPECT_EQ(at(r->fireStartPoint).xy().x, at(r->firePointFor(r->hitPoint.y)).x);
}

TEST_F(DragonRiderTest, ALifeThatRunsOutEndsWithoutTheDeathPresentation) {
    DragonRider* r = rider();
    r->towerProperties.enableAutoLifeReduction = true;
    r->towerProperties.lifeSpwan = 0.5f;
    foe();
    ASSERT_TRUE(lockWithin(r, 5));
    // Longer than the whole life of 0.5 s, so the end has come however many steps the lock took.
    seconds(0.6);
    EXPECT_EQ(made("DragonRider"), 0);
    // The sound loop must stop on this path as well, although no death effect is made.
    EXPECT_EQ(made("DeadEffectAir"), 0);
    EXPECT_FALSE(SoundManager::isplaying(SOUND::LASER_LOOP));
}

}  // namespace
