#include "PhysicsFixture.h"

using namespace engine;

namespace {

using TriggerTest = PhysicsTest;
using Events = std::vector<std::string>;

// A kinematic unit walks by transform writes through a static zone.
TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnLeaving) {
    auto* zone = box("Zone", {0, 0}, {2, 2}, 9, true);
    auto* unit = box("Unit", {-3, 0}, {1, 1}, 8, false, &Kinematic);
    auto* zoneLog = zone->addComponent<TriggerLog>();
    auto* unitLog = unit->addComponent<TriggerLog>();
    frames(2);
    EXPECT_TRUE(unitLog->events.empty());
    unit->transform().setPosition({-1.2f, 0, 0});  // edges overlap by 0.3
    frames(1);
    EXPECT_EQ(unitLog->events, (Events{"enter Zone"}));
    EXPECT_EQ(zoneLog->events, (Events{"enter Unit"}));
    frames(3);
    EXPECT_EQ(unitLog->count("stay Zone"), 3);
    EXPECT_EQ(unitLog->count("enter Zone"), 1);
    unit->transform().setPosition({3, 0, 0});
    frames(2);
    EXPECT_EQ(unitLog->events.back(), "exit Zone");
    EXPECT_EQ(unitLog->count("exit Zone"), 1);
    EXPECT_EQ(zoneLog->count("exit Unit"), 1);
}

TEST_F(TriggerTest, KinematicPairsAndKinematicAgainstStaticBodiesTrigger) {
    struct Case {
        RigidbodyType2D zoneBody;
        bool zoneHasBody;
        RigidbodyType2D unitBody;
        bool expectEvents;
    } cases[] = {
        {Kinematic, true, Kinematic, true},
        {Static, true, Kinematic, true},
        {Static, false, Kinematic, true},
        {Static, false, Dynamic, true},
        {Static, false, Static, false},  // two static colliders never meet
    };
    for (auto& c : cases) {
        Engine::reset();
        auto* zone = box("Zone", {0, 0}, {2, 2}, 9, true, c.zoneHasBody ? &c.zoneBody : nullptr);
        auto* unit = box("Unit", {0.5f, 0}, {1, 1}, 8, false, &c.unitBody);
        if (c.unitBody == Dynamic) unit->getComponent<Rigidbody2D>()->setGravityScale(0);
        auto* log = unit->addComponent<TriggerLog>();
        frames(2);
        if (c.expectEvents)
            EXPECT_EQ(log->events, (Events{"enter Zone", "stay Zone"})) << int(c.zoneBody) << int(c.unitBody);
        else
            EXPECT_TRUE(log->events.empty());
        (void)zone;
    }
}

TEST_F(TriggerTest, DisablingOrDestroyingEitherSideDeliversOneExit) {
    enum What { DestroyZone, DisableZoneCollider, DeactivateUnit, DestroyUnit, DestroyZoneComponent };
    for (What what : {DestroyZone, DisableZoneCollider, DeactivateUnit, DestroyUnit, DestroyZoneComponent}) {
        Engine::reset();
        auto* zone = box("Zone", {0, 0}, {2, 2}, 9, true);
        auto* unit = box("Unit", {0, 0}, {1, 1}, 8, false, &Kinematic);
        auto* zoneLog = zone->addComponent<TriggerLog>();
        auto* unitLog = unit->addComponent<TriggerLog>();
        // The survivor hears the exit and can still read the other side (the zone's tag decides
        // which effect ends).
        std::string seenTag;
        struct Reader : Component {
            std::string* out;
            void onTriggerExit2D(Collider2D* o) override { *out = o->gameObject()->tag; }
        };
        unit->addComponent<Reader>()->out = &seenTag;
        frames(2);
        ASSERT_EQ(unitLog->count("enter Zone"), 1);
        zone->tag = "rage";
        switch (what) {
            case DestroyZone: destroy(zone); break;
            case DisableZoneCollider: zone->getComponent<BoxCollider2D>()->setEnabled(false); break;
            case DeactivateUnit: unit->setActive(false); break;
            case DestroyUnit: destroy(unit); break;
            case DestroyZoneComponent: destroy(zone->getComponent<BoxCollider2D>()); break;
        }
        frames(3);
        if (what == DeactivateUnit || what == DestroyUnit) {
            // The unit went away; the zone hears it once and nothing stays.
            EXPECT_EQ(zoneLog->count("exit Unit"), 1) << what;
            EXPECT_EQ(zoneLog->events.back(), "exit Unit") << what;
        } else {
            EXPECT_EQ(unitLog->count("exit Zone"), 1) << what;
            EXPECT_EQ(unitLog->events.back(), "exit Zone") << what;
            EXPECT_EQ(seenTag, "rage") << what;
        }
    }
}

