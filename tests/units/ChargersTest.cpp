// The bulls, the ninja and the battle ram: charge and dash timing and speeds, the target filters
// online and offline, the impact's damage choice, and the ram's release.
#include "UnitFixture.h"
#include "units/BattleRam.h"
#include "units/Bull.h"
#include "units/Ninja.h"
#include "units/PointedArmeredBull.h"

namespace {

// The tests deploy chargers onto a simulated lane, advance it with frames and seconds, and read
// back states, positions, health and sound counts. Most let the unit walk or dash by itself
// towards a passive target; the impact tests set the charge flag by hand and call AttackImpl
// directly, so that damage is judged apart from timing. The ram tests also search the live objects
// afterwards, because the ram itself is gone by then.
class ChargersTest : public UnitTest {
protected:
    // A standing target of the computer's side.
    EnemyMovement* post(const char* templ, float x) {
        // The last argument puts the unit on the computer's side. With movement and attacks both
        // off it keeps its x and deals no damage, so distances and health changes in a test come
        // from the charger alone.
        auto* u = deploy(templ, x, {}, true);
        u->towerProperties.stopMovement = true;
        u->towerProperties.enableAttackBehaviour = false;
        return u;
    }
    static float x(EnemyMovement* u) { return u->transform().position().x; }
};

TEST_F(ChargersTest, ABullChargesAtThreeTimesItsSpeedAfterFourSecondsOfWalking) {
    auto* bull = deploy<Bull>("Bull", -10, spawnNow(0.1f));
    seconds(0.2);
    ASSERT_EQ(bull->currentState, 1);
    float started = bull->waitTimeChargeStart;
    EXPECT_GT(started, 0);
    // This ends 4.0 s after the deploy, but the 0.1 s spawn wait leaves only about 3.9 s of
    // walking, so the charge must not have begun. The next 0.3 s brings the walk to about 4.2 s
    // and past the threshold.
    seconds(3.8);
    EXPECT_FALSE(bull->isDashAttacked);
    EXPECT_EQ(plays(SOUND::BULL_CHARGE), 0);
    seconds(0.3);
    EXPECT_TRUE(bull->isDashAttacked);
    EXPECT_EQ(plays(SOUND::BULL_CHARGE), 1);
    EXPECT_EQ(bull->currentState, ChargingUnit::CHARGE_STATE);
    // Measured only once the dash is on, so the following second holds no walking at normal speed
    // and the distance equals three times movementSpeed.
    float from = x(bull);
    seconds(1);
    EXPECT_NEAR(x(bull) - from, 3 * bull->movementSpeed, 0.05f);
    EXPECT_FLOAT_EQ(bull->FastMovementSpeed, 3 * bull->movementSpeed);
}

TEST_F(ChargersTest, ATargetWithinFourSecondsTakesTheMeleeDamageAndRestartsTheTimer) {
    auto* bull = deploy<Bull>("Bull", -2, spawnNow(0.1f));
    auto* target = post("TestCrownTower", 0.5f);
    float health = props(target)->health;
    // Long enough to cross the gap of 2.5 and strike, yet short enough for exactly one hit: a
    // second would take millieDamage twice and fail the check.
    seconds(1.5);
    EXPECT_FALSE(bull->isDashAttacked);
    EXPECT_FLOAT_EQ(props(target)->health, health - bull->millieDamage);
}

TEST_F(ChargersTest, WhatCountsAsATargetOnlineAndOffline) {
    struct Case {
        const char* templ;
        bool online;
        bool stops;
    };
    const Case cases[] = {
        {"Bull", false, false}, {"Bull", true, false}, {"PointedArmeredBull", false, false}, {"PointedArmeredBull", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + (c.online ? " online" : " offline"));
        // All three flags are set in each row, so no row inherits the mode of the one before.
        LoadingScene::IS_OFFLINE_MODE = !c.online;
        PhotonSuperclass::isOffline = !c.online;
        GloalConstants::isOpponentConnected = c.online;
        // A body of the other side's layer without a side's tag.
        auto* crate = engine::GameObject::create("Crate");
        crate->setLayer(9);
        // With a width of 0.5 the near face lies at 0.95. A bull that is stopped by the crate
        // stays short of 0.8, while one that ignores it has walked beyond that after 1.5 s.
        crate->transform().setPosition({1.2f, 0, 0});
        crate->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 1});
        auto* bull = deploy<ChargingUnit>(c.templ, 0, spawnNow(0.1f));
        seconds(1.5);
        EXPECT_EQ(bull->isAttacking || x(bull) < 0.8f, c.stops) << x(bull);
        engine::destroy(bull->gameObject());
        engine::destroy(crate);
        // Runs the pending removals, so the next row's bull does not meet this row's crate.
        frames(1);
    }
}

