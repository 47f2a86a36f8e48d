// The crown tower and the castle in the lane sandbox: search and aim, start-up by mode and side,
// the hit response, their state writes, and one tower's destruction.
#include <cmath>

#include "LaneSandbox.h"
#include "battle/MenuChallenges.h"
#include "core/GloalConstants.h"
#include "platform/anim/AnimController.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "ranged/CastleTower.h"
#include "ranged/TowerArcher.h"
#include "ranged/TowerCannon.h"
#include "ranged/TowerCannonOpponentOffline.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Drives the crown tower and the castle through the sandbox's clock and reads the results from the
// scene: aim, muzzle, arrow velocity, skin, animator state and the objects left behind. Most tests
// build a tower with ready or crownTower, place a target or set a hit point, step some frames and
// compare. The mode flags are static and shared, so tests that depend on them set them before the
// tower is built. Where a test loops over several towers in the same place, it destroys them and
// runs one frame before the next round.
class TowerTest : public LaneSandbox {
protected:
    // Defaults to the player's side at x -8. The tests that want the computer's tower pass true
    // and usually a positive x.
    TowerArcher* crownTower(float x = -8, bool computer = false) {
        return ready<TowerArcher>("StaticArrowPlacableTower", x, computer, TOWER_Y);
    }
    // Steps until the tower has picked a target (or a second has passed).
    static bool waitForTarget(EnemyMovement* t) {
        // A frame lasts 0.02 s, so 50 of them make the second. The result is false when the time
        // ran out, which callers turn into a fatal failure before they read hitPoint.
        for (int i = 0; i < 50 && !t->isAttacking; ++i) frames(1);
        return t->isAttacking;
    }
    // Compares each axis separately with a tolerance of 0.0001, and z plays no part.
    static bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }
};

