// The spell zones: what touching one does to an object's own copy, the freeze window, the zone's end,
// and a campaign lane under a fire pit and a freeze.
#include <gtest/gtest.h>

#include <string>

#include "combat/FirePitAmount.h"
#include "combat/FreezBehaviour.h"
#include "combat/RageAmount.h"
#include "combat/ZoneContactRule.h"
#include "net/NetworkObjects.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/combat/ProjectileFixture.h"

using engine::GameObject;

namespace {

// A damageable object that applies the zone rule to its own copy, as units and the hero do.
class ZoneWalker : public PhotonSuperclass {
public:
    // Contacts are handled on the object that is touched, not in the zone, so each object changes
    // only its own records.
    void onTriggerEnter2D(engine::Collider2D* o) override { ZoneContactRule::enter(*props(), *this, o); }
    // The cause is passed on because walking out and the zone's removal both end the contact, yet
    // only walking out may cut the rage short.
    void onTriggerExit2D(engine::Collider2D* o, engine::TriggerExitCause c) override {
        ZoneContactRule::exit(*props(), *this, o, c);
    }
    PlayerProperties* props() { return gameObject()->getComponent<PlayerProperties>(); }
};

class SpellZoneTest : public ProjectileTest {
protected:
    // Builds a walker at the zones' height, so x alone decides whether it stands inside one. The
    // side goes into both the layer (8 or 9) and the offline flag, and 1000 health keeps it alive
    // under repeated burns.
    PlayerProperties* walker(const std::string& name, float x, bool allies) {
        PlayerProperties* p = dummy(name, {x, 0.5f}, allies ? 8 : 9, 1000);
        p->gameObject()->addComponent<ZoneWalker>()->isAllies_InOfflineMode = allies;
        return p;
    }
    // Sets the side before any frame runs, so the first contact already sees the right one.
    template <class Zone>
    Zone* zone(const char* templ, bool allies, float x = 0) {
        GameObject* go = NetworkObjects::Instantiate(templ, {x, 0.5f});
        auto* z = go->getComponent<Zone>();
        z->isAllies_InOfflineMode = allies;
        return z;
    }
};

TEST_F(SpellZoneTest, ContactRuleTable) {
    enum Kind { Rage, Freez, FirePit };
    struct Row {
        Kind kind;
        // The walker is on the allied side in every row, so this flag is simply the side given to
        // the zone.
        bool sameSide, tower, thenLeave;
        // Leaving drops the rage and fire-pit records, but a freeze stays once it has caught the
        // unit; compare the rows that end with thenLeave set.
        int rage, firePit;  // records left
        bool frozen;
        // A placeable tower takes half of what a unit takes from the same pit: 20 against 40.
        float tick;  // the fire-pit record's damage
    } rows[] = {
        {Rage, true, false, false, 1, 0, false, 0},     {Rage, false, false, false, 0, 0, false, 0},
        {Rage, true, false, true, 0, 0, false, 0},      {Freez, false, false, false, 0, 0, true, 0},
        {Freez, true, false, false, 0, 0, false, 0},    {Freez, false, false, true, 0, 0, true, 0},
        {FirePit, false, false, false, 0, 1, false, 40}, {FirePit, false, true, false, 0, 1, false, 20},
        {FirePit, true, false, false, 0, 0, false, 0},  {FirePit, false, false, true, 0, 0, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " same " << r.sameSide << " tower " << r.tower << " leave " << r.thenLeave);
        engine::Engine::reset();
        resetMatch();
        campaign();
        // Starts 20 units away and is moved in after the zone exists, so the contact begins under
        // the settings of the row.
        PlayerProperties* p = walker("Unit", 20, true);
        p->isPlacableTower = r.tower;
        const char* templ = r.kind == Rage ? "RageSpell" : r.kind == Freez ? "FreezSpell" : "FirePitSpell";
        GameObject* z = NetworkObjects::Instantiate(templ, {0, 0.5f});
        // Reached through the common base type, so one line serves the three kinds of zone.
        z->getComponent<SpellZone>()->isAllies_InOfflineMode = r.sameSide;
        p->transform().setPosition({0, 0.5f, 0});
        frames(2);
        if (r.thenLeave) {
            p->transform().setPosition({20, 0.5f, 0});
            frames(2);
        }
        EXPECT_EQ(p->rageList.size(), size_t(r.rage));
        EXPECT_EQ(p->firePitList.size(), size_t(r.firePit));
        EXPECT_EQ(p->isFreezed, r.frozen);
        // The record is read only when one is expected, as indexing an empty list would be
        // undefined.
        if (r.firePit) { EXPECT_FLOAT_EQ(p->firePitList[0].firePitDamage, r.tick); }  // the sheet's level-1 values
    }
}

TEST_F(SpellZoneTest, FreezeCatchesOnlyWhatIsThereInItsFirstTenthOfASecond) {
    campaign();
    struct Row {
        // At 0.02 s a step, 2 steps are 0.04 s, inside the window, and 10 steps are 0.2 s, well
        // past it.
        int arrivesAfterSteps;  // -1: present at landing
        bool frozen;
    } rows[] = {{-1, true}, {2, true}, {10, false}};
    for (const Row& r : rows) {
        engine::Engine::reset();
        resetMatch();
        campaign();
        PlayerProperties* p = walker("Unit", r.arrivesAfterSteps < 0 ? 0 : 20, false);
        zone<FreezBehaviour>("FreezSpell", true);
        if (r.arrivesAfterSteps > 0) {
            frames(r.arrivesAfterSteps);
            p->transform().setPosition({0, 0.5f, 0});
        }
        // Gives physics time to report the overlap after the move, before the result is read.
        frames(2);
        EXPECT_EQ(p->isFreezed, r.frozen) << r.arrivesAfterSteps;
    }
}

// The zone ends at 30 s; the rage of a unit that entered at 10 s holds until 40 s on both clients.
TEST_F(SpellZoneTest, AZonesOwnRemovalDoesNotEndWhatItStarted) {
    for (bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "copy");
        engine::Engine::reset();
        resetMatch();
        // Without card data the zone keeps the life span from its template, which the times below
        // are built on.
        gameData.reset();  // the template's 30 s
        GloalConstants::isOpponentConnected = true;
        PhotonSuperclass::isMine = owner;
        engine::Ref<GameObject> z = NetworkObjects::Instantiate("RageSpell", {0, 0.5f});
        PlayerProperties* p = walker("Unit", 20, owner);
        double t0 = engine::Time::time();
        // Steps to a moment measured from the zone's landing. Stopping within half a step of the
        // target keeps rounding in the summed time from adding or dropping a frame.
        auto until = [&](double t) {
            while (engine::Time::time() - t0 < t - engine::Time::HalfStep) frames(1);
        };
        until(10);
        p->transform().setPosition({0, 0.5f, 0});
        frames(1);
        ASSERT_EQ(p->rageList.size(), 1u);
        until(30.1);
        if (owner) { EXPECT_FALSE(z); }
        if (!owner) {
            EXPECT_TRUE(z);  // left to the owner while it is connected
            // Ends the contact by removal while the unit is still inside. The rage record must
            // outlive this, although walking out would have dropped it.
            NetworkObjects::Destroy(z.get());  // the owner's destroy arrives
        }
        // Entering at 10 s with a 30 s rage gives an end at 40 s, and the checks at 39.9 and 40.1
        // enclose it. Had the zone's removal ended it, the list would already be empty at about 30
        // s.
        until(39.9);
        EXPECT_EQ(p->rageList.size(), 1u);
        until(40.1);
        EXPECT_TRUE(p->rageList.empty());
    }
}

