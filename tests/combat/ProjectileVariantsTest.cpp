// The projectile kinds that fall, land or pass through differently, the giant's bomb, the missile
// and the arrow shower.
#include <gtest/gtest.h>

#include <string>

#include "combat/ArrowShowerScript.h"
#include "combat/BlastEffect.h"
#include "combat/BombGaintWeaponDrop.h"
#include "combat/FirePitAmount.h"
#include "combat/MissileMovement.h"
#include "combat/RangeWeaponMovement.h"
#include "combat/WeaponCatapult.h"
#include "combat/WeaponLongBowmanArcherArrowForDamage.h"
#include "combat/WeaponLongBowomanArrowManager.h"
#include "combat/WeaponLongBowomanOnlyArrow.h"
#include "net/NetworkObjects.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/combat/ProjectileFixture.h"
#include "units/EnemyMovement.h"

using engine::GameObject;

namespace {

// Counts the active copies of a template by the "(Clone)" suffix of their names. Objects marked
// for destruction stay in the list until a frame removes them, so they are left out here;
// otherwise a spent projectile or blast would still count.
int liveCopies(const std::string& templateName) {
    int n = 0;
    for (GameObject* g : GameObject::all())
        if (g->name == templateName + "(Clone)" && !g->isDestroying() && g->activeSelf()) ++n;
    return n;
}

// Returns the first copy not marked for destruction, or null. Unlike liveCopies it also accepts an
// inactive one.
GameObject* liveCopy(const std::string& templateName) {
    for (GameObject* g : GameObject::all())
        if (g->name == templateName + "(Clone)" && !g->isDestroying()) return g;
    return nullptr;
}

// Local is a battle on one device, Online has an opponent connected, and OpponentLeft is neither:
// not offline, yet nobody on the other side.
enum class Mode { Local, Online, OpponentLeft };

// Must follow resetMatch(), which puts all three of these flags back to their starting values.
void setMode(Mode m, bool runs) {
    LoadingScene::IS_OFFLINE_MODE = m == Mode::Local;
    GloalConstants::isOpponentConnected = m == Mode::Online;
    PhotonSuperclass::isMine = runs;
}

// Each row builds a thrower and one projectile, hands the projectile a single contact, and checks
// the victim's loss, the template left behind, its owner or side, and whether the projectile is
// marked for destruction. A second contact follows to show that the first one settled the matter.
TEST_F(ProjectileTest, VariantContactTable) {
    struct Row {
        const char* name;
        const char* weapon;
        Mode mode;
        bool runs;  // online: this client runs it; otherwise: the thrower is on the local side
        const char* tag;
        float victimY;
        bool external;     // the template's useExternalBlast, else only isBlastWithoutDamage
        bool hit;          // a direct, unscaled hit of its damage
        const char* left;  // the template it leaves, or none
        bool removed;
    };
    const char* none = nullptr;
    const Row rows[] = {
        {"bomber bomb on the ground", "WeaponBombBomberTower", Mode::Online, true, "platfrom", 0, true, false, "BlastBomberTower", true},
        {"bomber bomb without its own blast leaves none on the ground", "WeaponBombBomberTower", Mode::Online, true, "platfrom", 0, false, false, none, true},
        {"bomber bomb, the peer's copy waits", "WeaponBombBomberTower", Mode::Online, false, "platfrom", 0, true, false, none, false},
        {"bomber bomb of the departed opponent on us", "WeaponBombBomberTower", Mode::OpponentLeft, false, "hero", 0, true, false, "BlastBomberTower", true},
        {"bomber bomb in the campaign on an enemy", "WeaponBombBomberTower", Mode::Local, true, "enemy", 0, true, false, "BlastBomberTower", true},
        {"balloon bomb passes over an enemy below the lane", "WeaponBombSmallBomberBallon", Mode::Online, true, "enemy", -0.1f, true, false, none, false},
        {"balloon bomb blasts on an enemy at 0", "WeaponBombSmallBomberBallon", Mode::Online, true, "enemy", 0, true, false, "BlastSmallBomberBallon", true},
        {"balloon bomb without a blast strikes", "WeaponBombSmallBomberBallon", Mode::Online, true, "enemy", 0.5f, false, true, none, true},
        {"balloon bomb of the departed opponent never hits", "WeaponBombSmallBomberBallon", Mode::OpponentLeft, false, "hero", 0, true, false, none, false},
        {"balloon bomb in the campaign, below the lane", "WeaponBombSmallBomberBallon", Mode::Local, true, "enemy", -1, true, false, none, false},
        {"balloon bomb in the campaign on the ground", "WeaponBombSmallBomberBallon", Mode::Local, true, "platfrom", 0, true, false, "BlastSmallBomberBallon", true},
        {"fire-pit bottle in the campaign leaves its zone", "WeaponDropFirePitBottel", Mode::Local, false, "platfrom", 0, true, false, "FirePitSpell", true},
        {"fire-pit bottle ignores units", "WeaponDropFirePitBottel", Mode::Online, true, "enemy", 0, true, false, none, false},
        {"rage bottle online, own", "WeaponDropRageBottel", Mode::Online, true, "platfrom", 0, true, false, "RageSpell", true},
        {"rage bottle, the peer's copy rests on the ground", "WeaponDropRageBottel", Mode::Online, false, "platfrom", 0, true, false, none, false},
        {"rage bottle after the opponent left", "WeaponDropRageBottel", Mode::OpponentLeft, false, "platfrom", 0, true, false, "RageSpell", true},
        {"damage arrow strikes", "WeaponLongBowmanArcherArrowForDamage", Mode::Online, true, "enemy", 0, false, true, none, true},
        {"damage arrow in the campaign", "WeaponLongBowmanArcherArrowForDamage", Mode::Local, true, "enemy", 0, false, true, none, true},
        {"volley arrow flies through units", "WeaponLongBowomanOnlyArrow", Mode::Online, true, "enemy", 0, true, false, none, false},
        {"volley arrow on the ground", "WeaponLongBowomanOnlyArrow", Mode::Online, true, "platfrom", 0, true, false, "BlastEffectLongBowoman", true},
        {"volley arrow, the peer's copy", "WeaponLongBowomanOnlyArrow", Mode::Online, false, "platfrom", 0, true, false, none, false},
        {"volley arrow in the campaign", "WeaponLongBowomanOnlyArrow", Mode::Local, true, "platfrom", 0, true, false, "BlastEffectLongBowoman", true},
        {"catapult stone on the ground", "WeaponCatapult", Mode::Online, true, "platfrom", 0, true, false, "BlastCatapult", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Drops the objects of the row before, so that liveCopies starts from zero and counts only
        // this row's blasts.
        engine::Engine::reset();
        resetMatch();
        setMode(r.mode, r.runs);
        auto* unit = thrower<EnemyMovement>("Thrower", {0, 0}, r.runs);
        auto* owner = unit->getComponent<PlayerProperties>();
        // The rage is there to show up in a wrong result: a direct hit must take exactly the
        // projectile's damage, not 1.35 times it.
        owner->applyRage(7, 35, 0, PlayerProperties::NO_TIMER);
        // Placed at x = 50, far from the projectile at x = 0, so that physics makes no contact of
        // its own and the test delivers the only one by hand.
        PlayerProperties* victim = dummy("Victim", {50, r.victimY}, 9, 1000);
        // Overrides the tag that dummy() derives from the layer, since the rows choose it freely.
        victim->gameObject()->tag = r.tag;
        GameObject* floor = ground(-50);

        GameObject* go = NetworkObjects::Instantiate(r.weapon, {0, 1});
        ASSERT_NE(go, nullptr);
        auto* p = go->getComponent<RangeWeaponMovement>();
        p->SetOwnerProperties(owner);
        // Without gravity the projectile does not fall away during the frame that follows.
        go->getComponent<engine::Rigidbody2D>()->setGravityScale(0);
        frames(1);
        if (!r.external) {
            p->useExternalBlast = false;
            p->isBlastWithoutDamage = true;
        }
        // In the ground rows the floor's collider is the one touched, and clearing the pointer
        // also skips the health check.
        if (std::string(r.tag) == "platfrom") victim = nullptr;
        engine::Collider2D* touched = victim ? victim->getComponent<engine::BoxCollider2D>() : floor->getComponent<engine::BoxCollider2D>();
        p->onTriggerEnter2D(touched);
        if (victim) { EXPECT_FLOAT_EQ(1000 - victim->Health(), r.hit ? p->damage : 0); }
        const char* blasts[] = {"BlastBomberTower", "BlastSmallBomberBallon", "FirePitSpell", "RageSpell",
                                "BlastEffectLongBowoman", "BlastCatapult"};
        // Every blast template is counted, not only the expected one, so a blast of the wrong kind
        // fails as well. The null test comes first because a std::string cannot be built from a
        // null pointer.
        for (const char* b : blasts) EXPECT_EQ(liveCopies(b), r.left && std::string(r.left) == b ? 1 : 0) << b;
        if (r.left) {
            // The templates differ in what they carry: a blast must name the thrower as its owner,
            // while a fire pit must take over its side. Each check applies only where the
            // component exists.
            if (auto* blast = liveCopy(r.left)->getComponent<BlastEffect>()) { EXPECT_EQ(blast->ownersProperties.get(), owner); }
            if (auto* pit = liveCopy(r.left)->getComponent<FirePitAmount>()) {
                EXPECT_EQ(pit->isAllies_InOfflineMode, r.runs);  // the bottle's side
            }
        }
        // No frame has run since the contact, so a removed projectile is only marked and the
        // pointer can still be used for the second contact below.
        EXPECT_EQ(go->isDestroying(), r.removed);
        // The same step's other contact leaves nothing more.
        p->onTriggerEnter2D(floor->getComponent<engine::BoxCollider2D>());
        if (r.left && r.removed) { EXPECT_EQ(liveCopies(r.left), 1); }
    }
}

// The thrower sees 4 units far. Online a stone at 4.4 flies on and one at 4.6 is spent; in a
// campaign the test only fixes that it survives 4.4 and is spent at 6.6.
TEST_F(ProjectileTest, CatapultStonesExpireNearTheirThrowersSight) {
    for (Mode m : {Mode::Online, Mode::Local}) {
        engine::Engine::reset();
        resetMatch();
        setMode(m, true);
        auto* unit = thrower<EnemyMovement>("Catapult", {0, 0}, true);
        unit->attacksight = 4;
        GameObject* go = NetworkObjects::Instantiate("WeaponCatapult", {0, 1}, {0, 0, 30});
        auto* stone = go->getComponent<WeaponCatapult>();
        stone->SetOwnerProperties(unit->getComponent<PlayerProperties>());
        stone->isOld = true;
        // The stone was created turned by 30 degrees, and setAngle must leave that as it is.
        stone->setAngle(10);
        EXPECT_FLOAT_EQ(go->transform().eulerAngles().z, 30);  // never turned
        // The stone is placed by hand at each distance, so gravity must not move it or bring it
        // down.
        go->getComponent<engine::Rigidbody2D>()->setGravityScale(0);
        go->transform().setPosition({4.4f, 1, 0});
        frames(1);
        EXPECT_FALSE(go->isDestroying());
        go->transform().setPosition({m == Mode::Online ? 4.6f : 6.6f, 1, 0});
        frames(1);
        EXPECT_EQ(liveCopies("BlastCatapult"), 1);
        // Without a thrower a stone never expires by distance.
        GameObject* orphan = NetworkObjects::Instantiate("WeaponCatapult", {0, 1});
        // The same flag as on the first stone, so that the missing thrower is what keeps this one
        // alive at 15, far beyond both limits.
        orphan->getComponent<WeaponCatapult>()->isOld = true;
        orphan->getComponent<engine::Rigidbody2D>()->setGravityScale(0);
        orphan->transform().setPosition({15, 1, 0});
        frames(2);
        EXPECT_FALSE(orphan->isDestroying());
    }
}

TEST_F(ProjectileTest, GiantsBombLiesStillThenBlasts) {
    campaign();
    GameObject* floor = ground(-0.5f);
    auto* giant = thrower<EnemyMovement>("Giant", {0, 0}, true);
    // Held by Ref because the bomb is gone by the end of the test, and the last check reads
    // whether it is.
    engine::Ref<GameObject> go = NetworkObjects::Instantiate("WeaponBombGaint", {2, 3});
    auto* bomb = go->getComponent<BombGaintWeaponDrop>();
    bomb->SetOwnerProperties(giant->getComponent<PlayerProperties>());
    int steps = 0;
    // A body turned Static is the sign that the bomb has landed. The cap of 200 steps turns a bomb
    // that never lands into a failure instead of an endless loop.
    while (go->getComponent<engine::Rigidbody2D>()->bodyType() != engine::RigidbodyType2D::Static && steps < 200) {
        frames(1);
        ++steps;
    }
    ASSERT_LT(steps, 200) << "never landed";
    engine::Vec3 rest = go->transform().position();
    EXPECT_FALSE(go->getComponent<engine::BoxCollider2D>()->enabled());
    // Called by hand, as the bomb's own collider has been switched off on landing.
    bomb->onTriggerEnter2D(floor->getComponent<engine::BoxCollider2D>());  // a late contact lights nothing more
    frames(80);  // 1.6 s  // 1.68 s
    EXPECT_EQ(liveCopies("BlastBombGaint"), 0);
    EXPECT_EQ(go->transform().position(), rest);
    // The blast comes after more than 80 but no more than 90 frames from the landing, and until
    // then the bomb must not move. The late contact above may neither bring it forward nor add a
    // second blast.
    frames(10);
    EXPECT_EQ(liveCopies("BlastBombGaint"), 1);
    EXPECT_EQ(liveCopy("BlastBombGaint")->getComponent<BlastEffect>()->ownersProperties.get(),
              giant->getComponent<PlayerProperties>());
    EXPECT_FALSE(go);
}

TEST_F(ProjectileTest, MissileFromTheRightFliesTheMirroredCurveAndStrikesOnce) {
    GloalConstants::isOpponentConnected = true;
    PhotonSuperclass::isImAtLeft = false;  // this client's objects are the right side's
    GameObject* go = NetworkObjects::Instantiate("MissileSpell", {10, 2});
    auto* m = go->getComponent<MissileMovement>();
    frames(26);  // 0.5 s flown
    // movementTime has already moved on from the value the position was taken from, so one step is
    // subtracted before the curves are read.
    float t = m->movementTime - 0.02f;
    // From the right the X curve is subtracted from the starting x, while the Y curve is added as
    // usual.
    EXPECT_NEAR(go->transform().position().x, 10 - m->missileMovementX.Evaluate(t), 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 2 + m->missileMovementY.Evaluate(t), 1e-4f);
    EXPECT_EQ(m->directionToAttack.x, -1);

    // Impact at the lane, over a placed tower and two units, touching a unit and the ground in one step.
    go->transform().setPosition({0, 0.5f, 0});
    // Four units wide around x = 0, so the tower at 0.5 and the units at -1 and 1 are all inside.
    // The unit of the missile's own side on layer 8 is inside too and must lose nothing.
    m->collisionAreaSize = {4, 3, 1};
    PlayerProperties* tower = dummy("Tower", {0.5f, 0.5f}, 9, 1000);
    tower->isPlacableTower = true;
    PlayerProperties* a = dummy("A", {-1, 0.5f}, 9, 1000);
    PlayerProperties* b = dummy("B", {1, 0.5f}, 9, 1000);
    PlayerProperties* own = dummy("Own", {0, 0.5f}, 8, 1000);
    a->applyRage(7, 35, 0, PlayerProperties::NO_TIMER);  // unscaled all the same
    GameObject* floor = ground(0);
    m->onTriggerEnter2D(a->getComponent<engine::BoxCollider2D>());
    // The second contact comes before any frame, while the missile is only marked for destruction.
    // A second strike would double every loss checked below.
    m->onTriggerEnter2D(floor->getComponent<engine::BoxCollider2D>());
    // A placed tower takes crownTowerDamage instead of the damage that units take.
    EXPECT_FLOAT_EQ(1000 - tower->Health(), m->crownTowerDamage);
    EXPECT_FLOAT_EQ(1000 - a->Health(), m->damage);
    EXPECT_FLOAT_EQ(1000 - b->Health(), m->damage);
    EXPECT_FLOAT_EQ(own->Health(), 1000);
    EXPECT_EQ(m->damage, gameData->getArrowDamage(EnemyType::MISSILE));
    EXPECT_TRUE(go->isDestroying());
}

TEST_F(ProjectileTest, MissileCopyOnlyShowsItsBlast) {
    GloalConstants::isOpponentConnected = true;
    PhotonSuperclass::isMine = false;
    GameObject* go = NetworkObjects::Instantiate("MissileSpell", {0, 0.5f});
    auto* m = go->getComponent<MissileMovement>();
    frames(1);
    PlayerProperties* mine = dummy("Mine", {0, 0.5f}, 8, 1000);
    // The tag is set by hand, because dummy() tags a unit on layer 8 as "hero" and the copy is to
    // be tested against an "enemy".
    mine->gameObject()->tag = "enemy";
    m->onTriggerEnter2D(mine->getComponent<engine::BoxCollider2D>());
    // On the copy, touching a unit does nothing; the ground sets it off. Even then it takes no
    // health and does not destroy itself.
    EXPECT_FALSE(m->detonated);
    m->onTriggerEnter2D(ground(0)->getComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(m->detonated);
    EXPECT_FLOAT_EQ(mine->Health(), 1000);
    EXPECT_FALSE(go->isDestroying());
}

TEST_F(ProjectileTest, ArrowShowerDropsItsArrowsOnlyWhereItIsDecided) {
    for (bool runs : {true, false}) {
        SCOPED_TRACE(runs ? "owner" : "copy");
        engine::Engine::reset();
        resetMatch();
        GloalConstants::isOpponentConnected = true;
        PhotonSuperclass::isMine = runs;
        // All three stand within 0.3 of the middle of the shower, so each is expected to be hit by
        // every drop.
        PlayerProperties* units[] = {dummy("A", {-0.3f, 0.5f}, 9, 1000), dummy("B", {0, 0.5f}, 9, 1000),
                                     dummy("C", {0.3f, 0.5f}, 9, 1000)};
        engine::Ref<GameObject> go = NetworkObjects::Instantiate("ArrowShowerSpell", {0, 0.5f});
        auto* owner = go->getComponent<PlayerProperties>();
        owner->applyRage(7, 35, 0, PlayerProperties::NO_TIMER);
        frames(60);
        // One drop deals a third of the sheet's damage, raised by the 35 % rage. With a sheet
        // value of 30 that is 30 / 3 * 1.35 = 13.5, and the five drops expected take 67.5 from
        // each unit.
        float each = gameData->getArrowDamage(EnemyType::ARROW_SHOWER) / 3 * 1.35f;
        for (PlayerProperties* u : units) EXPECT_NEAR(1000 - u->Health(), runs ? 5 * each : 0, 1e-2f);
        // On the copy the object must still be there after the same 60 frames, with no unit
        // harmed.
        EXPECT_EQ(!go, runs);  // gone after its second
    }
}

TEST_F(ProjectileTest, ArrowManagerKeepsTheLatestVolley) {
    auto* m = GameObject::create("LongBowman")->addComponent<WeaponLongBowomanArrowManager>();
    WeaponLongBowomanOnlyArrow* arrows[3];
    for (auto*& a : arrows) a = NetworkObjects::Instantiate("WeaponLongBowomanOnlyArrow", {0, 1})->getComponent<WeaponLongBowomanOnlyArrow>();
    auto* dmg = NetworkObjects::Instantiate("WeaponLongBowmanArcherArrowForDamage", {0, 1})
                    ->getComponent<WeaponLongBowmanArcherArrowForDamage>();
    // Set beforehand to show that taking over a new volley clears it.
    m->isCollitionDone = true;
    m->AddArrowObject(arrows, 3, dmg);
    EXPECT_FALSE(m->isCollitionDone);
    EXPECT_EQ(m->arrowList[2].get(), arrows[2]);
    EXPECT_EQ(m->objArrowDamage.get(), dmg);
    // A shorter volley must empty the slots it does not fill. Otherwise slot 1 would still hold an
    // arrow of the volley before.
    m->AddArrowObject(arrows, 1, nullptr);
    EXPECT_FALSE(m->arrowList[1]);
}

}  // namespace