// A zone's own removal must not read as the unit walking out of it.
TEST_F(TriggerTest, ExitsCarryTheirCause) {
    struct CauseLog : Component {
        std::vector<TriggerExitCause> causes;
        void onTriggerExit2D(Collider2D*, TriggerExitCause c) override { causes.push_back(c); }
    };
    enum What { WalkOut, DestroyZone, DisableZoneCollider, DeactivateZone, DestroyUnit };
    struct Case {
        What what;
        bool unitListens;  // else the zone, which outlives the unit
        TriggerExitCause heard;
    } cases[] = {
        {WalkOut, true, TriggerExitCause::Separated},
        {DestroyZone, true, TriggerExitCause::OtherRemoved},
        {DisableZoneCollider, true, TriggerExitCause::OtherRemoved},
        {DeactivateZone, true, TriggerExitCause::OtherRemoved},
        {DestroyUnit, false, TriggerExitCause::OtherRemoved},
    };
    for (const Case& c : cases) {
        Engine::reset();
        auto* zone = box("Zone", {0, 0}, {2, 2}, 9, true);
        auto* unit = box("Unit", {0, 0}, {1, 1}, 8, false, &Kinematic);
        auto* log = (c.unitListens ? unit : zone)->addComponent<CauseLog>();
        // The plain hook still hears the same exit.
        auto* plain = (c.unitListens ? unit : zone)->addComponent<TriggerLog>();
        frames(2);
        switch (c.what) {
            case WalkOut: unit->transform().setPosition({5, 0, 0}); break;
            case DestroyZone: destroy(zone); break;
            case DisableZoneCollider: zone->getComponent<BoxCollider2D>()->setEnabled(false); break;
            case DeactivateZone: zone->setActive(false); break;
            case DestroyUnit: destroy(unit); break;
        }
        frames(2);
        EXPECT_EQ(log->causes, std::vector<TriggerExitCause>{c.heard}) << c.what;
        EXPECT_EQ(plain->count(c.unitListens ? "exit Zone" : "exit Unit"), 1) << c.what;
    }
}

TEST_F(TriggerTest, TriggerSwitchedToSolidStopsOnTheGround) {
    // A falling bottle is a trigger until it is made solid; then the ground holds it.
    for (bool makeSolid : {false, true}) {
        Engine::reset();
        auto* ground = box("Ground", {0, -0.5f}, {20, 1}, 0);
        ground->tag = "platfrom";
        auto* bottle = GameObject::create("Bottle");
        bottle->transform().setPosition({0, 3, 0});
        auto* col = bottle->addComponent<CircleCollider2D>();
        col->setRadius(0.25f);
        col->setIsTrigger(true);
        bottle->addComponent<Rigidbody2D>();
        auto* log = bottle->addComponent<TriggerLog>();
        frames(10);
        if (makeSolid) col->setIsTrigger(false);
        frames(150);
        if (makeSolid) {
            EXPECT_NEAR(bottle->transform().position().y, 0.25f, 0.03f);
            EXPECT_EQ(log->count("enter Ground"), 0);
        } else {
            EXPECT_LT(bottle->transform().position().y, -2.0f);
            EXPECT_EQ(log->count("enter Ground"), 1);
            EXPECT_EQ(log->count("exit Ground"), 1);
        }
    }
}

TEST_F(TriggerTest, BombLandsTurnsStaticAndSolidThenExits) {
    auto* ground = box("Ground", {0, -0.5f}, {20, 1}, 0);
    ground->tag = "platfrom";
    RigidbodyType2D dyn = Dynamic;
    auto* bomb = box("Bomb", {0, 2}, {0.4f, 0.4f}, 8, true, &dyn);
    auto* log = bomb->addComponent<TriggerLog>();
    log->onEnter = [bomb](Collider2D* other) {
        if (!other->gameObject()->compareTag("platfrom")) return;
        auto* rb = bomb->getComponent<Rigidbody2D>();
        rb->setBodyType(RigidbodyType2D::Static);
        rb->setConstraints(FreezeAll);
        bomb->getComponent<BoxCollider2D>()->setIsTrigger(false);
    };
    frames(100);
    ASSERT_EQ(log->count("enter Ground"), 1);
    float y = bomb->transform().position().y;
    EXPECT_LT(y, 0.2f);
    frames(50);
    EXPECT_EQ(bomb->transform().position().y, y);
    EXPECT_EQ(log->count("exit Ground"), 1);
    EXPECT_EQ(log->count("stay Ground"), 0);
}