// Follows one shot from the search to the arrow: the chosen point, the muzzle it leaves from, its
// velocity and the height of the arm bone.
TEST_F(TowerTest, CrownTowerSearchAndAim) {
    struct Case {
        const char* name;
        Vec2 centre, size;
        Vec3 aim;        // where the tower aims
        bool air;        // upper muzzle at 1.5, else lower muzzle at 2.2
        float boneStart, boneEnd;
    };
    // The flyer's aim is its corner: centre (-4, 3) with half a size of 0.3 gives (-4.3, 3.3). The
    // ground rows aim at the centre itself. The third row pins the border, as a centre at exactly
    // y 0 still counts as ground. The bone range rises from 3.5 to 4.5 for air and falls from 2.8
    // to 1.5 for ground.
    const Case cases[] = {
        {"air target in the aerial box: its top-left corner", {-4, 3}, {0.6f, 0.6f}, {-4.3f, 3.3f, 0}, true, 3.5f, 4.5f},
        {"ground target on the sight ray: its centre", {-4, -0.3f}, {0.6f, 2.8f}, {-4, -0.3f, 0}, false, 2.8f, 1.5f},
        {"a centre at y 0 is a ground shot", {-5, 0}, {0.6f, 2.4f}, {-5, 0, 0}, false, 2.8f, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TowerArcher* tower = crownTower();
        engine::GameObject* foe = target(c.centre, c.size);
        ASSERT_TRUE(waitForTarget(tower));
        EXPECT_TRUE(near(tower->hitPoint.xy(), c.aim.xy()));
        // Arrows from earlier rows are not removed by this loop, so only the difference in the
        // count proves the shot.
        int before = made("WeaponArrowTower");
        fireAt(tower, tower->hitPoint);
        ASSERT_EQ(made("WeaponArrowTower"), before + 1);
        engine::GameObject* arrow = newest("WeaponArrowTower");
        Vec3 muzzle = at(c.air ? tower->weaponSpwanerAir : tower->weaponSpwaner);
        EXPECT_TRUE(near(at(arrow).xy(), muzzle.xy()));
        // The expected velocity comes from the same function the weapons use, fed with this row's
        // muzzle and aim. It returns an optional, which has to be checked before it is read.
        auto v = ProjectileWeapon::launchVelocity(muzzle, c.aim, c.air ? 1.5f : TowerArcher::GROUND_SPEED_FACTOR);
        ASSERT_TRUE(v.has_value());
        EXPECT_TRUE(near(velocityOf(arrow), *v));
        EXPECT_TRUE(near(at(tower->tmpObj).xy(), c.aim.xy()));
        // The bone's height depends on the distance to the aim, shortened by a fixed offset and
        // set against the tower's sight.
        float d = Vec3::distance(at(tower->gameObject()), c.aim) - TowerArcher::BONE_DISTANCE_OFFSET;
        EXPECT_FLOAT_EQ(tower->armBone()->localPosition.y,
                        EnemyMovement::GetAnagleEnemy(c.boneStart, c.boneEnd, tower->attacksight, d));
        engine::destroy(tower->gameObject());
        engine::destroy(foe);
        frames(1);
    }
}

// Both modes get the same scene: the tower at -8, an untagged collider at -5 and a real target
// behind it at -3. The mode alone decides whether the nearer collider blocks the search or becomes
// the target.
TEST_F(TowerTest, AnUntaggedColliderHidesWhatIsBehindItOfflineButIsTheTargetOnline) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "offline");
        LoadingScene::IS_OFFLINE_MODE = !online;
        TowerArcher* tower = crownTower();
        engine::GameObject* scenery = target({-5, 0.5f}, {0.4f, 2}, 9, "Untagged");
        engine::GameObject* foe = target({-3, 0.5f}, {0.4f, 2});
        // A fixed 0.6 s instead of waitForTarget, since the offline round expects that no target
        // is ever picked.
        frames(30);
        EXPECT_EQ(tower->isAttacking, online);
        // The value -5 shows that the hit is the untagged collider and not the target at -3.
        if (online) { EXPECT_FLOAT_EQ(tower->hitPoint.x, -5); }
        for (auto* g : {tower->gameObject(), scenery, foe}) engine::destroy(g);
        frames(1);
    }
}

// No target is placed. The hit point is written by hand, so the choice of attack is tested apart
// from the search.
TEST_F(TowerTest, CastleChoosesItsAttackAndMuzzleByTheTarget) {
    struct Case {
        Vec3 hit;
        int state;
    };
    auto* castle = ready<TowerCannon>("StaticBomberPlacableTower", 0);
    const Case cases[] = {{{4, 0.6f, 0}, CastleTower::ATTACK_AIR},
                          {{2, 0.5f, 0}, CastleTower::ATTACK_CLOSE},
                          {{3, 0, 0}, 3}};
    // One castle serves all rows, so each row has to overwrite both the hit point and the state
    // that the previous one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        castle->hitPoint = c.hit;
        ASSERT_EQ(castle->attackStateNow(), c.state);
        castle->setState(c.state, false);
        int before = made("WeaponCannonTower");
        fireAt(castle, c.hit);
        ASSERT_EQ(made("WeaponCannonTower"), before + 1);
        // The air attack fires from the top muzzle, the close attack from the lower one, and state
        // 3 from the ordinary weaponSpwaner.
        const engine::Ref<engine::GameObject>& muzzle = c.state == CastleTower::ATTACK_AIR     ? castle->weponSpownerTop
                                                        : c.state == CastleTower::ATTACK_CLOSE ? castle->weponSpownerDown
                                                                                               : castle->weaponSpwaner;
        EXPECT_TRUE(near(at(newest("WeaponCannonTower")).xy(), at(muzzle).xy()));
        // The castle has one fire effect for three muzzles, so it has to be moved to the muzzle in
        // use before it plays.
        EXPECT_TRUE(near(at(castle->particleSystemFire->gameObject()).xy(), at(muzzle).xy()));
        EXPECT_TRUE(castle->particleSystemFire->isPlaying());
    }
}

