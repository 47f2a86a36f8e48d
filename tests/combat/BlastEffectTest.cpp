// Area blasts, tower debris and death puffs: who they hit, how hard, how they face and how long they live.
#include <gtest/gtest.h>

#include <string>

#include "combat/AreaBlast.h"
#include "combat/BlastEffect.h"
#include "combat/BlasteffectIceMagician.h"
#include "combat/DeadEffect.h"
#include "combat/RangeWeaponMovement.h"
#include "net/NetworkObjects.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "tests/combat/ProjectileFixture.h"
#include "units/EnemyMovement.h"

using engine::GameObject;
using engine::Ref;
using engine::ValueArray;

namespace {

// Each row sets up a new match with the same bystanders and one blast, then checks damage, stuns
// and lifetime. The rows vary which side owns the blast and who is connected, because online one
// client alone may deal the damage, while offline the local game deals it for both sides.
TEST_F(ProjectileTest, BlastTable) {
    enum class Mode { Local, Online, OpponentLeft };
    struct Row {
        const char* name;
        const char* templ;
        Mode mode;
        bool runs;       // online: this client runs it; otherwise the owner's side is the local one
        bool withOwner;  // under two +35 % rage records
        float onEnemies, onAllies;  // damage of 10 taken by a layer-9 and a layer-8 object in the box
        bool stuns, lives;          // lives: this copy runs the life and goes after 1 s
    };
    // The two rage records add up before they scale the blast: 10 x (1 + 0.70) = 17. Compounding
    // them would give about 18.2.
    const Row rows[] = {
        {"campaign, the player's blast", "BlastBombDwarf", Mode::Local, true, true, 17, 0, false, true},
        {"campaign, the AI's blast hits the player's side", "BlastBombDwarf", Mode::Local, false, true, 0, 17, false, true},
        {"no owner: unscaled", "BlastBombDwarf", Mode::Local, true, false, 10, 0, false, true},
        {"online, the owner's copy", "BlastBombDwarf", Mode::Online, true, true, 17, 0, false, true},
        {"online, the peer's copy only waits", "BlastBombDwarf", Mode::Online, false, true, 0, 0, false, false},
        {"opponent left, its blast", "BlastBombDwarf", Mode::OpponentLeft, false, true, 0, 17, false, true},
        {"ice blast stuns what it hits", "BlasteffectIceMagician", Mode::Local, true, true, 17, 0, true, true},
        {"ice blast, the peer's copy", "BlasteffectIceMagician", Mode::Online, false, true, 0, 0, false, false},
        {"entry puff deals nothing", "BlastMothrerDwarfEntry", Mode::Local, true, true, 0, 0, false, true},
        {"hut remains deal nothing", "BlastEffectHut", Mode::Online, true, true, 0, 0, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        engine::Engine::reset();
        resetMatch();
        // OpponentLeft leaves both flags false: the match is not offline, yet no peer is
        // connected. The blast of the side that left must then be run here, or it would neither
        // hit nor go away.
        LoadingScene::IS_OFFLINE_MODE = r.mode == Mode::Local;
        GloalConstants::isOpponentConnected = r.mode == Mode::Online;
        PhotonSuperclass::isMine = r.runs;

        // The owner stands 20 units off, outside the blast. Offline, a false r.runs puts it on the
        // AI's side.
        auto* unit = thrower<EnemyMovement>("Owner", {-20, 0}, r.runs);
        auto* owner = unit->getComponent<PlayerProperties>();
        owner->applyRage(3, 35, 0, PlayerProperties::NO_TIMER);
        owner->applyRage(3, 35, 0, PlayerProperties::NO_TIMER);
        // Two enemies in the box show that one blast hits more than one target. The ally is just
        // as close, so it is its layer that must spare it, while the object at x = 5 is out of
        // reach for either side.
        PlayerProperties* enemyA = dummy("EnemyA", {0, 0}, 9);
        PlayerProperties* enemyB = dummy("EnemyB", {0.3f, 0.2f}, 9);
        PlayerProperties* outside = dummy("Outside", {5, 0}, 9);
        PlayerProperties* ally = dummy("Ally", {-0.2f, 0}, 8);
        int stuns = 0;
        enemyA->stunApplied.add([&stuns] { ++stuns; });
        ally->stunApplied.add([&stuns] { ++stuns; });

        // A Ref reads as empty once its object is destroyed, which the lifetime checks below rely
        // on; a raw pointer would dangle.
        Ref<GameObject> go = NetworkObjects::Instantiate(r.templ, {0, 0});
        ASSERT_TRUE(go);
        // The plain and the ice blast are separate components with the same two fields, so
        // whichever one the template has is set. This must come before the first frame, because
        // the blast strikes in it.
        if (auto* b = go->getComponent<BlastEffect>()) {
            b->enemyType = EnemyType::Nun;  // keep the template damage
            b->damage = 10;
        }
        if (auto* ice = go->getComponent<BlasteffectIceMagician>()) {
            ice->enemyType = EnemyType::Nun;
            ice->damage = 10;
        }
        auto* blast = go->getComponent<AreaBlast>();
        ASSERT_NE(blast, nullptr);
        blast->SetOwnerProperties(r.withOwner ? owner : nullptr);
        // With no owner to take the side from, the test sets it by hand.
        if (!r.withOwner) blast->isAllies_InOfflineMode = r.runs;

        frames(1);
        EXPECT_FLOAT_EQ(100 - enemyA->Health(), r.onEnemies);
        EXPECT_FLOAT_EQ(100 - enemyB->Health(), r.onEnemies);
        EXPECT_FLOAT_EQ(100 - ally->Health(), r.onAllies);
        EXPECT_FLOAT_EQ(outside->Health(), 100);
        EXPECT_EQ(stuns > 0, r.stuns);
        // These checks bracket the life of 1 s, or 50 frames: the blast must still exist after 1 +
        // 48 = 49 and be gone after 51. The peer's copy does not run the life, so it stays.
        frames(48);
        EXPECT_TRUE(go);
        frames(2);
        EXPECT_EQ(!go, r.lives);
        if (go) { EXPECT_FLOAT_EQ(100 - enemyA->Health(), r.onEnemies); }  // once only
    }
}

TEST_F(ProjectileTest, BlastStatDamageAndTearDown) {
    campaign();
    // Stat damage of its kind; the arrow shower's blast a third; the without-damage flag none.
    struct Row {
        EnemyType kind;
        bool withoutDamage;
        float expected;
    } rows[] = {{EnemyType::BOMBER_DWARF, false, arrowDamage(EnemyType::BOMBER_DWARF)},
                {EnemyType::ARROW_SHOWER, false, arrowDamage(EnemyType::ARROW_SHOWER) / 3},
                {EnemyType::BOMBER_DWARF, true, 0},
                {EnemyType::Nun, false, 1}};
    for (const Row& r : rows) {
        GameObject* go = NetworkObjects::Instantiate("BlastBombDwarf", {});
        auto* b = go->getComponent<BlastEffect>();
        // Kind and flag go in first, since applyUpgradeSystem() works the damage out from them. It
        // is called directly, with no frame run, so no blast strikes meanwhile. For Nun the
        // template's damage of 1 remains.
        b->enemyType = r.kind;
        b->isBlastEffectWithoutDamage = r.withoutDamage;
        b->applyUpgradeSystem();
        EXPECT_FLOAT_EQ(b->damage, r.expected) << toInt(r.kind);
    }

    // At the end of an online match an owned blast goes at the next step; in a bot match it lives on.
    for (bool bot : {false, true}) {
        engine::Engine::reset();
        resetMatch();
        GloalConstants::isOpponentBoatMode = bot;
        Ref<GameObject> go = NetworkObjects::Instantiate("BlastBombDwarf", {});
        frames(1);
        // Raised after one frame, far short of the 1 s life, so a blast gone at the next step can
        // only have gone because of this flag.
        GloalConstants::DestroyAllGameObjects = true;
        frames(1);
        EXPECT_EQ(!go, !bot);
    }
}

TEST_F(ProjectileTest, DebrisFacesAndSkinsBySide) {
    // The tower's rotation, as the unit base passes it: turned unless its owner plays from the left.
    struct Row {
        // createdYaw is the rotation passed in and turned is how the debris must end up facing.
        // They part in the last row, created at 0 and still turned. Only the player's own debris
        // on the left stays unturned and Blue.
        const char* name;
        bool left, own;
        float createdYaw;
        bool turned;
        const char* skin;
    } rows[] = {
        {"left, own", true, true, 0, false, "Blue"},
        {"left, the enemy's", true, false, 180, true, "Red"},
        {"right, own", false, true, 180, true, "Red"},
        {"right, the enemy's", false, false, 0, true, "Red"},
    };
    for (const char* templ : {"BlastEffecDieTowerArcher", "BlastDieCannonTower"}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(templ) + ": " + r.name);
            engine::Engine::reset();
            resetMatch();
            GloalConstants::isOpponentConnected = true;
            PhotonSuperclass::isImAtLeft = r.left;
            PhotonSuperclass::isMine = r.own;
            Ref<GameObject> go = NetworkObjects::Instantiate(templ, {}, {0, r.createdYaw, 0});
            frames(1);
            auto* debris = go->getComponent<AreaBlast>();
            EXPECT_EQ(debris->isTurnedAround(), r.turned);
            EXPECT_EQ(go->getComponent<engine::Skeleton>()->skin(), r.skin);
        }
    }
}