TEST_F(TriggerTest, IgnoredLayerPairsNeverTrigger) {
    Physics2D::ignoreLayerCollision(8, 9);
    box("Zone", {0, 0}, {2, 2}, 9, true);
    auto* unit = box("Unit", {0, 0}, {1, 1}, 8, false, &Kinematic);
    auto* log = unit->addComponent<TriggerLog>();
    frames(3);
    EXPECT_TRUE(log->events.empty());
    Physics2D::ignoreLayerCollision(8, 9, false);
    frames(1);
    EXPECT_EQ(log->events, (Events{"enter Zone"}));
}

TEST_F(TriggerTest, BodiesMadeAndDestroyedInsideCallbacksAreSafe) {
    auto* zone = box("Zone", {0, 0}, {4, 4}, 9, true);
    auto* unit = box("Unit", {0, 0}, {1, 1}, 8, false, &Kinematic);
    auto* victim = box("Victim", {0.5f, 0}, {1, 1}, 8, false, &Kinematic);
    auto* log = unit->addComponent<TriggerLog>();
    auto* zoneLog = zone->addComponent<TriggerLog>();
    Ref<BoxCollider2D> victimRef = victim->getComponent<BoxCollider2D>();
    log->onEnter = [victimRef](Collider2D*) {
        BoxCollider2D* victimCollider = victimRef.get();
        // A hit spawns a blast and removes what it hit.
        auto* blast = box("Blast", {1, 0}, {1, 1}, 8, false, &Kinematic);
        blast->addComponent<TriggerLog>();
        destroy(victimCollider->gameObject());
        victimCollider->setEnabled(false);
    };
    frames(1);
    EXPECT_EQ(log->count("enter Zone"), 1);
    auto* blast = GameObject::find("Blast");
    ASSERT_NE(blast, nullptr);
    frames(2);
    EXPECT_EQ(blast->getComponent<TriggerLog>()->count("enter Zone"), 1);
    // The victim left inside the step that found it: the zone hears both halves of the pair or neither.
    EXPECT_EQ(zoneLog->count("exit Victim"), zoneLog->count("enter Victim"));
    EXPECT_LE(zoneLog->count("exit Victim"), 1);
    EXPECT_TRUE(Physics2D::raycast({1, -3}, {0, 1}, 6, 1 << 8));
    (void)victim;
}

// A unit dies in its fixed update and switches its collider off: the zone hears it leave, not stay.
TEST_F(TriggerTest, ADyingUnitSwitchedOffStopsTriggeringAtOnce) {
    auto* zone = box("Zone", {0, 0}, {2, 2}, 9, true);
    auto* unit = box("Unit", {0, 0}, {1, 1}, 8, false, &Kinematic);
    auto* zoneLog = zone->addComponent<TriggerLog>();
    struct Dier : Component {
        bool now = false;
        void fixedUpdate() override {
            if (!now) return;
            destroy(gameObject());
            getComponent<BoxCollider2D>()->setEnabled(false);
        }
    };
    auto* dier = unit->addComponent<Dier>();
    frames(2);
    ASSERT_EQ(zoneLog->events, (Events{"enter Unit", "stay Unit"}));
    dier->now = true;
    frames(2);
    EXPECT_EQ(zoneLog->events, (Events{"enter Unit", "stay Unit", "exit Unit"}));
}

// A shot's trigger switches itself off on its first hit, in the step it meets two units.
TEST_F(TriggerTest, APairEndedByAHandlerHasNoExitWithoutEnterAndNoEnterAfterExit) {
    auto* shot = box("Shot", {0, 0}, {1, 1}, 8, true, &Kinematic);
    auto* unit = box("Unit", {0.2f, 0}, {1, 1}, 9, false, &Kinematic);
    auto* other = box("Other", {-0.2f, 0}, {1, 1}, 9, false, &Kinematic);
    auto* shotLog = shot->addComponent<TriggerLog>();
    auto* unitLog = unit->addComponent<TriggerLog>();
    auto* otherLog = other->addComponent<TriggerLog>();
    shotLog->onEnter = [shot](Collider2D*) { shot->getComponent<BoxCollider2D>()->setEnabled(false); };
    frames(3);
    EXPECT_EQ(shotLog->events, (Events{"enter Unit", "exit Unit"}));
    // Neither unit heard the shot arrive, so neither hears it leave (nor arrive after it left).
    EXPECT_TRUE(unitLog->events.empty());
    EXPECT_TRUE(otherLog->events.empty());
}

// Hears contacts and writes its own start among them.
struct Starter : TriggerLog {
    void start() override { events.push_back("start"); }
};

