// Who a projectile hits, how hard, what it leaves and when it goes.
#include <gtest/gtest.h>

#include <string>

#include "combat/BlastEffect.h"
#include "combat/HeroArrow.h"
#include "combat/ProjectileWeapon.h"
#include "combat/RangeWeaponMovement.h"
#include "net/NetworkObjects.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/combat/ProjectileFixture.h"
#include "units/EnemyMovement.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Live (not yet destroyed) copies of a template.
int liveCopies(const std::string& templateName) {
    // Destruction is deferred: a copy marked for removal stays in the object list until a frame
    // has run. Skipping those lets a test count the survivors straight after a contact.
    int n = 0;
    for (GameObject* g : GameObject::all())
        if (g->name == templateName + "(Clone)" && !g->isDestroying()) ++n;
    return n;
}

// Returns the first live copy's effect, or null when there is none. The contact table calls it
// right after the contact with no frame in between, so the blast has to exist before
// onTriggerEnter2D returns.
BlastEffect* liveBlast(const std::string& templateName) {
    for (GameObject* g : GameObject::all())
        if (g->name == templateName + "(Clone)" && !g->isDestroying()) return g->getComponent<BlastEffect>();
    return nullptr;
}

// Each row rebuilds the world, fires one hand-made contact and reads the outcome in the same step.
// Because no frame runs after the contact, removal shows up as isDestroying and the projectile
// pointer stays usable for a second contact.
TEST_F(ProjectileTest, ContactRulesTable) {
    enum class Mode { Local, Online, OpponentLeft };
    enum class Blast { None, Bound, Unbound };
    struct Row {
        const char* name;
        Mode mode;
        // Feeds both PhotonSuperclass::isMine and the thrower's side, so one column serves the
        // networked and the offline rules.
        bool runs;  // online: this client runs it; otherwise: the thrower is on the local side
        const char* tag;
        bool external, withoutDamage;
        int kind;
        // Rage adds up instead of compounding: 10 * (1 + 0.35 + 0.35) = 17, where compounding
        // would give about 18.2. Rows that expect 10 have the same two records on the thrower,
        // which proves that the scaling was left out and not merely absent.
        float damageTaken;  // of 10, the thrower under two +35 % rage records
        // Bound means the blast carries the thrower as its owner. Unbound means a blast exists but
        // its owner is not the thrower.
        Blast blast;
        bool removed;
    };
    const Row rows[] = {
        {"online, own projectile hits an enemy: unscaled", Mode::Online, true, "enemy", false, false, 1, 10, Blast::None, true},
        {"online, the peer's copy decides nothing", Mode::Online, false, "enemy", false, false, 1, 0, Blast::None, false},
        {"online, own projectile ignores its own side", Mode::Online, true, "hero", false, false, 1, 0, Blast::None, false},
        {"online, the peer's copy on the ground waits", Mode::Online, false, "platfrom", true, false, 8, 0, Blast::None, false},
        {"online, own bomb on the ground", Mode::Online, true, "platfrom", true, false, 8, 0, Blast::Bound, true},
        {"online, own bomb on an enemy: blast, no direct hit", Mode::Online, true, "enemy", true, false, 8, 0, Blast::Bound, true},
        {"online, hit that also leaves a blast", Mode::Online, true, "enemy", false, true, 1, 10, Blast::Unbound, true},
        {"opponent left, its projectile hits us: its rage", Mode::OpponentLeft, false, "hero", false, false, 1, 17, Blast::None, true},
        {"opponent left, its bomb hits us", Mode::OpponentLeft, false, "hero", true, false, 8, 0, Blast::Bound, true},
        {"opponent left, our projectile and our side", Mode::OpponentLeft, true, "hero", false, false, 1, 0, Blast::None, false},
        {"opponent left, our projectile hits an enemy", Mode::OpponentLeft, true, "enemy", false, false, 1, 10, Blast::None, true},
        {"campaign, the player's projectile: unscaled", Mode::Local, true, "enemy", false, false, 1, 10, Blast::None, true},
        {"campaign, the AI's projectile: its rage", Mode::Local, false, "hero", false, false, 1, 17, Blast::None, true},
        {"campaign, the AI's projectile and its own side", Mode::Local, false, "enemy", false, false, 1, 0, Blast::None, false},
        {"campaign, bomb on the ground", Mode::Local, true, "platfrom", true, false, 8, 0, Blast::Bound, true},
        {"campaign, the AI's bomb on us", Mode::Local, false, "hero", true, false, 8, 0, Blast::Bound, true},
        {"see-through bolt flies on", Mode::Online, true, "enemy", false, false, 43, 10, Blast::None, false},
        {"a log is no target", Mode::Online, true, "log", false, false, 1, 0, Blast::None, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::Engine::reset();
        resetMatch();
        // The two flags encode three modes: Local is offline, Online is connected, and
        // OpponentLeft is neither. That last state is the one where this client must also settle
        // hits for the projectiles it does not run.
        LoadingScene::IS_OFFLINE_MODE = r.mode == Mode::Local;
        GloalConstants::isOpponentConnected = r.mode == Mode::Online;
        PhotonSuperclass::isMine = r.runs;

        auto* unit = thrower<EnemyMovement>("Thrower", {0, 0}, r.runs);
        auto* owner = unit->getComponent<PlayerProperties>();
        // Applied twice with the same first argument on purpose: both records must count, since a
        // single one would turn 10 into 13.5 and not 17.
        owner->applyRage(7, 35, 0, PlayerProperties::NO_TIMER);
        owner->applyRage(7, 35, 0, PlayerProperties::NO_TIMER);
        // Placed 50 units away so that physics cannot produce a contact of its own during the
        // start frame. The layer is 9 in every row, so the tag set below is what tells the sides
        // apart.
        PlayerProperties* victim = dummy("Victim", {50, 0}, 9);
        victim->gameObject()->tag = r.tag;

        GameObject* go = NetworkObjects::Instantiate("archerarrowweapon", {0, 1});
        ASSERT_NE(go, nullptr);
        auto* p = go->getComponent<RangeWeaponMovement>();
        p->SetOwnerProperties(owner);
        go->getComponent<engine::Rigidbody2D>()->setGravityScale(0);
        frames(1);  // started
        // These fields are written after the start frame, so the row's values are the ones in
        // force at the contact whatever start-up put there.
        p->damage = 10;
        p->associatedCharactorIndex = r.kind;
        p->useExternalBlast = r.external;
        p->isBlastWithoutDamage = r.withoutDamage;
        p->prefebName.name = "BlastBombDwarf";
        p->isDamageToSingleEnemy = true;

        p->onTriggerEnter2D(victim->getComponent<engine::BoxCollider2D>());
        EXPECT_FLOAT_EQ(100 - victim->Health(), r.damageTaken);
        BlastEffect* blast = liveBlast("BlastBombDwarf");
        EXPECT_EQ(blast != nullptr, r.blast != Blast::None);
        // Checked in both directions: a bomb's blast must carry the thrower, while the blast left
        // after a direct hit must not. In that second row the victim has already lost its 10 to
        // the hit itself.
        if (blast) { EXPECT_EQ(blast->ownersProperties.get() == owner, r.blast == Blast::Bound); }
        EXPECT_EQ(go->isDestroying(), r.removed);

        // Kind 43 is not removed by a hit, so repeat contacts are possible and have to be filtered
        // per unit. Without that, the victim would stand at 80 instead of 90 here.
        if (r.kind == 43) {  // a second touch of the same unit does nothing more
            p->onTriggerEnter2D(victim->getComponent<engine::BoxCollider2D>());
            EXPECT_FLOAT_EQ(100 - victim->Health(), r.damageTaken);
        } else if (r.damageTaken > 0) {  // a single-enemy projectile ignores every later contact
            // A fresh victim with the same tag would be a valid target, so its full 100 health
            // shows that the projectile is spent. Rows that dealt no damage skip this, as they
            // have no first hit to be spent on.
            PlayerProperties* second = dummy("Second", {60, 0}, 9);
            second->gameObject()->tag = r.tag;
            p->onTriggerEnter2D(second->getComponent<engine::BoxCollider2D>());
            EXPECT_FLOAT_EQ(second->Health(), 100);
        }
    }
}

// Removal takes effect only at the end of a step, so a bomb can receive a second contact while it
// is already on its way out. That second contact must not leave another blast.
TEST_F(ProjectileTest, OneBombTouchingGroundAndEnemyInOneStepLeavesOneBlast) {
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "campaign" : "online");
        engine::Engine::reset();
        resetMatch();
        // Clears the log between rounds, so a line written in the online round cannot satisfy the
        // campaign round's check.
        lines.clear();
        LoadingScene::IS_OFFLINE_MODE = local;
        GloalConstants::isOpponentConnected = !local;
        // The floor is far below and the enemy far to the side, so the two contacts delivered by
        // hand are the only ones.
        GameObject* floor = ground(-50);
        PlayerProperties* enemy = dummy("Enemy", {30, 0}, 9);
        auto* unit = thrower<EnemyMovement>("Dwarf", {0, 0}, true);
        // Held through a Ref because the object is destroyed during the test: the Ref then reads
        // as false, where a raw pointer would dangle.
        engine::Ref<GameObject> go = NetworkObjects::Instantiate("WeaponBombDwarf", {3, 5});
        auto* bomb = go->getComponent<RangeWeaponMovement>();
        bomb->SetOwnerProperties(unit->getComponent<PlayerProperties>());
        go->getComponent<engine::Rigidbody2D>()->setGravityScale(0);
        frames(1);
        // One step's contacts: the ground and the enemy standing on it; the removal is not yet done.
        bomb->onTriggerEnter2D(floor->getComponent<engine::BoxCollider2D>());
        // The bomb has been marked for removal by the ground contact but still exists, which is
        // the state under test.
        bomb->onTriggerEnter2D(enemy->getComponent<engine::BoxCollider2D>());
        EXPECT_EQ(liveCopies("BlastBombDwarf"), 1);
        // The duplicate is rejected in both modes, but the log line appears only in campaign mode;
        // online the second contact passes silently.
        EXPECT_EQ(logged("=========== is already play distroy blast"), local);
        frames(1);
        EXPECT_FALSE(go);
        // Sixty steps of 0.02 s are 1.2 s, by which time the blast must have removed itself.
        frames(60);
        EXPECT_EQ(liveCopies("BlastBombDwarf"), 0);
    }
}