TEST_F(TowerTest, CastleFindsAFlyerAndTurnsToItsAirAttack) {
    auto* castle = ready<TowerCannon>("StaticBomberPlacableTower", -10, false, TOWER_Y);
    target({-6, 3}, {0.6f, 0.6f});
    ASSERT_TRUE(waitForTarget(castle));
    // The crown tower would aim at the corner (-6.3, 3.3) of this same target.
    EXPECT_TRUE(near(castle->hitPoint.xy(), {-6, 3}));  // the centre, not the corner
    // Gives the castle time to write its new state and the animator time to change to the matching
    // clip.
    seconds(0.35);
    EXPECT_EQ(castle->currentState, CastleTower::ATTACK_AIR);
    EXPECT_EQ(anim(castle)->currentClip(), "attack_air");
}

// Health is settled while the tower starts up, so the mode and the level are set before ready
// builds anything.
TEST_F(TowerTest, CampaignLevelHealthForEveryTowerAndTemplateHealthInABotMatch) {
    for (bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "bot match" : "campaign level 0");
        GloalConstants::isOpponentBoatMode = bot;
        MenuChallenges::levelCurrentSelected = 0;
        for (bool computer : {false, true}) {
            auto* tower = ready<TowerArcher>("StaticArrowPlacableTower", computer ? 8 : -8, computer, TOWER_Y);
            // The computer's castle comes from a template of its own, yet both sides have to end
            // up with the same health. The towers of the first round stay in the scene, which does
            // no harm because the checks go through the new pointers.
            auto* castle =
                ready<TowerCannon>(computer ? "StaticCastelOpponentOfflineTower" : "StaticBomberPlacableTower",
                                   computer ? 11 : -11, computer, TOWER_Y);
            EXPECT_EQ(props(tower)->health, bot ? 2400 : 200);
            EXPECT_EQ(props(tower)->maxHealth, bot ? 2400 : 200);
            EXPECT_EQ(props(castle)->health, bot ? 3600 : 500);
        }
    }
}

