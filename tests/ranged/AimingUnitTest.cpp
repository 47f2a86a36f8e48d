// The five aiming kinds in the lane sandbox: the aim table, the range each hands the launcher, the
// die-after-attack removal, and the magician's effect and state writes.
#include <cmath>

#include "LaneSandbox.h"
#include "platform/anim/AnimController.h"
#include "platform/render/ParticleEffect.h"
#include "ranged/Archer.h"
#include "ranged/ArcherBalloon.h"
#include "ranged/IceMagician.h"
#include "ranged/Magician.h"
#include "ranged/SeeThrewArcher.h"

namespace {

using engine::Vec3;

class AimingUnitTest : public LaneSandbox {
protected:
    AimingUnit* unit(const std::string& templ, float sight) {
        auto* u = ready<AimingUnit>(templ, 0);
        u->attacksight = sight;
        u->transform().setPosition({0, 0, 0});
        return u;
    }
    // A point at height y whose distance D from the unit at the origin makes D - offset equal dd.
    static Vec3 pointAt(float y, float offset, float dd) {
        float d = dd + offset;
        return {std::sqrt(d * d - y * y), y, 0};
    }
};

TEST_F(AimingUnitTest, AimTable) {
    struct Row {
        const char* templ;
        float fixedY, fixedHeight;  // a point on the fixed branch and the bone height it gives
        float rampY;                // the height of the points on the ramp (added unless absolute)
        float offset, start, end;
        bool absolute;
    };
    const Row rows[] = {
        {"ArcherAllie", -0.5f, -0.5f + 3.8f, 0, 2, 0.5f, 3.8f, false},
        {"ArcherBalloon", 0.2f, 1.45f, 0, 2, 1.45f, -0.31f, true},
        {"IceMagician", -0.5f, -0.5f + 4, 0, 2, 0.8f, 3, false},
        {"SeeThrewArcher", -0.5f, -0.5f + 5.5f, 0, 1.9f, 2.5f, 6, false},
        {"Magician", 0.5f, 0.5f + 5.5f, 1, 2.47f, 2, 5.5f, false},
    };
    const float sight = 4;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.templ);
        AimingUnit* u = unit(r.templ, sight);
        ASSERT_NE(u->armBone(), nullptr);
        float base = r.absolute ? 0 : r.rampY;
        EXPECT_NEAR(u->aimHeight({3, r.fixedY, 0}), r.fixedHeight, 1e-4);
        EXPECT_NEAR(u->aimHeight(pointAt(r.rampY, r.offset, sight + 1)), base + r.start, 1e-4);  // at or past the sight
        EXPECT_NEAR(u->aimHeight(pointAt(r.rampY, r.offset, 0)), base + r.end, 1e-3);           // D = offset
        EXPECT_NEAR(u->aimHeight(pointAt(r.rampY, r.offset, -1)), base + r.end + (r.end - r.start) / sight, 1e-3);
        // The shot turns the bone to the same height.
        Vec3 p = pointAt(r.rampY, r.offset, 2);
        fireAt(u, p);
        EXPECT_NEAR(u->armBone()->localPosition.y, u->aimHeight(p), 1e-5);
        engine::destroy(u->gameObject());
        frames(1);
    }
    // The archer's test is strict: y 0 is on the ramp, just below it is fixed.
    AimingUnit* archer = unit("ArcherAllie", sight);
    EXPECT_NEAR(archer->aimHeight({8, 0, 0}), 0.5f, 1e-4);
    EXPECT_NEAR(archer->aimHeight({8, -0.01f, 0}), -0.01f + 3.8f, 1e-4);
    // Above the ground the balloon archer's bone sits at 1.45 at any distance.
    AimingUnit* balloon = unit("ArcherBalloon", sight);
    for (float x : {0.5f, 3.0f, 20.0f}) EXPECT_FLOAT_EQ(balloon->aimHeight({x, 0.01f, 0}), 1.45f);
}