TEST_F(ProjectileTest, DebrisLivesAndFades) {
    campaign();
    // Stands right on the debris and is checked at the very end, so damage at any moment of its
    // life would show.
    PlayerProperties* enemy = dummy("Enemy", {0, 0}, 9);
    Ref<GameObject> tower = NetworkObjects::Instantiate("BlastEffecDieTowerArcher", {});
    Ref<GameObject> castle = NetworkObjects::Instantiate("BlastDieCannonTower", {});
    // Points into the tower's debris, so it must not be read once that is gone; both alpha checks
    // come earlier.
    auto* skeleton = tower->getComponent<engine::Skeleton>();
    seconds(1.0);
    EXPECT_FLOAT_EQ(skeleton->alpha(), 1);
    // The waits add up: opaque at 1.0 s, fading at 1.3 s, still there at 1.76 s and gone at 1.82
    // s. The castle's debris is looked at again at 5.02 s.
    seconds(0.3);
    EXPECT_LT(skeleton->alpha(), 0.6f);
    seconds(0.46);
    EXPECT_TRUE(tower);
    seconds(0.06);
    EXPECT_FALSE(tower);  // 1.8 s
    EXPECT_TRUE(castle);
    seconds(3.2);
    EXPECT_FALSE(castle);  // 5 s
    EXPECT_FLOAT_EQ(enemy->Health(), 100);  // debris of a fallen tower deals nothing
}

