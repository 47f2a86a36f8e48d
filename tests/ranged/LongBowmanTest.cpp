// The long-bowman's volley in the lane sandbox: four arrows from three launch points, the side
// arrows' landing points on either side of the lane, the damage arrow on the first arrow's arc,
// the aim, and which impact removes a die-after-attack unit.
#include <cmath>

#include "LaneSandbox.h"
#include "combat/WeaponLongBowmanArcherArrowForDamage.h"
#include "combat/WeaponLongBowomanArrowManager.h"
#include "combat/WeaponLongBowomanOnlyArrow.h"
#include "platform/anim/Skeleton.h"
#include "ranged/LongBowman.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class LongBowmanTest : public LaneSandbox {
protected:
    LongBowman* bowman() {
        auto* b = ready<LongBowman>("LongBowman", 0);
        b->towerProperties.enableAttackBehaviour = false;
        return b;
    }
    // The landing point a projectile's launch velocity aims at, among candidates along the lane.
    static bool fliesTo(engine::GameObject* arrow, Vec3 from, Vec3 land) {
        auto v = ProjectileWeapon::launchVelocity(from, land, 1);
        if (!v || !arrow) return false;
        Vec2 got = velocityOf(arrow);
        return std::fabs(got.x - v->x) < 1e-3f && std::fabs(got.y - v->y) < 1e-3f &&
               std::fabs(at(arrow).x - from.x) < 1e-4f && std::fabs(at(arrow).y - from.y) < 1e-4f;
    }
};

TEST_F(LongBowmanTest, TheVolleyLandsBesideTheTargetOnEitherSide) {
    struct Case {
        bool left;
        float from1;
        float lands[3];  // throws 1, 3 and 4
    };
    const Case cases[] = {
        {true, 4, {10, 8.5f, 11.5f}},
        {true, 7.6f, {10, 11, 11.5f}},  // 8.5 would land too close to its launch point
        {false, 4, {10, 11.5f, 8.5f}},
        {false, 7.6f, {10, 11.5f, 8.5f}},
        {false, 10, {10, 9, 8.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.from1));
        PhotonSuperclass::isImAtLeft = c.left;
        LongBowman* b = bowman();
        Vec3 h{10, 1, 0};
        b->hitposss->transform().setPosition({2, 1, 0});
        b->hitposss1->transform().setPosition({c.from1, 1, 0});
        b->hitposss2->transform().setPosition({5, 1, 0});
        fireAt(b, h);
        WeaponLongBowomanArrowManager* m = b->longBowomanArrowManager.get();
        ASSERT_TRUE(m->arrowList[0] && m->arrowList[1] && m->arrowList[2] && m->objArrowDamage);
        const Vec3 froms[3] = {{2, 1, 0}, {c.from1, 1, 0}, {5, 1, 0}};
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(fliesTo(m->arrowList[i]->gameObject(), froms[i], {c.lands[i], 1, 0})) << "throw " << i;
        // The damage arrow flies the first arrow's arc.
        EXPECT_TRUE(fliesTo(m->objArrowDamage->gameObject(), froms[0], h));
        EXPECT_EQ(made("WeaponLongBowomanOnlyArrow"), 3);
        EXPECT_EQ(made(LongBowman::DAMAGE_ARROW), 1);
        for (auto* g : engine::GameObject::all())
            if (g->name.rfind("WeaponLongBow", 0) == 0) engine::destroy(g);
        engine::destroy(b->gameObject());
        frames(1);
    }
}

TEST_F(LongBowmanTest, ItAimsItsBoneAndOnlyTheOnlineImpactRemovesIt) {
    LongBowman* b = bowman();
    fireAt(b, {6, -1, 0});
    EXPECT_FLOAT_EQ(b->armBone()->localPosition.y, 3.5f);
    fireAt(b, {6, 0.5f, 0});
    float d = Vec3::distance(at(b->gameObject()), {6, 0.5f, 0}) - 0.6f;
    EXPECT_FLOAT_EQ(b->armBone()->localPosition.y, 0.5f + EnemyMovement::GetAnagleEnemy(1.5f, 5.5f, b->attacksight, d));
    b->dieAfterAttack = true;
    fireAt(b, {6, 0.5f, 0});
    EXPECT_FALSE(b->destroyRequested());  // offline
    LoadingScene::IS_OFFLINE_MODE = false;
    fireAt(b, {6, 0.5f, 0});
    EXPECT_TRUE(b->destroyRequested());
}

}  // namespace