TEST_F(TowerTest, SkinsByModeAndSide) {
    struct Case {
        const char* name;
        bool offline, mine, computer;
        const char* templ;
        std::string skin;
        // True for the castles that leave their skin alone and log that they did. The computer's
        // crown tower is red as well, but without that message.
        bool logsNotSet;
    };
    const Case cases[] = {
        {"online own castle", false, true, false, "StaticBomberPlacableTower", "Blue", false},
        {"online opponent's castle", false, false, false, "StaticBomberPlacableTower", "Red", false},
        {"offline computer castle keeps its template skin", true, true, true, "StaticCastelOpponentOfflineTower", "Red", true},
        // The bot match's castle template is dressed red: the computer's castle keeps that skin.
        {"offline computer castle of the bot template", true, true, true, "StaticBomberPlacableTower", "Red", true},
        {"offline player castle", true, true, false, "StaticBomberPlacableTower", "Blue", false},
        {"online opponent's crown tower", false, false, false, "StaticArrowPlacableTower", "Red", false},
        {"offline computer crown tower", true, true, true, "StaticArrowPlacableTower", "Red", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingScene::IS_OFFLINE_MODE = c.offline;
        GloalConstants::isOpponentConnected = !c.offline;
        PhotonSuperclass::isMine = c.mine;
        // Drops the messages of the previous row; otherwise its "not set skin" line would still be
        // found here.
        lines.clear();
        EnemyMovement* t = ready<EnemyMovement>(c.templ, 0, c.computer, TOWER_Y);
        EXPECT_EQ(skel(t)->skin(), c.skin);
        EXPECT_EQ(logged("============= not set skin"), c.logsNotSet);
        engine::destroy(t->gameObject());
        frames(1);
    }
}

TEST_F(TowerTest, TheCastleWithoutSkinsNeverSetsOne) {
    auto text = engine::Assets::readText("templates/StaticCastelOpponentOfflineTower.json");
    ASSERT_TRUE(text);
    std::string json = *text;
    // The 13 characters are the 11 of TowerCannon plus its two quotes. With the quotes in the
    // search, only the exact component name matches.
    json.replace(json.find("\"TowerCannon\""), 13, "\"TowerCannonOpponentOffline\"");
    LoadingScene::IS_OFFLINE_MODE = false;  // online, where a TowerCannon would wear "Blue"
    engine::GameObject* go = engine::Assets::instantiateJson(json, "castle-without-skins.json");
    ASSERT_NE(go, nullptr) << engine::Assets::lastError();
    frames(2);
    auto* castle = go->getComponent<TowerCannonOpponentOffline>();
    ASSERT_NE(castle, nullptr);
    // A lookup by a base class finds derived components too, so null here shows that this castle
    // is not a kind of TowerCannon and does not inherit its skin choice.
    EXPECT_EQ(go->getComponent<TowerCannon>(), nullptr);
    EXPECT_EQ(skel(castle)->skin(), "Red");
    // The message is absent as well, so the red skin is simply the template's and no skin choice
    // was made at all.
    EXPECT_FALSE(logged("============= not set skin"));
}

// The hits fall at 0, 0.2, 0.5 and 1.1 s. Only the first and the last may raise dust, because the
// two between come while the first puff still shows.
TEST_F(TowerTest, HitsPuffDustAndShakeOncePerSecondAndNeverTintRed) {
    auto* tower = crownTower(0, true);
    PlayerProperties* p = props(tower);
    engine::GameObject* dust = tower->dustEffect.get();
    int puffs = 0;
    bool was = false;
    // Steps n frames and counts a puff when the dust goes from inactive to active, so a puff that
    // lasts many frames counts once. The colour is checked in every frame, since a tint could come
    // and go between two later checks.
    auto watch = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (dust->activeSelf() && !was) ++puffs;
            was = dust->activeSelf();
            EXPECT_NE(skel(tower)->color(), UtilSingleton::DEFAULT_RED_LIGHT_COLOR);
        }
    };
    const engine::Color white = engine::Color::white();
    // Health takes the new value, not the damage, so a hit of 10 is written as the current health
    // minus 10.
    p->Health(p->health - 10);
    // No frame has passed yet: the shake starts within the Health call itself.
    EXPECT_TRUE(engine::Tweens::isTweening(tower->gameObject()));
    watch(10);  // 0.2 s: the shake is over, the dust stays
    EXPECT_FALSE(engine::Tweens::isTweening(tower->gameObject()));
    p->Health(p->health - 10);
    watch(15);
    p->Health(p->health - 10);
    EXPECT_FALSE(engine::Tweens::isTweening(tower->gameObject()));  // no second shake while the dust shows
    watch(25);                                                     // 1.0 s after the first hit
    EXPECT_EQ(puffs, 1);
    EXPECT_EQ(skel(tower)->color(), white);
    watch(5);  // 1.1 s
    p->Health(p->health - 10);
    watch(2);
    EXPECT_EQ(puffs, 2);
    // A stunned tower still shakes.
    seconds(1.1);
    p->applyStun(2);
    p->Health(p->health - 10);
    frames(2);  // a stunned unit's flash waits a frame first
    EXPECT_TRUE(engine::Tweens::isTweening(tower->gameObject()));
    EXPECT_TRUE(dust->activeSelf());
}