TEST_F(ProjectileTest, HeroArrowHitsTheDummyAheadForItsArrowDamageUnscaled) {
    campaign();
    ground(-0.5f);
    auto* hero = thrower<HeroMovement>("Hero", {0, 0}, true);
    hero->gameObject()->setLayer(HeroMovement::LAYER_ALLIES);
    hero->gameObject()->tag = "hero";
    GameObject* low = hero->gameObject()->findChild("Muzzle");
    low->transform().setLocalPosition({0.3f, 0.3f});
    GameObject* up = GameObject::create("MuzzleUp", hero->gameObject());
    up->transform().setLocalPosition({0.3f, 0.9f});
    auto* props = hero->getComponent<PlayerProperties>();
    props->applyRage(7, 35, 35, PlayerProperties::NO_TIMER);  // the thrower's rage does not raise its own arrow

    // With 1000 health the dummy survives the hit, so the health lost equals the damage dealt and
    // is not cut off at zero.
    PlayerProperties* dummyAhead = dummy("Dummy", {4, 0.6f}, HeroMovement::LAYER_ENEMIES, 1000);
    // Aims at the collider's centre and not at the object's position, since the collider is what
    // the arrow has to meet.
    engine::Vec3 aim = dummyAhead->getComponent<engine::BoxCollider2D>()->bounds().center;
    GameObject* arrow = HeroArrow::Shoot(*hero, *props, {0, 0.6f}, aim, low->transform(), up->transform(), 5);
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->getComponent<RangeWeaponMovement>()->heroMovement);
    float expected = arrowDamage(EnemyType::HERO);
    // Guards the comparison below: with an expected damage of 0, an arrow that never hit would
    // pass.
    ASSERT_GT(expected, 0);
    int steps = 0;
    // Steps until the health first changes, with a limit of 150 steps (3 s) so that a miss fails
    // the test instead of hanging it.
    while (dummyAhead->Health() == 1000 && steps < 150) {
        frames(1);
        ++steps;
    }
    EXPECT_FLOAT_EQ(1000 - dummyAhead->Health(), expected);
    frames(1);
    EXPECT_EQ(liveCopies("WeaponArrowHero"), 0);  // removed on its first contact
    // Two more seconds without further loss show that the one arrow neither hits again nor leaves
    // anything harmful behind.
    frames(100);
    EXPECT_FLOAT_EQ(1000 - dummyAhead->Health(), expected);

    // Out of reach: nothing is thrown.
    EXPECT_EQ(HeroArrow::Shoot(*hero, *props, {0, 0.6f}, {400, 0.6f}, low->transform(), up->transform(), 0), nullptr);
}

