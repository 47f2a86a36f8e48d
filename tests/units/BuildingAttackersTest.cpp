// The swine and the castle breaker: past the other side's units to its buildings, offline and online.
#include "UnitFixture.h"
#include "units/CastleBreaker.h"
#include "units/Swine.h"

namespace {

class BuildingAttackersTest : public UnitTest {};

TEST_F(BuildingAttackersTest, TheSwineWalksPastAUnitAndStrikesTheTower) {
    auto* swine = deploy<Swine>("Swine", -4, spawnNow(0.1f));
    auto* soldier = deploy("SmallSoldier", -2, {}, true);
    soldier->towerProperties.stopMovement = true;
    soldier->towerProperties.enableAttackBehaviour = false;
    auto* tower = deploy("TestCrownTower", 3, {}, true);
    props(tower)->health = props(tower)->maxHealth = 1000;
    float soldierHealth = props(soldier)->health, towerHealth = props(tower)->health;
    seconds(6);
    EXPECT_GT(swine->transform().position().x, -2);
    EXPECT_EQ(props(soldier)->health, soldierHealth);
    EXPECT_LT(props(tower)->health, towerHealth);
    EXPECT_GE(plays(SOUND::SWINE_ATTACKED), 1);
}

TEST_F(BuildingAttackersTest, OnlineTheSwineTakesABuildingWithoutItsTag) {
    struct Case {
        bool online;
        bool stops;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.online ? "online" : "offline");
        LoadingScene::IS_OFFLINE_MODE = !c.online;
        PhotonSuperclass::isOffline = !c.online;
        GloalConstants::isOpponentConnected = c.online;
        auto* tower = deploy("TestCrownTower", 1.5f, {}, true);
        frames(3);  // past its start, which tags it
        props(tower)->health = props(tower)->maxHealth = 1000;
        tower->gameObject()->tag = "Untagged";
        tower->gameObject()->setLayer(9);
        tower->towerProperties.enableAttackBehaviour = false;
        auto* swine = deploy<Swine>("Swine", 0, spawnNow(0.1f));
        seconds(1.5);
        EXPECT_EQ(swine->isAttacking || swine->transform().position().x < 0.9f, c.stops);
        engine::destroy(swine->gameObject());
        engine::destroy(tower->gameObject());
        frames(1);
    }
}

}  // namespace

namespace {

class CastleBreakerTest : public UnitTest {};

// Offline the breaker keeps the base step: it stops at a unit, and its one impact leaves one blast
// object and removes it 0.2 s later.
TEST_F(CastleBreakerTest, OfflineOneImpactOnAUnitLeavesOneBlastAndRemovesIt) {
    auto* breaker = deploy<CastleBreaker>("CastleBreaker", -3, spawnNow(0.1f));
    auto* soldier = deploy("SmallSoldier", -1, {}, true);
    soldier->towerProperties.stopMovement = true;
    soldier->towerProperties.enableAttackBehaviour = false;
    engine::GameObject* go = breaker->gameObject();
    double impact = -1;
    for (int i = 0; i < 400 && impact < 0; ++i) {
        frames(1);
        if (liveCount("WeaponCastleBreaker(Clone)") + liveCount("BlastCastleBreaker(Clone)") > 0)
            impact = engine::Time::time();
    }
    ASSERT_GE(impact, 0) << "no impact";
    EXPECT_LT(go->transform().position().x, -1);
    EXPECT_EQ(liveCount("WeaponCastleBreaker(Clone)"), 1);
    EXPECT_TRUE(breaker->released());
    seconds(0.1);
    EXPECT_FALSE(go->isDestroying());
    seconds(0.15);
    EXPECT_EQ(liveCount("CastleBreaker(Clone)"), 0);
    seconds(2);
    EXPECT_LT(props(soldier)->health, props(soldier)->maxHealth);  // the blast reached it
}

// Online its melee search takes only tagged buildings and heroes: a unit in its box is walked past.
TEST_F(CastleBreakerTest, OnlineItWalksPastAUnitToTheTower) {
    LoadingScene::IS_OFFLINE_MODE = false;
    PhotonSuperclass::isOffline = false;
    GloalConstants::isOpponentConnected = false;
    auto* soldier = deploy("SmallSoldier", 1, {}, true);
    frames(3);
    soldier->gameObject()->tag = "enemy";
    soldier->gameObject()->setLayer(9);
    soldier->towerProperties.stopMovement = true;
    soldier->towerProperties.enableAttackBehaviour = false;
    auto* breaker = deploy<CastleBreaker>("CastleBreaker", 0, spawnNow(0.1f));
    breaker->dieAfterAttack = false;
    seconds(1.5);
    EXPECT_GT(breaker->transform().position().x, 1.5f);
    EXPECT_FALSE(breaker->isAttacking);
}

}  // namespace