TEST_F(ChargersTest, ACharginAreaImpactGivesTheDashDamageToTheFirstVictimOnly) {
    auto* bull = deploy<Bull>("Bull", 0);
    frames(1);
    bull->isAreaDamage = true;
    std::vector<EnemyMovement*> victims;
    for (int i = 0; i < 3; ++i) victims.push_back(post("SmallSoldier", 0.8f));
    frames(1);
    std::vector<float> before;
    for (auto* v : victims) before.push_back(props(v)->health);
    bull->isDashAttacked = true;
    bull->checkAttackImplDuplicacy = true;
    bull->AttackImpl();
    EXPECT_FALSE(bull->isDashAttacked);
    // The floor of 0 covers a dashDamage above the soldier's health. The other two victims are
    // compared without a floor, so that check needs a millieDamage no larger than their health.
    EXPECT_FLOAT_EQ(props(victims[0])->health, std::max(0.0f, before[0] - bull->dashDamage));
    for (int i = 1; i < 3; ++i) EXPECT_FLOAT_EQ(props(victims[i])->health, before[i] - bull->millieDamage);
    // An impact that finds nothing with health keeps the charge on.
    bull->isDashAttacked = true;
    // The victims have to be gone before the second impact, hence the frame after the loop. Only
    // the charge flag is checked then: the first impact cleared it by hitting someone, this one
    // must leave it set.
    for (auto* v : victims) engine::destroy(v->gameObject());
    frames(1);
    bull->checkAttackImplDuplicacy = true;
    bull->AttackImpl();
    EXPECT_TRUE(bull->isDashAttacked);
}

TEST_F(ChargersTest, AFootstepDrawMakesTheThirdSoundTwiceAsCommon) {
    auto* bull = deploy<Bull>("Bull", 0);
    frames(1);
    // The expected shares are a quarter, a quarter and a half: 300, 300 and 600 of 1200. The
    // tolerances are at least four standard deviations (about 15 and 17), so a fair draw rarely
    // fails.
    for (int i = 0; i < 1200; ++i) bull->Feet_Sound();
    EXPECT_NEAR(plays(SOUND::ANIMAL_FOOT_STEP_1), 300, 60);
    EXPECT_NEAR(plays(SOUND::ANIMAL_FOOT_STEP_2), 300, 60);
    EXPECT_NEAR(plays(SOUND::ANIMAL_FOOT_STEP_3), 600, 80);
}

TEST_F(ChargersTest, TheNinjaDashesAtTenTimesItsSpeedAtWhatItsSightRaySees) {
    auto* ninja = deploy<Ninja>("Ninja", -6, spawnNow(0.1f));
    seconds(0.3);
    EXPECT_FALSE(ninja->isDashAttacked);
    // The castle appears only after the ninja has been seen walking without a dash, so its arrival
    // is what triggers one within two frames.
    auto* target = post("TestCastle", -6 + 3.5f);
    frames(2);
    EXPECT_TRUE(ninja->isDashAttacked);
    EXPECT_EQ(ninja->currentState, ChargingUnit::CHARGE_STATE);
    EXPECT_EQ(plays(SOUND::NINJA_DASH), 1);
    // Read after the dash has begun but before it lands, so the later difference is the impact
    // alone.
    float health = props(target)->health;
    seconds(1);
    EXPECT_EQ(plays(SOUND::NINJA_DASH), 1) << "only on entering the dash";
    EXPECT_FALSE(ninja->isDashAttacked);
    EXPECT_FLOAT_EQ(props(target)->health, std::max(0.0f, health - ninja->dashDamage));
    EXPECT_FLOAT_EQ(ninja->FastMovementSpeed, 10 * ninja->movementSpeed);
}

TEST_F(ChargersTest, TheComputersNinjaLooksTowardSmallerX) {
    auto* ninja = deploy<Ninja>("Ninja", 6, spawnNow(0.1f), true);
    seconds(0.3);
    // This soldier is on the player's side, 3.5 towards smaller x from where the ninja started. A
    // ray cast towards larger x would miss it and no dash would start.
    auto* mine = deploy("SmallSoldier", 6 - 3.5f, {});
    mine->towerProperties.stopMovement = true;
    frames(2);
    EXPECT_TRUE(ninja->isDashAttacked);
    float from = x(ninja);
    frames(5);
    EXPECT_LT(x(ninja), from);
}