TEST_F(TowerTest, StateWritesOfTheTwoTowers) {
    auto* tower = crownTower();
    auto* castle = ready<TowerCannon>("StaticBomberPlacableTower", -11, false, TOWER_Y);
    for (EnemyMovement* t : {static_cast<EnemyMovement*>(tower), static_cast<EnemyMovement*>(castle)}) {
        // Keeps the attack logic from writing states of its own between the calls below.
        t->towerProperties.enableAttackBehaviour = false;
        t->setState(3, false);
        anim(t)->setInteger("state", 0);  // something else wrote the parameter meanwhile
        t->setState(3, false);
    }
    EXPECT_EQ(anim(tower)->getInteger("state"), 0);   // an unchanged state is not written again
    EXPECT_EQ(anim(castle)->getInteger("state"), 3);  // the castle writes every time
    tower->setState(-1, true);
    EXPECT_EQ(tower->currentState, -1);
    // The state -1 is remembered in currentState but does not reach the animator, whose parameter
    // keeps the 0 written above.
    EXPECT_EQ(anim(tower)->getInteger("state"), 0);
}

// The marker starts hidden on all three towers, and the same call is made on each, so the
// difference in the result comes from the side alone.
TEST_F(TowerTest, TheTutorialMarkerShowsOnlyOnTheComputersTowers) {
    GloalConstants::IS_FTUE_ON = true;
    auto* own = crownTower(-8);
    auto* theirs = crownTower(8, true);
    auto* theirCastle = ready<TowerCannon>("StaticCastelOpponentOfflineTower", 11, true, TOWER_Y);
    for (TowerBase* t : {static_cast<TowerBase*>(own), static_cast<TowerBase*>(theirs), static_cast<TowerBase*>(theirCastle)}) {
        EXPECT_FALSE(t->objDistroy->activeSelf());
        t->SetDistroyActive();
    }
    EXPECT_FALSE(own->objDistroy->activeSelf());
    EXPECT_TRUE(theirs->objDistroy->activeSelf());
    EXPECT_TRUE(theirCastle->objDistroy->activeSelf());
    // Checked on the player's own tower: the text is in place even where the marker stays hidden.
    EXPECT_EQ(own->txtDestroyEnemyTowers->text, "Destroy Enemy Towers!");
}

TEST_F(TowerTest, TheComputersCrownTowerFallsToAnArchersShotsAndGivesOneCrown) {
    auto* tower = crownTower(6, true);
    tower->towerProperties.enableAttackBehaviour = false;
    // Written straight to the field, past Health(), so that lowering it does not count as a hit.
    props(tower)->health = 3;  // three arrows
    auto* archer = ready<EnemyMovement>("ArcherAllie", -2);
    engine::Ref<engine::GameObject> towerObject = tower->gameObject();
    bool stopped = false;
    // At most 30 s of game time, and the loop ends early once the tower is gone. The flag keeps
    // its value because the archer may stop attacking after the tower falls.
    for (int i = 0; i < 1500 && towerObject; ++i) {
        frames(1);
        if (archer->isAttacking) stopped = true;
    }
    EXPECT_TRUE(stopped);  // it walked up, stopped at sight and shot
    EXPECT_FALSE(towerObject);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 1);
    EXPECT_EQ(made("BlastEffecDieTowerArcher"), 1);
    // The tower stands at 6, so x below 2 means the archer stayed more than 4 away and won by
    // shooting.
    EXPECT_LT(at(archer->gameObject()).x, 6 - 4);
}

TEST_F(TowerTest, TwoDeathBlowsInOneStepDestroyOnceAndSetOneCrown) {
    auto* tower = crownTower(6, true);
    engine::Ref<engine::GameObject> go = tower->gameObject();
    props(tower)->Health(0);
    props(tower)->Health(0);  // a blast that meets the tower twice in the same step
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 1);
    // Destruction is only requested at this point. The object lives until the next frame, which is
    // why the second call could still reach it and why the tower pointer may still be read here,
    // but not after frames(1).
    EXPECT_TRUE(tower->destroyRequested());
    frames(1);
    EXPECT_FALSE(go);
    // The death effect of a crown tower runs on every call, as the unit base has it.
    EXPECT_EQ(made("BlastEffecDieTowerArcher"), 2);
}

}  // namespace
