// The log and the barrel: the roll length, strikes once per roll, the push, the end objects, and
// one roll at a time however often the ground is touched.
#include "UnitFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "units/Log.h"
#include "units/SoldierBarel.h"

namespace {

class RollersTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        // The solid floor a solid log rolls on, just under the top of the ground trigger.
        auto* floor = engine::GameObject::create("Floor");
        floor->transform().setPosition({0, -0.6f, 0});
        floor->addComponent<engine::BoxCollider2D>()->setSize({80, 1});
        floor->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
    }
    // A computer unit that stands still and does not fight back.
    EnemyMovement* dummy(const std::string& templ, float x, float health) {
        auto* u = deploy(templ, x, {}, true);
        u->towerProperties.stopMovement = true;
        u->towerProperties.enableAttackBehaviour = false;
        frames(1);
        props(u)->health = props(u)->maxHealth = health;
        return u;
    }
    static engine::Collider2D* ground() { return engine::GameObject::find("Ground")->getComponent<engine::Collider2D>(); }
};

// The scripted scenario: a log sweeps three units and a crown tower, strikes each once, pushes the
// units it does not kill, and ends in one effect.
TEST_F(RollersTest, ALogSweepsThreeUnitsAndACrownTower) {
    auto* log = deploy<Log>("Log", -6, spawnNow(0.1f), false, 0.5f);
    std::vector<EnemyMovement*> units{dummy("SmallSoldier", -4, 5000), dummy("SmallSoldier", -2.5f, 5000),
                                      dummy("SmallSoldier", -1, 5000)};
    auto* tower = dummy("TestCrownTower", 1.5f, 1000);
    std::vector<float> startX;
    for (auto* u : units) startX.push_back(u->transform().position().x);
    float damage = log->millieDamage, towerDamage = log->crownTowerDamage;
    for (int i = 0; i < 400 && liveCount("LogEndEffect(Clone)") == 0; ++i) frames(1);
    ASSERT_EQ(liveCount("LogEndEffect(Clone)"), 1) << "the roll never ended";
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(props(units[i])->health, 5000 - damage);
    }
    EXPECT_FLOAT_EQ(props(tower)->health, 1000 - towerDamage);
    seconds(0.15);
    EXPECT_EQ(liveCount("Log(Clone)"), 0);
    seconds(1.2);
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(units[i]->transform().position().x, startX[i] + Log::PUSH, 0.01f);
    }
    EXPECT_NEAR(tower->transform().position().x, 1.5f, 0.01f);
    EXPECT_EQ(plays(SOUND::LOG_ROLLING_LOOP), 1);
}

// A second touch of the ground restarts the roll from there instead of running two side by side:
// one soldier and one blast at 7.5 units from the last touch.
TEST_F(RollersTest, ABarrelTouchingTheGroundAgainRollsOnceFromTheNewPoint) {
    auto* barrel = deploy<SoldierBarel>("SoldierBarel", -6, spawnNow(0.1f), false, 0.3f);
    for (int i = 0; i < 100 && !barrel->rolling(); ++i) frames(1);
    ASSERT_TRUE(barrel->rolling());
    seconds(1);
    float second = barrel->transform().position().x;
    barrel->onTriggerEnter2D(ground());
    barrel->onTriggerEnter2D(ground());
    float distance = barrel->fixDistanceTravel, slack = barrel->movementSpeed * RollingUnit::STRIKE_INTERVAL + 0.05f;
    float last = second;
    for (int i = 0; i < 400 && liveCount("SoldierBarel(Clone)") == 1; ++i) {
        last = barrel->transform().position().x;
        frames(1);
    }
    ASSERT_EQ(liveCount("SoldierBarel(Clone)"), 0) << "the roll never ended";
    EXPECT_GT(last - second, distance);
    EXPECT_LT(last - second, distance + slack);
    frames(1);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 1);
    EXPECT_EQ(liveCount("BlastSoldierBarel(Clone)"), 1);
}

// Each body in the barrel's area box is struck once per roll, however long it stays there.
TEST_F(RollersTest, ABarrelStrikesEachVictimOncePerRoll) {
    auto* barrel = deploy<SoldierBarel>("SoldierBarel", -6, spawnNow(0.1f), false, 0.3f);
    auto* victim = dummy("SmallSoldier", -5, 5000);
    barrel->movementSpeed = 0.5f;  // it stays over the victim for several strikes
    seconds(3);
    EXPECT_FLOAT_EQ(props(victim)->health, 5000 - barrel->millieDamage);
}

// The barrel's animation shows its side, or its breaking, not the state.
TEST_F(RollersTest, TheBarrelsAnimationShowsItsSide) {
    struct Case {
        bool computer;
        int state;
        int anim;
    };
    for (Case c : {Case{false, 1, 0}, Case{false, 3, 0}, Case{true, 1, 1}, Case{true, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.computer << " " << c.state);
        auto* barrel = deploy<SoldierBarel>("SoldierBarel", 0, {}, c.computer, 3);
        frames(1);
        barrel->setState(c.state, false);
        EXPECT_EQ(barrel->currentState, c.state);
        EXPECT_EQ(anim(barrel)->getInteger("state"), c.anim);
        engine::destroy(barrel->gameObject());
        frames(1);
    }
}

}  // namespace
