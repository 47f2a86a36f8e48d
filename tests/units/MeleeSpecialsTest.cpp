// The melee specials and the rifleman: the juggernaut's box, the giant's tutorial hold, the knight's
// two attacks and tutorial health, the rage man's bottle, footsteps and the rifleman's aim.
#include "UnitFixture.h"
#include "units/Gaint.h"
#include "units/Juggernot.h"
#include "units/PekaIronRobo.h"
#include "units/RageMan.h"
#include "units/RifileMan.h"
#include "units/SordManKinght.h"

namespace {

// Deploys one unit, or a small group, onto the test lane, steps the clock and compares what the
// unit shows: skin, animator state, box size, position, health, sounds and live objects. The first
// step comes before the first reading, and after it most behaviour is driven by direct calls such
// as setState, Feet_Sound or AttackImpl rather than by a whole fight. Tutorial flags are global
// state, so a test sets them before it deploys the units that should start under them.
class MeleeSpecialsTest : public UnitTest {};

TEST_F(MeleeSpecialsTest, SkinsAndStartStatesBySide) {
    struct Case {
        const char* templ;
        const char* local;
        const char* other;
        int startState;
    };
    const Case cases[] = {
        {"Gaint", "blue", "red", 1},         {"SordManKinght", "blue", "red", 0}, {"MiniPika", "Blue Peka", "Red Peka", 0},
        {"PekaIronRobo", "blue", "red", 1},  {"Juggernot", "blue", "red", 0},     {"RageMan", "Blue", "Red", 0},
        {"RifileMan", "Blue", "Red", 0},
    };
    // Stepping by 3 before each deployment keeps the pairs apart: the first two units stand at -17
    // and -14, the last two at 19 and 22.
    float x = -20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        auto* mine = deploy(c.templ, x += 3, spawnNow());
        auto* theirs = deploy(c.templ, x += 3, spawnNow(), true);
        frames(1);
        EXPECT_EQ(skel(mine)->skin(), c.local);
        EXPECT_EQ(skel(theirs)->skin(), c.other);
        EXPECT_EQ(anim(mine)->getInteger("state"), c.startState);
    }
}

TEST_F(MeleeSpecialsTest, TheJuggernautSearchesWithHalfItsBoxAndStrikesWithAllOfIt) {
    auto* jug = deploy<Juggernot>("Juggernot", 0);
    frames(1);
    ASSERT_TRUE(jug->milliAttakedSize);
    float full = jug->milliAttakedSize->x;
    EXPECT_FLOAT_EQ(jug->milliBoxColliderSize.x, full / 2);
    // A target inside the full box but outside the half box: the juggernaut walks on.
    auto* target = deploy("SmallSoldier", 1.5f, {}, true);
    // With the target pinned, the gap can close only if the juggernaut itself walks.
    target->towerProperties.stopMovement = true;
    frames(2);
    EXPECT_GT(jug->transform().position().x, 0);
    EXPECT_FALSE(jug->isAttacking);
    // No frame runs between setState and the reading, so the box has to change with the state
    // itself: full width in state 3, half again in state 1.
    jug->setState(3, false);
    EXPECT_FLOAT_EQ(jug->milliBoxColliderSize.x, full);
    jug->setState(1, false);
    EXPECT_FLOAT_EQ(jug->milliBoxColliderSize.x, full / 2);
}

TEST_F(MeleeSpecialsTest, TheGiantStandsStillInTheTutorialUntilStepTen) {
    GloalConstants::IS_FTUE_ON = true;
    MenuFTUEIngame::STEP_COUNTER = 5;
    auto* giant = deploy<Gaint>("Gaint", 0);
    seconds(1);
    EXPECT_EQ(anim(giant)->getInteger("state"), 0) << "idle in the tutorial";
    EXPECT_EQ(giant->transform().position().x, 0);
    // The giant is already on the lane when the counter changes, so the hold has to be looked up
    // again while it lives, not just once at its start.
    MenuFTUEIngame::STEP_COUNTER = 10;
    seconds(0.5);
    EXPECT_GT(giant->transform().position().x, 0);
}

TEST_F(MeleeSpecialsTest, TheKnightPicksEitherAttackAboutEquallyAndIsToughInTheTutorial) {
    auto* knight = deploy<SordManKinght>("SordManKinght", 0);
    frames(1);
    int threes = 0, fives = 0;
    for (int i = 0; i < 2000; ++i) (knight->getAttackState() == 3 ? threes : fives)++;
    EXPECT_EQ(threes + fives, 2000);
    // A fair choice gives 1000 threes with a standard deviation of about 22, so 120 leaves more
    // than five deviations of room.
    EXPECT_NEAR(threes, 1000, 120);
    // Set before the next two knights exist, so both start in the tutorial; only the computer's
    // one gets 200 health.
    GloalConstants::IS_FTUE_ON = true;
    auto* theirs = deploy("SordManKinght", 5, {}, true);
    auto* mine = deploy("SordManKinght", -5, {});
    frames(1);
    EXPECT_EQ(props(theirs)->health, 200);
    EXPECT_EQ(props(theirs)->maxHealth, 200);
    EXPECT_NE(props(mine)->maxHealth, 200);
}