// A tower fires in its fixed update: the shot starts before the physics step that finds its first hit.
TEST_F(TriggerTest, ObjectsMadeInAFixedStepStartBeforeTheyHearContacts) {
    box("Zone", {0, 0}, {2, 2}, 9, true);
    struct Tower : Component {
        Starter* shot = nullptr;
        void fixedUpdate() override {
            if (!shot) shot = box("Shot", {0, 0}, {0.5f, 0.5f}, 8, false, &Kinematic)->addComponent<Starter>();
        }
    };
    auto* tower = GameObject::create("Tower")->addComponent<Tower>();
    frames(1);
    ASSERT_NE(tower->shot, nullptr);
    EXPECT_EQ(tower->shot->events, (Events{"start", "enter Zone"}));
}

// A component added while a step's contacts go out hears nothing before its own start.
TEST_F(TriggerTest, AComponentThatHasNotStartedHearsNoContacts) {
    auto* zone = box("Zone", {0, 0}, {2, 2}, 9, true);
    auto* unit = box("Unit", {0, 0}, {1, 1}, 8, false, &Kinematic);
    Starter* late = nullptr;
    zone->addComponent<TriggerLog>()->onEnter = [&](Collider2D* o) { late = o->gameObject()->addComponent<Starter>(); };
    frames(2);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->events, (Events{"start", "stay Zone"}));
    (void)unit;
}

// A shot removes itself on its first hit and meets two units in the same step: it stays in the world
// until the frame ends and hears every contact of that frame's steps, but none while it is freed.
TEST_F(TriggerTest, ADoomedObjectHearsTheRestOfTheFramesContacts) {
    auto* shot = box("Shot", {0, 0}, {1, 1}, 8, true, &Kinematic);
    auto* unit = box("Unit", {0.2f, 0}, {1, 1}, 9, false, &Kinematic);
    auto* other = box("Other", {-0.2f, 0}, {1, 1}, 9, false, &Kinematic);
    // What the shot heard, read as it is freed.
    struct LastWords : TriggerLog {
        Events* out;
        void onDestroy() override { *out = events; }
    };
    Events shotHeard;
    auto* shotLog = shot->addComponent<LastWords>();
    shotLog->out = &shotHeard;
    auto* unitLog = unit->addComponent<TriggerLog>();
    auto* otherLog = other->addComponent<TriggerLog>();
    int fixedAfterDestroy = 0;
    struct Counter : Component {
        int* n;
        void fixedUpdate() override {
            if (gameObject()->isDestroying()) ++*n;
        }
    };
    shot->addComponent<Counter>()->n = &fixedAfterDestroy;
    shotLog->onEnter = [shot](Collider2D*) { destroy(shot); };
    Engine::setHeadless(false);
    Engine::frame(3 * Time::StepSeconds);  // three steps in one frame
    EXPECT_EQ(shotHeard, (Events{"enter Unit", "enter Other", "stay Unit", "stay Other", "stay Unit", "stay Other"}));
    EXPECT_EQ(fixedAfterDestroy, 0);
    EXPECT_EQ(GameObject::find("Shot"), nullptr);
    EXPECT_EQ(unitLog->events, (Events{"enter Shot", "stay Shot", "stay Shot", "exit Shot"}));
    EXPECT_EQ(otherLog->count("exit Shot"), 1);
}

// Contacts nobody listens to are still tracked: a listener that joins mid-contact hears the stays from
// then on, and the exit.
TEST_F(TriggerTest, AListenerAddedMidContactHearsTheStaysAndTheExit) {
    box("Zone", {0, 0}, {2, 2}, 9, true);
    auto* unit = box("Unit", {0, 0}, {1, 1}, 8, false, &Kinematic);
    frames(3);
    auto* log = unit->addComponent<TriggerLog>();
    frames(3);
    unit->transform().setPosition({4, 0, 0});
    frames(2);
    EXPECT_EQ(log->count("enter Zone"), 0);
    EXPECT_GE(log->count("stay Zone"), 2);
    EXPECT_EQ(log->events.back(), "exit Zone");
}

// Box2D judges a pair of shapes when they first meet: a trigger made solid must push out a body
// that already rests in it.
TEST_F(TriggerTest, ATriggerMadeSolidPushesOutABodyRestingInIt) {
    auto* floor = box("Floor", {0, 0}, {10, 1}, 8, true);
    auto* crate = box("Crate", {0, 0.6f}, {1, 1}, 8, false, &Dynamic);
    crate->getComponent<Rigidbody2D>()->setGravityScale(0);
    frames(3);
    EXPECT_EQ(crate->transform().position().y, 0.6f);  // a trigger holds nothing back
    floor->getComponent<BoxCollider2D>()->setIsTrigger(false);
    frames(60);
    EXPECT_GT(crate->transform().position().y, 0.9f);
}

}  // namespace
