// Searching, walking and the attack cycle: what the casts count, how long each wait lasts under
// rage, whose rage scales a hit, and the zones a unit walks into.
#include "UnitFixture.h"
#include "combat/FirePitAmount.h"
#include "combat/FreezBehaviour.h"
#include "combat/RageAmount.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

class AttackCycleTest : public UnitTest {
protected:
    // A target dummy: a solid box with health on a layer, tagged.
    engine::GameObject* dummy(float x, int layer, const std::string& tag, float health = 1000, bool withHealth = true) {
        auto* go = engine::GameObject::create("Dummy");
        go->setLayer(layer);
        go->tag = tag;
        go->transform().setPosition({x, 0, 0});
        auto* box = go->addComponent<engine::BoxCollider2D>();
        box->setSize({0.6f, 1.2f});
        box->setOffset({0, 0.6f});
        if (withHealth) {
            auto* p = go->addComponent<PlayerProperties>();
            p->health = p->maxHealth = health;
        }
        return go;
    }
    // A unit standing ready: no spawn wait, past a soldier's half-second hold.
    EnemyMovement* ready(const std::string& templ, float x, bool computer = false) {
        auto* u = deploy(templ, x, {}, computer);
        u->towerProperties.stopMovement = true;
        frames(26);
        u->towerProperties.stopMovement = false;
        return u;
    }
};

TEST_F(AttackCycleTest, SetStateWritesOnlyChangesUnlessForced) {
    auto* u = ready("SmallSoldier", 0);
    u->setState(3, false);
    EXPECT_EQ(u->currentState, 3);
    EXPECT_EQ(anim(u)->getInteger("state"), 3);
    anim(u)->setInteger("state", 0);  // someone else wrote the parameter
    u->setState(3, false);
    EXPECT_EQ(anim(u)->getInteger("state"), 0) << "an unchanged state is not rewritten";
    u->setState(3, true);
    EXPECT_EQ(anim(u)->getInteger("state"), 3);
    anim(u)->setInteger("state", 0);
    u->setState(-1, true);
    EXPECT_EQ(u->currentState, 3);
    EXPECT_EQ(anim(u)->getInteger("state"), 3) << "a negative state with setAnim rewrites the current one";
}

TEST_F(AttackCycleTest, MeleeCountsOnlyTheFirstBodyAndOnlyByTag) {
    auto* u = ready("SmallSoldier", 0);
    // An untagged solid body in front hides the tagged one behind it (same distance, created first).
    auto* wall = dummy(0.5f, 9, "Untagged");
    dummy(0.5f, 9, "enemy");
    frames(1);
    EXPECT_FALSE(u->isAttacking);
    EXPECT_GT(u->transform().position().x, 0) << "it walks on";
    engine::destroy(wall);
    frames(2);
    EXPECT_TRUE(u->isAttacking);
}

TEST_F(AttackCycleTest, TheComputersRaysLookTowardSmallerX) {
    // A computer-side thrower with sight -4.5 finds a target 2.5 to its left and none to its right.
    auto* left = ready("DwarfBomber", 0, true);
    dummy(-2.5f, 8, "hero");
    frames(1);
    EXPECT_TRUE(left->isAttacking);
    EXPECT_NEAR(left->getHitPoint().x, -2.5f, 0.01f);
    auto* right = ready("DwarfBomber", 20, true);
    dummy(22.5f, 8, "hero");
    frames(1);
    EXPECT_FALSE(right->isAttacking);
}

TEST_F(AttackCycleTest, TheHitPointOfARayHitThroughACircleIsItsBoundsCentre) {
    auto* u = ready("DwarfBomber", 0);
    auto* go = engine::GameObject::create("Round");
    go->setLayer(9);
    go->tag = "enemy";
    go->transform().setPosition({3, 0.5f, 0});
    go->addComponent<engine::CircleCollider2D>()->setRadius(0.5f);
    frames(1);
    ASSERT_TRUE(u->isAttacking);
    EXPECT_NEAR(u->getHitPoint().x, 3, 0.01f);
    EXPECT_NEAR(u->getHitPoint().y, 0.5f, 0.01f);
}

TEST_F(AttackCycleTest, RageLengthensTheWaitsAndSpeedsTheWalk) {
    auto* u = ready("SmallSoldier", 0);
    props(u)->applyRage(1, 0, 20, PlayerProperties::NO_TIMER);
    props(u)->applyRage(2, 0, 30, PlayerProperties::NO_TIMER);
    float x = u->transform().position().x;
    frames(10);
    EXPECT_NEAR(u->transform().position().x - x, 1.5f * 1.0f * 0.2f, 1e-4f);
    // delayBeforeAttack 0.2 becomes 0.3: armed in the fifteenth frame from the find, not the tenth.
    dummy(u->transform().position().x + 0.6f, 9, "enemy");
    frames(1);
    ASSERT_TRUE(u->isAttacking);
    frames(13);
    EXPECT_FALSE(u->checkAttackImplDuplicacy);
    frames(1);
    EXPECT_TRUE(u->checkAttackImplDuplicacy);
    EXPECT_EQ(u->currentState, 3);
}

TEST_F(AttackCycleTest, TheFirstSwingWaitsOnlyAfterWalking) {
    auto* walker = ready("SmallSoldier", 0);  // delay1stAttacke 0.2
    walker->delayBeforeAttack = 0;
    frames(2);
    ASSERT_EQ(walker->currentState, 1);
    dummy(walker->transform().position().x + 0.6f, 9, "enemy");
    frames(1);
    EXPECT_FALSE(walker->checkAttackImplDuplicacy);
    EXPECT_EQ(walker->currentState, 0);
    frames(10);
    EXPECT_TRUE(walker->checkAttackImplDuplicacy);

    auto* standing = ready("SmallSoldier", 10);
    standing->delayBeforeAttack = 0;
    standing->towerProperties.stopMovement = true;
    dummy(10.6f, 9, "enemy");
    frames(1);
    EXPECT_TRUE(standing->checkAttackImplDuplicacy) << "already idle: swings at once";
}