TEST_F(ProjectileTest, DeathPuffScaleFromItsData) {
    struct Row {
        const char* name;
        // The first element is the number of a unit kind. An empty array, a kind with no scale of
        // its own, a number out of range or a value of another type must all fall back to 1.
        ValueArray data;
        float scale;
    } rows[] = {
        {"bomb giant", {int32_t(35)}, 1.7f},
        {"fire bat", {int32_t(27)}, 0.5f},
        {"no data", {}, 1},
        {"a tower", {int32_t(53)}, 1},
        {"out of range", {int32_t(999)}, 1},
        {"not an int", {35.0f}, 1},
        {"text", {std::string("35")}, 1},
    };
    campaign();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Ref<GameObject> go = NetworkObjects::Instantiate("DeadEffect", {}, {}, r.data);
        frames(1);
        EXPECT_FLOAT_EQ(go->transform().localScale().x, r.scale);
        EXPECT_FLOAT_EQ(go->transform().localScale().z, r.scale);
        seconds(1.0);
        EXPECT_FALSE(go);
    }
}

TEST_F(ProjectileTest, DestroyingThreeTimesInOneFrameIsOneDestroy) {
    campaign();
    for (const char* templ : {"DeadEffect", "archerarrowweapon", "BlastBombDwarf"}) {
        Ref<GameObject> go = NetworkObjects::Instantiate(templ, {});
        // Only the first call reports true; the repeats find nothing left to do and report false.
        EXPECT_TRUE(NetworkObjects::Destroy(go.get()));
        EXPECT_FALSE(NetworkObjects::Destroy(go.get()));
        EXPECT_FALSE(NetworkObjects::Destroy(go.get()));
        frames(1);
        EXPECT_FALSE(go);
    }
    // A projectile removed again and again on one frame's steps.
    Ref<GameObject> go = NetworkObjects::Instantiate("archerarrowweapon", {});
    // go is followed again after the first call, so the object has to stay reachable until the
    // frame removes it, and the repeated calls must change nothing.
    for (int i = 0; i < 3; ++i) go->getComponent<RangeWeaponMovement>()->destoryObj();
    frames(1);
    EXPECT_FALSE(go);
}

}  // namespace