// Binding an owner must cope with a component on a non-unit and with null, for projectiles and for
// blasts. The objects are reused from one step to the next, so the order of the steps matters.
TEST_F(ProjectileTest, OwnerBindingToleratesMissingParts) {
    campaign();
    // A health component on an object that is no unit: no unit bound, the side kept.
    auto* bare = GameObject::create("Bare")->addComponent<PlayerProperties>();
    GameObject* go = NetworkObjects::Instantiate("archerarrowweapon", {1, 1});
    auto* p = go->getComponent<RangeWeaponMovement>();
    // Set before binding, so that a binding which rewrote the side without a unit to read it from
    // would be noticed.
    p->isAllies_InOfflineMode = false;
    p->SetOwnerProperties(bare);
    EXPECT_FALSE(p->enemyMovement);
    EXPECT_FALSE(p->isAllies_InOfflineMode);
    p->SetOwnerProperties(nullptr);
    p->SetOwnerHeroProperties(nullptr);
    // No frame has run yet, so the start position must already be the spawn point before the
    // projectile's first update.
    EXPECT_EQ(p->posStart, (engine::Vec3{1, 1, 0}));

    GameObject* b = NetworkObjects::Instantiate("BlastBombDwarf", {1, 1});
    auto* blast = b->getComponent<BlastEffect>();
    blast->isAllies_InOfflineMode = false;
    blast->SetOwnerProperties(bare);
    EXPECT_FALSE(blast->isAllies_InOfflineMode);
    // Unlike the unit link, the owner's health component is kept even though its object is no
    // unit.
    EXPECT_EQ(blast->ownersProperties.get(), bare);

    // A projectile whose blast template cannot be built leaves nothing and does not fail.
    p->prefebName.name = "NoSuchBlast";
    p->useExternalBlast = true;
    // Taken before any frame runs, because the ground contact below destroys the projectile and
    // leaves the raw pointer unusable.
    engine::Ref<GameObject> thrown = go;
    frames(1);
    // The projectile was created at height 1, so ground at 0.8 is reached within the three steps
    // that follow.
    ground(0.8f);
    frames(3);
    EXPECT_FALSE(thrown);
    // Instantiate reports an unknown template by returning null, which is the result a caller that
    // leaves a blast has to handle.
    EXPECT_EQ(NetworkObjects::Instantiate("NoSuchTemplate", {}), nullptr);
}

