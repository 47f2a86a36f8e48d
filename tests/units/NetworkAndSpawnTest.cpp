// The position stream of a copy, child spawning and life decay of buildings.
#include "UnitFixture.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Steps units through three kinds of timed behaviour: a network copy following streamed positions,
// a building releasing children, and a tower losing health with age. The online tests set the
// global room flags before they deploy, so the unit starts in the role under test. Positions then
// go in through setNetWorkPosition or serialize, and the body moves in the frames that follow.
class NetworkAndSpawnTest : public UnitTest {
protected:
    // Turns a crown tower into a spawner of one small soldier every 3 s. The settings go in before
    // any frame runs, so callers must step the clock themselves to start it.
    EnemyMovement* hut(float x, bool computer = false) {
        auto* u = deploy("TestCrownTower", x, {}, computer);
        u->towerProperties.enableChildrenSpwaning = true;
        u->towerProperties.charactorToSpwan = {"SmallSoldier"};
        u->towerProperties.spwanDuration = 3;
        u->weaponSpwaner = u->gameObject();
        return u;
    }
};

TEST_F(NetworkAndSpawnTest, ACopyAcceptsOnlyPositionsAhead) {
    LoadingScene::IS_OFFLINE_MODE = false;
    GloalConstants::isOpponentConnected = true;
    // The left player's unit, as the right player's client sees it.
    PhotonSuperclass::isImAtLeft = false;
    PhotonSuperclass::isMine = false;
    auto* u = deploy("DwarfBomber", 2);
    frames(1);
    // Puts the body back on exactly 2 after the first frame, so the gaps below are known: 1.8 lies
    // behind and leaves 0, 2.6 lies ahead and leaves 0.6.
    u->rigidBody->setPosition({2, 0});
    u->setNetWorkPosition(1.8f, 0);
    EXPECT_EQ(u->m_Distance, 0);
    frames(2);
    EXPECT_EQ(u->transform().position().x, 2) << "a refused position stops the copy";
    u->setNetWorkPosition(2.6f, 0);
    EXPECT_NEAR(u->m_Distance, 0.6f, 1e-3f);
    // A stream that is not two finite floats on the lane is dropped.
    engine::room::SerializeStream bad(false, {engine::Value(std::nanf("")), engine::Value(0.0f)});
    u->serialize(bad, {});
    engine::room::SerializeStream far(false, {engine::Value(-500.0f), engine::Value(0.0f)});
    u->serialize(far, {});
    // Still the last accepted position: neither the NaN nor the finite but far -500 has replaced
    // it.
    EXPECT_EQ(u->m_NetworkPosition.x, 2.6f);
}

TEST_F(NetworkAndSpawnTest, TheCopyClosesAnAcceptedGapInOneSerialisationPeriod) {
    LoadingScene::IS_OFFLINE_MODE = false;
    GloalConstants::isOpponentConnected = true;
    PhotonSuperclass::isMine = false;
    auto* u = deploy("DwarfBomber", 2);
    frames(1);
    u->rigidBody->setPosition({2, 0});
    // isImAtLeft keeps its set-up value here, unlike in the test above, and the smaller x counts
    // as ahead, which opens a gap of 1.
    u->setNetWorkPosition(1.0f, 0);
    int rate = engine::room::RoomService::client().serializationRate();
    // The rate serves as a number of steps: one frame short of it the gap is still open, and the
    // next frame closes it.
    frames(rate - 1);
    EXPECT_GT(u->transform().position().x, 1.0f);
    frames(1);
    EXPECT_NEAR(u->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(NetworkAndSpawnTest, SpawnersReleaseOnTheirRhythmFasterUnderRage) {
    auto* h = hut(0);
    frames(1);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 1) << "the first child at once";
    props(h)->applyRage(1, 0, 20, PlayerProperties::NO_TIMER);
    seconds(2.4);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 1);
    frames(2);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 2) << "3 s x 0.8: the first step after more than 2.4 s";
    // However strong the rage, at most one child per step.
    props(h)->applyRage(2, 0, 500, PlayerProperties::NO_TIMER);
    // By the sum above, a rage of 500 would push the wait below zero, making a child due at every
    // step; five frames may then add five to the two present.
    frames(5);
    EXPECT_LE(liveCount("SmallSoldier(Clone)"), 2 + 5);
}

TEST_F(NetworkAndSpawnTest, TheOpponentsSpawnerRunsHereThreeSecondsAfterItLeft) {
    LoadingScene::IS_OFFLINE_MODE = false;
    GloalConstants::isOpponentConnected = false;
    auto* h = hut(0, true);  // not this client's
    // Taken from the spawner's own clock, so the three seconds count from this moment.
    GloalConstants::initialTimeCapturedOnPlayerLeftRoom = EnemySpwaner::GetCurrentTime();
    frames(1);
    seconds(2.9);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 0);
    // About 6.1 s after the departure there has been room for the three-second wait and a full 3 s
    // rhythm, hence at least one child.
    seconds(3.2);
    ASSERT_GE(liveCount("SmallSoldier(Clone)"), 1);
    auto* child = engine::GameObject::find("SmallSoldier(Clone)");
    const auto& data = child->getComponent<engine::room::NetworkView>()->view()->instantiationData();
    // Must stop the test on a wrong size, since the fourth entry is read next.
    ASSERT_EQ(data.size(), 4u);
    EXPECT_TRUE(data[3].is(engine::Value::Kind::Bool) && data[3].asBool());
    // No other player is listed here: the hand-over is skipped with a line, nothing breaks.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](auto& l) { return l.find("no other player in the room") != std::string::npos; }));
    (void)h;
}

TEST_F(NetworkAndSpawnTest, ADecayingTowerLosesItsHealthOverItsLife) {
    auto* t = deploy("TestCrownTower", 0);
    // 300 health over a life of 30 s is 10 a second, so 290 is left after one; the tolerance takes
    // in the extra first frame.
    props(t)->health = props(t)->maxHealth = 300;
    t->towerProperties.enableAutoLifeReduction = true;
    t->towerProperties.lifeSpwan = 30;
    frames(1);
    seconds(1);
    EXPECT_NEAR(props(t)->health, 290, 0.3f);
    seconds(29);
    EXPECT_EQ(liveCount("TestCrownTower(Clone)"), 0);
}

}  // namespace
