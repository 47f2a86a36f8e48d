// The swine: past the other side's units to its buildings, offline and online.
#include "UnitFixture.h"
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
