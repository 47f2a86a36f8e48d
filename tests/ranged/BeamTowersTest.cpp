// The hidden and laser tower cards in the lane sandbox: the closed tower's body that no cast
// finds, its rise and its one beam strike per attack on the locked target, the laser's ramp and
// its lock, and how both stand after the result and end when their life runs out.
#include "LaneSandbox.h"
#include "combat/CombatRules.h"
#include "platform/room/View.h"
#include "platform/render/BeamEffect.h"
#include "ranged/TowerHidden.h"
#include "ranged/TowerLaser.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class BeamTowersTest : public LaneSandbox {
protected:
    static constexpr float X = -4;
    static float health(engine::GameObject* go) { return go->getComponent<PlayerProperties>()->health; }
    // A ground unit of the computer's side in front of the towers.
    engine::GameObject* foe(float x = -1) { return target({x, 0.5f}, {0.6f, 1}); }
    static bool within(int steps, const std::function<bool()>& done) {
        for (int i = 0; i < steps && !done(); ++i) frames(1);
        return done();
    }
    // What the computer's casts on the player's layer find at the tower.
    static bool castFinds(EnemyMovement* t) {
        return static_cast<bool>(engine::Physics2D::boxCast((at(t->gameObject()) + Vec3{0, 1, 0}).xy(), {3, 3}, 0,
                                                            {-1, 0}, 0, CombatRules::maskOf(8)));
    }
};

TEST_F(BeamTowersTest, TheClosedHiddenTowerIsFoundByNothingUntilItRisesThenAttacks) {
    auto* t = ready<TowerHidden>("TowerHidden", X);
    frames(1);
    ASSERT_EQ(t->currentState, TowerHidden::STATE_CLOSED);
    EXPECT_FALSE(castFinds(t));
    engine::GameObject* f = foe();
    ASSERT_TRUE(within(3, [&] { return t->currentState == TowerHidden::STATE_RISING; }));
    double rose = engine::Time::time();
    frames(1);
    EXPECT_TRUE(castFinds(t));  // a target from the moment it rises
    ASSERT_TRUE(within(60, [&] { return t->currentState != TowerHidden::STATE_RISING; }));
    EXPECT_NEAR(engine::Time::time() - rose, TowerHidden::RISE_TIME, engine::Time::FixedStep + 1e-6);
    // One beam strike of the tower's damage on the lock at the attack event.
    ASSERT_TRUE(within(100, [&] { return health(f) < 1000; }));
    EXPECT_FLOAT_EQ(health(f), 1000 - t->millieDamage);
    EXPECT_TRUE(t->laser->isOn());
    EXPECT_EQ(t->lockObj.get(), f);
    EXPECT_EQ(plays(SOUND::HIDDEN_TOWER_LIGHTING), 1);
    // Open and still facing the target: the next attack comes without a second rise.
    bool roseAgain = false;
    ASSERT_TRUE(within(200, [&] {
        roseAgain |= t->currentState == TowerHidden::STATE_RISING;
        return health(f) < 1000 - t->millieDamage;
    }));
    EXPECT_FALSE(roseAgain);
    // With the target gone the beam goes off and the tower closes.
    engine::destroy(f);
    ASSERT_TRUE(within(100, [&] { return t->currentState == TowerHidden::STATE_CLOSED; }));
    frames(1);
    EXPECT_FALSE(t->laser->isOn());
    EXPECT_FALSE(castFinds(t));
}