TEST_F(AttackCycleTest, OneHitPerArmingScaledByTheVictimsRage) {
    auto* u = ready("SmallSoldier", 0);
    auto* target = dummy(0.6f, 9, "enemy", 1000);
    target->getComponent<PlayerProperties>()->applyRage(1, 50, 0, PlayerProperties::NO_TIMER);
    props(u)->applyRage(2, 100, 0, PlayerProperties::NO_TIMER);  // the attacker's rage does not count
    frames(1);
    u->checkAttackImplDuplicacy = true;
    u->AttackImpl();
    u->AttackImpl();
    EXPECT_FLOAT_EQ(target->getComponent<PlayerProperties>()->health, 1000 - 90);
}

TEST_F(AttackCycleTest, AreaDamageHitsEveryBodyAndABodyWithoutHealthTakesNothing) {
    auto* u = ready("SmallSoldier", 0);
    u->towerProperties.stopMovement = true;
    auto* a = dummy(0.5f, 9, "enemy");
    auto* b = dummy(0.55f, 9, "enemy");
    dummy(0.45f, 9, "enemy", 0, false);
    auto strike = [&] {
        u->checkAttackImplDuplicacy = true;
        u->AttackImpl();
    };
    strike();
    EXPECT_FLOAT_EQ(a->getComponent<PlayerProperties>()->health + b->getComponent<PlayerProperties>()->health, 1940)
        << "single target: the first body only";
    u->isAreaDamage = true;
    strike();
    EXPECT_FLOAT_EQ(b->getComponent<PlayerProperties>()->health, 940);
    EXPECT_FLOAT_EQ(a->getComponent<PlayerProperties>()->health, 880);
}

TEST_F(AttackCycleTest, TheAttackClipDrivesTheCycle) {
    ready("SmallSoldier", 0);
    auto* target = dummy(0.6f, 9, "enemy", 1000);
    auto* p = target->getComponent<PlayerProperties>();
    // Found at once (standing: no first-swing wait), 0.2 s before the swing, impact 0.3 s into it;
    // then 0.3 s after its end and 0.2 s before the next: one hit every 1.1 s.
    seconds(0.46);
    EXPECT_FLOAT_EQ(p->health, 1000);
    seconds(0.08);
    EXPECT_FLOAT_EQ(p->health, 940);
    seconds(1.0);
    EXPECT_FLOAT_EQ(p->health, 940);
    seconds(0.08);
    EXPECT_FLOAT_EQ(p->health, 880);
}

TEST_F(AttackCycleTest, ZonesActBySideAndKind) {
    auto zone = [](const char* tag, float x) {
        auto* go = engine::GameObject::create(tag);
        go->tag = tag;
        go->transform().setPosition({x, 0.5f, 0});
        auto* box = go->addComponent<engine::BoxCollider2D>();
        box->setSize({1, 2});
        box->setIsTrigger(true);
        return go;
    };
    auto* rageSame = zone("rage", 0);
    rageSame->addComponent<RageAmount>()->rageSpeed = 40;
    auto* freezSame = zone("freez", 0);
    freezSame->addComponent<FreezBehaviour>();
    auto* pitOther = zone("firepit", 0);
    auto* pit = pitOther->addComponent<FirePitAmount>();
    pit->isAllies_InOfflineMode = false;
    pit->firePitDamage = 5;
    pit->crownTowerDamage = 50;
    auto* u = ready("SmallSoldier", 0);
    u->towerProperties.stopMovement = true;
    frames(1);
    EXPECT_EQ(props(u)->rageList.size(), 1u) << "same side: rage";
    EXPECT_FALSE(props(u)->isFreezed) << "same side: no freeze";
    ASSERT_EQ(props(u)->firePitList.size(), 1u) << "other side: fire pit";
    EXPECT_FLOAT_EQ(props(u)->firePitList[0].firePitDamage, 5);
    // Leaving: the rage of the same side and the other side's fire pit end.
    for (auto* z : {rageSame, pitOther}) z->transform().setPosition({20, 0.5f, 0});
    frames(2);
    EXPECT_TRUE(props(u)->rageList.empty());
    EXPECT_TRUE(props(u)->firePitList.empty());
    // A building takes the crown-tower damage of a fire pit.
    auto* tower = ready("TestCrownTower", 20);
    frames(1);
    ASSERT_EQ(props(tower)->firePitList.size(), 1u);
    EXPECT_FLOAT_EQ(props(tower)->firePitList[0].firePitDamage, 50);
}

TEST_F(AttackCycleTest, AimAnglesRunFromTheEndAngleAtZeroDistance) {
    EXPECT_FLOAT_EQ(EnemyMovement::GetAnagleEnemy(10, 50, 4, 1), 40);
    EXPECT_FLOAT_EQ(EnemyMovement::GetAnagleEnemy(10, 50, -4, 6), 10);
}

TEST_F(AttackCycleTest, AThrowWithoutRangeThrowsNothing) {
    auto* u = ready("DwarfBomber", 0);
    u->attacksight = 0;
    u->hitPoint = {3, 0.5f, 0};
    u->checkAttackImplDuplicacy = true;
    u->AttackImpl();
    EXPECT_EQ(liveCount("WeaponBombDwarf(Clone)"), 0);
    u->attacksight = 4.5f;
    u->checkAttackImplDuplicacy = true;
    u->AttackImpl();
    EXPECT_EQ(liveCount("WeaponBombDwarf(Clone)"), 1);
}

}  // namespace