TEST_F(MeleeSpecialsTest, FootstepsOfTheHeavyKinds) {
    auto* robot = deploy<PekaIronRobo>("PekaIronRobo", 0);
    frames(1);
    // Cleared after the first frame, so sounds made while deploying do not enter the counts.
    engine::Audio::clearPlayed();
    // The robot's four steps must split exactly two and two, as strict alternation gives; the
    // giant below is only held to a rough half.
    for (int i = 0; i < 4; ++i) robot->Feet_Sound();
    EXPECT_EQ(plays(SOUND::IRON_ROBO_FOOT_STEP_2), 2);
    EXPECT_EQ(plays(SOUND::IRON_ROBO_FOOT_STEP_1), 2);
    auto* giant = deploy<Gaint>("Gaint", 5);
    frames(1);
    for (int i = 0; i < 400; ++i) giant->Feet_Sound();
    // Of 400 even random picks 200 are expected, with a standard deviation of 10, so 40 is four
    // deviations.
    EXPECT_NEAR(plays(SOUND::GAINT_FOOT_STEP_1), 200, 40);
    EXPECT_NEAR(plays(SOUND::GAINT_FOOT_STEP_2), 200, 40);
}

TEST_F(MeleeSpecialsTest, TheRageManDropsOneBottleHoweverOftenItDiesInAFrame) {
    auto* rage = deploy<RageMan>("RageMan", 0, {}, true);
    frames(1);
    props(rage)->Health(0);
    // Three reports of zero health arrive by two routes with no frame between them, so a single
    // bottle means the later ones find the release already done.
    rage->reduceHealthRPC(0);
    props(rage)->Health(0);
    EXPECT_TRUE(rage->released());
    frames(1);
    EXPECT_EQ(liveCount("WeaponDropRageBottel(Clone)"), 1);
    frames(2);
    EXPECT_EQ(liveCount("RageMan(Clone)"), 0);
}

TEST_F(MeleeSpecialsTest, TheRageManPaysThirtyForASwingOnlyWhereItsHealthIsDecided) {
    auto* rage = deploy<RageMan>("RageMan", 0);
    frames(1);
    // Read after the first frame, so that the difference below measures the swing alone.
    float h = props(rage)->health;
    rage->TMPSelfDamage();
    EXPECT_FLOAT_EQ(props(rage)->health, h - 30);
}

TEST_F(MeleeSpecialsTest, TheRiflemanAimsByHeightAndPicksItsMuzzle) {
    auto* rifle = deploy<RifileMan>("RifileMan", 0);
    frames(1);
    ASSERT_NE(rifle->armBone, nullptr);
    ASSERT_NE(rifle->gunPoint, nullptr);
    rifle->SetArrowPosition({3, 0.2f, 0});
    EXPECT_FLOAT_EQ(rifle->aimBoneY(), 1.5f);
    rifle->SetArrowPosition({20, 0.2f, 0});
    EXPECT_FLOAT_EQ(rifle->aimBoneY(), 1.5f) << "whatever the distance";
    rifle->SetArrowPosition({3, 2, 0});
    // Measured with no frame after the aim call, so the rifleman has not moved since. From the
    // origin, d would be the root of 13, about 3.61, and the last argument below about 1.61.
    float d = engine::Vec3::distance(rifle->transform().position(), {3, 2, 0});
    EXPECT_FLOAT_EQ(rifle->aimBoneY(), EnemyMovement::GetAnagleEnemy(1.5f, 4.5f, rifle->attacksight, d - 2) + 2);

    auto* ground = rifle->gameObject()->findChild("MuzzleParticles")->getComponent<engine::ParticleEffect>();
    auto* air = rifle->gameObject()->findChild("MuzzleAirParticles")->getComponent<engine::ParticleEffect>();
    rifle->hitPoint = {3, 0.5f, 0};
    rifle->checkAttackImplDuplicacy = true;
    rifle->AttackImpl();
    EXPECT_TRUE(ground->isPlaying());
    EXPECT_FALSE(air->isPlaying());
    // Stopped by hand, so that the ground check after the second shot cannot see the first shot's
    // effect still playing.
    ground->stop();
    rifle->hitPoint = {3, 3, 0};
    // Armed anew for the second shot, whose hit point at height 3 calls for the air muzzle where
    // 0.5 took the ground one.
    rifle->checkAttackImplDuplicacy = true;
    rifle->AttackImpl();
    EXPECT_TRUE(air->isPlaying());
    EXPECT_FALSE(ground->isPlaying());
    frames(1);
    EXPECT_EQ(liveCount("archerarrowweapon(Clone)"), 2);
}

TEST_F(MeleeSpecialsTest, TheRiflemanDropsAnAimThatIsNoNumber) {
    auto* rifle = deploy<RifileMan>("RifileMan", 0);
    frames(1);
    // Gives the bone a known height of 1.5, which must survive the dropped call.
    rifle->SetArrowPosition({1, 0.2f, 0});
    std::string why;
    float nan = std::nanf("");
    // The call itself succeeds, because name and argument type fit; it is the receiver that drops
    // the value and logs it.
    EXPECT_TRUE(rifle->rpcTable().call("callBoneAnimation", {engine::Value(engine::Vec3{nan, 2, 0})}, {}, &why)) << why;
    EXPECT_FLOAT_EQ(rifle->aimBoneY(), 1.5f);
    EXPECT_EQ(countStartingWith("RifileMan(Clone): callBoneAnimation with an aim off the lane dropped"), 1);
}

}  // namespace
