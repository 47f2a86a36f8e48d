// The golems and the bomb giant: self-damage where it is decided, the split run once, the small
// golem's blast rule, and the giant's bomb and late removal.
#include <cmath>

#include "UnitFixture.h"
#include "units/BombGiant.h"
#include "units/GolemStoneManBig.h"
#include "units/GolemStoneManSmall.h"

namespace {

class GolemsTest : public UnitTest {
protected:
    // Online with the opponent there, on a copy this client does not own.
    static void asReplica() {
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isOpponentConnected = true;
        PhotonSuperclass::isOffline = true;  // ownership from isMine, without a room
        PhotonSuperclass::isMine = false;
    }
    void TearDown() override {
        PhotonSuperclass::isMine = true;
        UnitTest::TearDown();
    }
};

// Four swings cost 20 and 120; a copy whose health is decided elsewhere pays nothing.
TEST_F(GolemsTest, SelfDamageIsPaidOnlyWhereHealthIsDecided) {
    struct Case {
        const char* templ;
        bool replica;
        float lost;
    };
    for (Case c : {Case{"GolemStoneManBig", false, 20}, Case{"GolemStoneManSmall", false, 120},
                   Case{"GolemStoneManBig", true, 0}, Case{"GolemStoneManSmall", true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.templ << (c.replica ? " replica" : ""));
        auto* golem = deploy<StoneGolem>(c.templ, 0, {}, c.replica);
        frames(1);
        if (c.replica) asReplica();
        props(golem)->health = props(golem)->maxHealth = 1000;
        for (int i = 0; i < 4; ++i) golem->TMPSelfDamage();
        EXPECT_FLOAT_EQ(1000 - props(golem)->health, c.lost);
        resetBattleFlags();
        PhotonSuperclass::isMine = true;
        engine::destroy(golem->gameObject());
        frames(1);
    }
}

// The relay's end event of each swing takes the price: a golem fighting a foe that never hits back
// loses a multiple of 5.
TEST_F(GolemsTest, EachSwingsEndEventCostsTheBigGolemFive) {
    auto* golem = deploy<GolemStoneManBig>("GolemStoneManBig", 0, spawnNow(0.1f));
    auto* foe = deploy("SmallSoldier", 1, {}, true);
    foe->towerProperties.stopMovement = true;
    foe->towerProperties.enableAttackBehaviour = false;
    frames(1);
    props(foe)->health = props(foe)->maxHealth = 100000;
    float max = props(golem)->maxHealth;
    seconds(4);
    float lost = max - props(golem)->health;
    EXPECT_GT(lost, 0);
    EXPECT_FLOAT_EQ(std::fmod(lost, GolemStoneManBig::SELF_DAMAGE), 0);
    EXPECT_LT(props(foe)->health, props(foe)->maxHealth);
}

// A big golem killed by its own swing reaches the split by three paths in one frame; it splits once:
// two blasts, then a small golem at each point with its level.
TEST_F(GolemsTest, ABigGolemKilledByItsOwnSwingSplitsOnce) {
    auto* golem = deploy<GolemStoneManBig>("GolemStoneManBig", 0, spawnNow(0.1f));
    seconds(0.3);
    golem->levelUpgrade = 4;
    props(golem)->health = 3;
    golem->TMPSelfDamage();
    frames(1);
    EXPECT_EQ(liveCount("BlastGolemStoneMan(Clone)"), 2);
    EXPECT_EQ(liveCount("GolemStoneManSmall(Clone)"), 0);
    seconds(0.25);
    EXPECT_EQ(liveCount("GolemStoneManBig(Clone)"), 0);
    int small = 0;
    for (auto* g : engine::GameObject::all())
        if (auto* s = g->getComponent<GolemStoneManSmall>(); s && !g->isDestroying()) {
            ++small;
            EXPECT_EQ(UnitSpawnData::read(s->gameObject()->getComponent<engine::room::NetworkView>()->view()->instantiationData()).level, 4);
        }
    EXPECT_EQ(small, 2);
}

// The small golem stands still for half a second after its wait, then walks.
TEST_F(GolemsTest, TheSmallGolemHoldsForHalfASecond) {
    auto* golem = deploy<GolemStoneManSmall>("GolemStoneManSmall", 0, spawnNow(0.1f));
    float x = golem->transform().position().x;
    seconds(0.45);
    EXPECT_FLOAT_EQ(golem->transform().position().x, x);
    seconds(0.6);
    EXPECT_GT(golem->transform().position().x, x);
}

// Killed by its own swing it leaves its blast; killed by another's hit, none.
TEST_F(GolemsTest, TheSmallGolemsBlastOnlyForASelfKill) {
    for (bool self : {true, false}) {
        SCOPED_TRACE(self ? "self" : "other");
        auto* golem = deploy<GolemStoneManSmall>("GolemStoneManSmall", 0, spawnNow(0.1f));
        seconds(0.2);
        if (self) {
            props(golem)->health = 10;
            golem->TMPSelfDamage();
        } else {
            props(golem)->Health(0);
        }
        frames(1);
        EXPECT_EQ(liveCount("BlastGolemStoneManSmall(Clone)"), self ? 1 : 0);
        EXPECT_EQ(liveCount("GolemStoneManSmall(Clone)"), 0);
        seconds(2);
    }
}

// The bomb is dropped once, at its point; the body vanishes at once and the object goes 3 s later.
TEST_F(GolemsTest, TheBombGiantDropsOneBombAndGoesThreeSecondsLater) {
    auto* giant = deploy<BombGiant>("BombGiant", 0, spawnNow(0.1f));
    seconds(0.3);
    engine::Vec3 point = giant->spawnBombpossition->transform().position();
    props(giant)->Health(0);
    props(giant)->Health(0);
    frames(1);
    ASSERT_EQ(liveCount("WeaponBombGaint(Clone)"), 1);
    for (auto* g : engine::GameObject::all())
        if (g->name == "WeaponBombGaint(Clone)") { EXPECT_NEAR(g->transform().position().x, point.x, 0.05f); }
    EXPECT_FALSE(giant->animator->gameObject()->activeSelf());
    seconds(2.8);
    EXPECT_EQ(liveCount("BombGiant(Clone)"), 1);
    seconds(0.3);
    EXPECT_EQ(liveCount("BombGiant(Clone)"), 0);
}

}  // namespace