TEST_F(SpellZoneTest, ZonesTakeThisClientsCardLevelAndEndByTheirRule) {
    struct Row {
        const char* templ;
        bool connected, runs, offline;
        // Neither flag set means the copy is still there and visible: while the opponent is
        // connected, a client that does not run the zone waits for the owner to remove it.
        bool destroyed, hidden;
    } rows[] = {
        {"RageSpell", true, true, false, true, false},    {"RageSpell", true, false, false, false, false},
        {"RageSpell", false, false, false, false, true},  {"RageSpell", false, false, true, true, false},
        {"FirePitSpell", false, false, true, false, true}, {"FreezSpell", true, true, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.templ);
        engine::Engine::reset();
        resetMatch();
        LoadingScene::IS_OFFLINE_MODE = r.offline;
        GloalConstants::isOpponentConnected = r.connected;
        PhotonSuperclass::isMine = r.runs;
        engine::Ref<GameObject> go = NetworkObjects::Instantiate(r.templ, {0, 0.5f});
        go->getComponent<SpellZone>()->isAllies_InOfflineMode = r.runs;
        frames(1);
        auto* zone = go->getComponent<SpellZone>();
        // One frame is enough for the zone to replace its template's life span with the one from
        // this client's card data.
        EXPECT_FLOAT_EQ(zone->lifeTime, gameData->getLifeSpan(static_cast<EnemyType>(zone->enemyType)));
        // Converts the life span to steps and adds two, so the end has been handled before the
        // outcome is read.
        frames(static_cast<int>(zone->lifeTime / 0.02f) + 2);
        EXPECT_EQ(!go, r.destroyed);
        // Hidden zones still exist but are inactive. This can be read only for a zone that was not
        // destroyed.
        if (go) { EXPECT_EQ(!go->activeSelf(), r.hidden); }
    }
}

// A campaign lane: the player's fire pit burns enemy units about once a second, and the player's
// freeze holds the enemy units in it still for the freeze card's life span.
TEST_F(SpellZoneTest, CampaignFirePitAndFreezeOnTheLane) {
    campaign();
    ground(-0.5f);
    // The units stand 8 units apart, each under its own zone, so that neither spell affects the
    // other's subject.
    PlayerProperties* burning = walker("Burning", -4, false);
    PlayerProperties* frozen = walker("Frozen", 4, false);
    zone<FirePitAmount>("FirePitSpell", true, -4);
    frames(1);
    float tick = gameData->getDamage(EnemyType::FIRE_PIT);
    std::vector<double> hits;
    // Subscribed one frame after the pit lands. A burn dealt before this would be missing from the
    // list and would break the health comparison at the end.
    burning->damageOccured.add([&](float) { hits.push_back(engine::Time::time()); });
    zone<FreezBehaviour>("FreezSpell", true, 4);
    frames(1);
    ASSERT_TRUE(frozen->isFreezed);
    double frozenAt = engine::Time::time();
    float lifeSpan = gameData->getLifeSpan(EnemyType::FREEZ_CARD);
    while (frozen->isFreezed) frames(1);
    // The tolerance of 0.05 s is two and a half steps, covering the step in which the freeze began
    // and the one in which it ended.
    EXPECT_NEAR(engine::Time::time() - frozenAt, lifeSpan, 0.05);
    frames(static_cast<int>(3 / 0.02f));
    ASSERT_GE(hits.size(), 4u);
    // Burns come a second apart, give or take one step of 0.02 s.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 1.0, 0.021);
    // Ties the health lost to the number of recorded burns, so each burn costs exactly one tick
    // and nothing else harms the unit.
    EXPECT_FLOAT_EQ(1000 - burning->Health(), tick * hits.size());
}

}  // namespace