TEST_F(AimingUnitTest, RangeHandedToTheLauncherLeavesTheLaunchAlone) {
    AimingUnit* ice = unit("IceMagician", 4);
    EXPECT_FLOAT_EQ(ice->rangeValue(), 10);
    AimingUnit* see = unit("SeeThrewArcher", 7);
    Vec3 muzzle = at(see->weaponSpwaner);
    struct Case {
        Vec3 target;
        bool inReach;
    };
    for (const Case& c : {Case{{4, 0, 0}, true}, Case{{30, 0, 0}, false}}) {
        SCOPED_TRACE(c.inReach);
        see->hitPoint = c.target;
        ASSERT_EQ(ProjectileWeapon::IsInRange(see->weaponSpwaner->transform(), c.target, 7), c.inReach);
        EXPECT_FLOAT_EQ(see->rangeValue(), c.inReach ? 7 : 8.4f);
        fireAt(see, c.target);
        auto v = ProjectileWeapon::launchVelocity(muzzle, c.target, ProjectileWeapon::SPEED_FACTOR);
        ASSERT_TRUE(v);
        engine::Vec2 got = velocityOf(newest("WeaponSeeThrewArcher"));
        EXPECT_NEAR(got.x, v->x, 1e-4);
        EXPECT_NEAR(got.y, v->y, 1e-4);
    }
}

TEST_F(AimingUnitTest, DieAfterAttack) {
    struct Case {
        const char* templ;
        bool online;
        bool hiddenFirst;  // hidden at once, destroyed a second later
    };
    const Case cases[] = {{"ArcherAllie", false, true},
                          {"ArcherAllie", true, false},
                          {"IceMagician", false, false},
                          {"SeeThrewArcher", false, false},
                          {"ArcherBalloon", false, false},
                          {"Magician", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + (c.online ? " online" : " offline"));
        LoadingScene::IS_OFFLINE_MODE = !c.online;
        AimingUnit* u = unit(c.templ, 4);
        u->dieAfterAttack = true;
        engine::Ref<engine::GameObject> go = u->gameObject();
        fireAt(u, {3, 0, 0});
        EXPECT_EQ(made(std::string(c.templ) == "ArcherAllie" ? "archerarrowweapon" : u->nameOfweapon.name) > 0, true);
        frames(1);
        if (!c.hiddenFirst) {
            EXPECT_FALSE(go);
            continue;
        }
        ASSERT_TRUE(go);
        EXPECT_FALSE(anim(u)->gameObject()->activeSelf());
        seconds(0.96);
        EXPECT_TRUE(go);
        seconds(0.06);
        EXPECT_FALSE(go);
    }
}

TEST_F(AimingUnitTest, MagicianHidesItsEffectFromImpactToTheEndOfTheSwing) {
    auto* m = static_cast<Magician*>(unit("Magician", 5.5f));
    engine::GameObject* effect = m->particleSystemMagicEffect->gameObject();
    EXPECT_TRUE(effect->activeSelf());
    target({3, 1}, {0.5f, 2});
    bool hiddenSeen = false;
    for (int i = 0; i < 100 && !hiddenSeen; ++i) {
        frames(1);
        hiddenSeen = !effect->activeSelf();
    }
    ASSERT_TRUE(hiddenSeen);  // the impact at 0.2 s of the swing
    EXPECT_EQ(made("WeaponMagician"), 1);
    seconds(0.32);  // the swing ends at 0.5 s
    EXPECT_TRUE(effect->activeSelf());
}

TEST_F(AimingUnitTest, MagicianWritesEveryStateAndFiresItsEffectOnEachAttack) {
    auto* m = static_cast<Magician*>(unit("Magician", 5.5f));
    m->towerProperties.enableAttackBehaviour = false;
    engine::AnimController* fx = m->animatorMagicianEffect.get();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m->setState(3, false);
        EXPECT_EQ(fx->currentState(), "Burst");
        frames(20);
        EXPECT_EQ(fx->currentState(), "Glow");
    }
    anim(m)->setInteger("state", 0);
    m->setState(3, false);  // unchanged for the magician, written all the same
    EXPECT_EQ(anim(m)->getInteger("state"), 3);
    m->setState(-1, true);
    EXPECT_EQ(m->currentState, -1);
    EXPECT_EQ(anim(m)->getInteger("state"), 3);
}

}  // namespace