// A ram walks past the computer's soldier without stopping, charges, and rams the crown tower; it
// breaks apart into three soldiers and its wreck.
TEST_F(ChargersTest, ARamWalksPastAUnitAndRamsTheTower) {
    // A Ref rather than a plain pointer, because the ram is destroyed inside the loop and the
    // reference then tests false. The 3 is the level its soldiers are expected to carry on.
    engine::Ref<BattleRam> ram = deploy<BattleRam>(
        "BattleRam", -6, UnitSpawnData::make(0.1f, engine::room::RoomService::client().serverTime(), 3));
    auto* soldier = post("SmallSoldier", -2);
    auto* tower = post("TestCrownTower", 8);
    props(tower)->health = props(tower)->maxHealth = 1000;  // survives the ram, to read its damage
    float towerHealth = props(tower)->health;
    bool passed = false, charged = false, released = false;
    // Copied now, since the ram can no longer be asked when the tower's loss is checked.
    float dash = ram->dashDamage;
    // Limits the run to 20 simulated seconds, so a ram that never arrives fails the checks below
    // instead of looping forever.
    for (int i = 0; i < 20 / engine::Time::FixedStep && !released; ++i) {
        frames(1);
        if (!ram) break;  // removed at the end of the frame it broke apart in
        passed |= x(ram.get()) > x(soldier) + 0.5f;
        charged |= ram->isDashAttacked;
        released = ram->released();
    }
    EXPECT_TRUE(passed);
    EXPECT_TRUE(charged);
    EXPECT_EQ(plays(SOUND::BATTAL_RAM_CHARGE), 1);
    EXPECT_FALSE(ram);
    EXPECT_FLOAT_EQ(props(tower)->health, std::max(0.0f, towerHealth - dash));
    EXPECT_EQ(plays(SOUND::WOODEN_BREAK), 1);
    frames(1);
    int soldiers = 0;
    for (auto* g : engine::GameObject::all()) {
        // The posted soldier comes from the same template and has the same name, so it is left out
        // by identity, as are objects already being destroyed.
        if (g->name != "SmallSoldier(Clone)" || g == soldier->gameObject() || g->isDestroying()) continue;
        ++soldiers;
        auto* u = g->getComponent<EnemyMovement>();
        EXPECT_TRUE(u->isAllies_InOfflineMode);
        auto data = UnitSpawnData::read(g->getComponent<engine::room::NetworkView>()->view()->instantiationData());
        // A missing level becomes -1 and fails the comparison.
        EXPECT_EQ(data.level.value_or(-1), 3);
    }
    EXPECT_EQ(soldiers, 3);
    EXPECT_EQ(liveCount("BattleRamWreck(Clone)"), 1);
    EXPECT_EQ(liveCount("BattleRam(Clone)"), 0);
}

TEST_F(ChargersTest, TheRamReleasesOnceWhenItsImpactAndAKillingHitMeet) {
    auto* ram = deploy<BattleRam>("BattleRam", 0, {}, true);
    auto* tower = deploy("TestCrownTower", -1.2f);
    tower->towerProperties.enableAttackBehaviour = false;
    frames(1);
    ram->checkAttackImplDuplicacy = true;
    // The impact and the killing hit follow each other with no frame between, so both routes reach
    // the release before the ram is removed. Releasing twice would leave two wrecks and six
    // soldiers.
    ram->AttackImpl();
    props(ram)->Health(0);
    frames(1);
    EXPECT_EQ(liveCount("BattleRamWreck(Clone)"), 1);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 3);
    // The soldiers must take the side of the ram they came from, here the computer's.
    for (auto* g : engine::GameObject::all())
        if (g->name == "SmallSoldier(Clone)") { EXPECT_FALSE(g->getComponent<EnemyMovement>()->isAllies_InOfflineMode); }
}

TEST_F(ChargersTest, ARamListOfTwoPointsReleasesTwoSoldiersAndNoWreck) {
    auto* ram = deploy<BattleRam>("BattleRam", 0);
    frames(1);
    // The untouched list gave three soldiers and a wreck in the tests above. Cut to two points, it
    // gives one soldier for each and nothing for the wreck.
    ram->spwanPosList.resize(2);
    props(ram)->Health(0);
    frames(1);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 2);
    EXPECT_EQ(liveCount("BattleRamWreck(Clone)"), 0);
}

}  // namespace