TEST_F(BeamTowersTest, ASightRayFindStrikesOnlyAnEarlierLock) {
    struct Case {
        const char* name;
        bool earlierLock;
    };
    for (Case c : {Case{"no lock", false}, Case{"an earlier lock", true}}) {
        SCOPED_TRACE(c.name);
        auto* t = ready<TowerHidden>("TowerHidden", X);
        t->arialCollsionStartPostion = {0, 20, 0};  // the air box finds nothing; the sight ray does
        engine::GameObject* earlier = c.earlierLock ? foe(-9) : nullptr;  // behind the tower
        t->lockObj = earlier;
        engine::GameObject* high = target({-1, 1.8f}, {0.6f, 0.6f});
        ASSERT_TRUE(within(100, [&] { return t->isRaseActive; }));
        EXPECT_TRUE(t->laser->isOn());
        EXPECT_EQ(health(high), 1000);
        if (earlier) { EXPECT_FLOAT_EQ(health(earlier), 1000 - t->millieDamage); }
        // The next upkeep finds the lock among no hits and drops it.
        frames(1);
        EXPECT_FALSE(t->isAttacking);
        EXPECT_FALSE(t->lockObj);
        for (auto* g : {t->gameObject(), high, earlier})
            if (g) engine::destroy(g);
        frames(1);
    }
}

// The copy takes the owner's open or closed state from the stream, so the casts of the copy's
// client find it exactly when the owner's find the tower; anything but a state is dropped.
TEST_F(BeamTowersTest, TheHiddenTowersCopyTakesItsStateFromTheStream) {
    auto* owner = ready<TowerHidden>("TowerHidden", X);
    auto* copy = ready<TowerHidden>("TowerHidden", 4, true);
    copy->towerProperties.enableAttackBehaviour = false;
    frames(1);
    ASSERT_EQ(owner->currentState, TowerHidden::STATE_CLOSED);
    engine::room::SerializeStream out(true);
    owner->setState(TowerHidden::STATE_RISING, false);
    owner->serialize(out, {});
    struct Case {
        engine::Value v;
        int state;
        bool dropped;
    };
    const Case cases[] = {{out.values()[0], TowerHidden::STATE_RISING, false},
                          {engine::Value(int32_t(TowerHidden::STATE_CLOSED)), TowerHidden::STATE_CLOSED, false},
                          {engine::Value(int32_t(99)), TowerHidden::STATE_CLOSED, true},
                          {engine::Value(1.0f), TowerHidden::STATE_CLOSED, true},
                          {engine::Value(int32_t(0)), 0, false}};
    for (const Case& c : cases) {
        lines.clear();
        engine::room::SerializeStream in(false, {c.v});
        copy->serialize(in, {});
        EXPECT_EQ(copy->currentState, c.state);
        EXPECT_EQ(copy->collider->size().x, c.state == TowerHidden::STATE_CLOSED ? 0 : copy->colliderSizeDefoult.x);
        EXPECT_EQ(countStartingWith(copy->gameObject()->name + ": a state that is not a tower state dropped"), c.dropped ? 1 : 0);
    }
}

class TowerLaserTest : public BeamTowersTest {
protected:
    TowerLaser* laser(float full = 100) {
        auto* t = ready<TowerLaser>("TowerLaser", X);
        t->damageRange = {BeamRamp::startDamage(full, TowerLaser::START_DIVISOR), full};
        t->millieDamage = t->damageRange[0];
        return t;
    }
};

TEST_F(TowerLaserTest, StartTakesATwentiethOfTheFullDamageAndTheOtherSideIsRed) {
    auto* mine = ready<TowerLaser>("TowerLaser", X);
    EXPECT_EQ(mine->damageRange[0], BeamRamp::startDamage(mine->damageRange[1], 20));
    EXPECT_EQ(mine->millieDamage, mine->damageRange[0]);
    EXPECT_FALSE(mine->objRedSkin->activeSelf());
    auto* theirs = ready<TowerLaser>("TowerLaser", 4, true);
    EXPECT_TRUE(theirs->objRedSkin->activeSelf());
}

TEST_F(TowerLaserTest, ALockRampsFromATwentiethToTheFullDamage) {
    TowerLaser* t = laser();
    engine::GameObject* f = foe();
    ASSERT_TRUE(within(5, [&] { return t->isAttacking; }));
    EXPECT_EQ(t->lockObj.get(), f);
    const float hits[] = {5, 1.25f, 1.25f, 1.25f, 1.25f, 5, 5, 5, 5, 100, 100, 100};
    float expected = 1000;
    for (float h : hits) {
        seconds(0.4);
        expected -= h;
        EXPECT_NEAR(health(f), expected, 1e-3f);
    }
    EXPECT_EQ(plays(SOUND::LASER_LOOP), 1);
    EXPECT_TRUE(t->laser->isOn());
    EXPECT_FLOAT_EQ(at(t->endPos).x, -1);
    EXPECT_FLOAT_EQ(at(t->endPos).y, 0.5f);
}