// With no ground in the scene, the kill height is the only thing that can end the flight.
TEST_F(ProjectileTest, AProjectileThatFallsPastTheGroundIsRemoved) {
    campaign();
    engine::Ref<GameObject> go = NetworkObjects::Instantiate("archerarrowweapon", {0, -18});
    go->getComponent<RangeWeaponMovement>()->SetOwnerProperties(nullptr);
    int steps = 0;
    while (go && steps < 200) {
        // Checked before every step while the projectile lives: it may overshoot the kill height
        // by at most one unit before it is gone.
        EXPECT_GE(go->transform().position().y, RangeWeaponMovement::KILL_FLOOR_Y - 1);
        frames(1);
        ++steps;
    }
    EXPECT_FALSE(go);
    // Rules out removal right at the start, which would otherwise satisfy the check above.
    EXPECT_GT(steps, 10);
}

// The launch velocity {12, 6} has a speed of sqrt(144 + 36) = 13.4164. An angle turns that speed,
// so 90 gives {0, 13.4164} and 0 gives {13.4164, 0}. With -1 the velocity is kept, and a second
// value of 1 flips its x.
TEST_F(ProjectileTest, OldKindsTurnToTheirAngleOrMirror) {
    campaign();
    struct Row {
        const char* name;
        // The element types matter as well as the values: the angle arrives as a float or an
        // int32_t and the mirror flag as a uint8_t, and the array may be empty.
        engine::ValueArray data;
        Vec2 velocity;
    } rows[] = {
        {"aim angle 90", {90.0f}, {0, 13.4164f}},
        {"fixed angle, mirrored", {-1.0f, uint8_t(1)}, {-12, 6}},
        {"fixed angle, not mirrored", {-1.0f, uint8_t(0)}, {12, 6}},
        {"the castle breaker's int 0", {int32_t(0)}, {13.4164f, 0}},
        {"no data", {}, {12, 6}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GameObject* go = NetworkObjects::Instantiate("archerarrowweapon", {0, 5}, {}, r.data);
        auto* p = go->getComponent<RangeWeaponMovement>();
        // Must be set before start, which picks the launch rule. Start is called by hand with
        // gravity off and no frame run, so the velocity read below is the launch velocity itself.
        p->isOld = true;
        go->getComponent<engine::Rigidbody2D>()->setGravityScale(0);
        p->start();
        Vec2 v = go->getComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, r.velocity.x, 1e-3);
        EXPECT_NEAR(v.y, r.velocity.y, 1e-3);
        NetworkObjects::Destroy(go);
    }
}

}  // namespace