TEST_F(TowerLaserTest, ALockThatLeavesStopsTheBeamAndTheNextStartsAgainAtTheStart) {
    TowerLaser* t = laser();
    engine::GameObject* f = foe();
    ASSERT_TRUE(within(5, [&] { return t->isAttacking; }));
    seconds(0.9);  // two hits: 5 and 1.25
    ASSERT_FLOAT_EQ(health(f), 993.75f);
    f->transform().setPosition({9, 0, 0});
    frames(1);
    EXPECT_FALSE(t->isAttacking);
    EXPECT_FALSE(t->lockObj);
    EXPECT_FALSE(SoundManager::isplaying(SOUND::LASER_LOOP));
    EXPECT_FALSE(t->laser->isOn());  // the short delay has passed by the frame's end
    f->transform().setPosition({-1, 0, 0});
    ASSERT_TRUE(within(5, [&] { return t->isAttacking; }));
    seconds(0.4);
    EXPECT_FLOAT_EQ(health(f), 988.75f);
}

TEST_F(TowerLaserTest, AWaitShorterThanTheGuardNeverHits) {
    TowerLaser* t = laser();
    t->hitSpeed = 0.38f;
    engine::GameObject* f = foe();
    seconds(2);
    EXPECT_TRUE(t->isAttacking);
    EXPECT_EQ(health(f), 1000);
    EXPECT_FALSE(t->templateProblems().empty());  // and authored so, it is a template problem
}

TEST_F(BeamTowersTest, AfterTheResultBothTowersStandAsTheyAre) {
    auto* hidden = ready<TowerHidden>("TowerHidden", X);
    auto* laser = ready<TowerLaser>("TowerLaser", X + 1);
    frames(1);
    GloalConstants::isWinLoseOccured = true;
    engine::GameObject* f = foe();
    float hp[2] = {props(hidden)->health, props(laser)->health};
    seconds(2);
    for (EnemyMovement* t : {static_cast<EnemyMovement*>(hidden), static_cast<EnemyMovement*>(laser)}) {
        EXPECT_FALSE(t->isAttacking);
        EXPECT_NE(t->currentState, t->getWinState());
        EXPECT_FALSE(t->destroyRequested());
    }
    EXPECT_EQ(hidden->currentState, TowerHidden::STATE_CLOSED);
    EXPECT_EQ(props(hidden)->health, hp[0]);
    EXPECT_EQ(props(laser)->health, hp[1]);
    EXPECT_EQ(health(f), 1000);
}

TEST_F(TowerLaserTest, ItsDeathStopsTheLoopWhetherByDamageOrByItsLife) {
    for (bool byLife : {false, true}) {
        SCOPED_TRACE(byLife ? "life" : "damage");
        for (auto* g : engine::GameObject::all())
            if (g->name == "BlastEffectHut(Clone)") engine::destroy(g);
        frames(1);
        TowerLaser* t = laser();
        engine::GameObject* f = foe();
        ASSERT_TRUE(within(5, [&] { return t->isAttacking; }));
        ASSERT_TRUE(SoundManager::isplaying(SOUND::LASER_LOOP));
        if (byLife)
            t->towerProperties.lifeSpwan = 0.3f;
        else
            props(t)->Health(0);
        seconds(0.5);
        EXPECT_EQ(made("TowerLaser"), 0);
        EXPECT_FALSE(SoundManager::isplaying(SOUND::LASER_LOOP));
        EXPECT_EQ(made("BlastEffectHut"), 1);
        engine::destroy(f);
        frames(1);
    }
}

}  // namespace
