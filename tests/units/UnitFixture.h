/*
 * Builds the same small offline battle before each test and tears its physics settings down
 * afterwards. SetUp first resets the static flags, the random seed and the recorded sounds, then
 * puts the room service offline, and finally creates the ground and the effect hub that units use.
 * Tests deploy units through the room service and advance frames themselves, so there is a gap
 * between creation and start in which a test can still change or measure a unit. The remaining
 * helpers look up a unit's parts or count live objects and played sounds.
 */
#pragma once
// An offline battle lane per test: the ground, the hub, a recording sound manager, the per-match
// flags at battle start, and helpers that deploy units the way the battle controller does.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/battle/BattleStatics.h"
#include "battle/CrownMove.h"
#include "battle/EnemySpwaner.h"
#include "battle/MenuFTUEIngame.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/room/RoomService.h"
#include "tests/core/HeadlessFixture.h"
#include "units/EnemyMovement.h"
#include "units/UnitSpawnData.h"

class UnitTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetBattleFlags();
        // A fixed seed makes random draws, such as the soldiers' size spread, repeat from run to
        // run.
        engine::Random::seed(1);
        engine::Audio::useRecording();
        engine::Audio::clearPlayed();
        // The old manager is forgotten before a new one is instantiated, so no test plays through
        // an object of the previous scene.
        SoundManager::resetForTests();
        engine::Assets::instantiateJson(R"({"template": "SoundManager", "name": "SoundManager"})", "sounds.json");
        engine::room::RoomService::client().setOfflineMode(true);
        // Units pass through each other; only casts see them.
        for (int a = 8; a <= 11; ++a)
            for (int b = 8; b <= 11; ++b) engine::Physics2D::ignoreLayerCollision(a, b);
        auto* ground = engine::GameObject::create("Ground");
        ground->tag = "platfrom";
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which
        // deploy() places units by default. It spans 80 units across, from -40 to 40.
        ground->transform().setPosition({0, -0.5f, 0});
        auto* box = ground->addComponent<engine::BoxCollider2D>();
        box->setSize({80, 1});
        box->setIsTrigger(true);
        hub = engine::GameObject::create("Hub")->addComponent<UtilSingleton>();
        // The names of the effects the hub can create. SpwanEffect must be among them for the
        // tests that count spawn effects.
        for (const char* t : {"CannonBallEffect", "MissileSmokeEffect", "MissileBlastEffect", "ArrowShowerEffect", "SpwanEffect"})
            hub->particalPrefebsToInstantiate.push_back({t});
    }

    void TearDown() override {
        // Collision settings are global, so the ignored layer pairs would otherwise reach into
        // later tests.
        engine::Physics2D::resetSettings();
        HeadlessTest::TearDown();
    }

    // A fresh offline campaign battle's flags.
    static void resetBattleFlags() {
        BattleStatics::reset();
        GloalConstants::DestroyAllGameObjects = false;
        LoadingScene::IS_OFFLINE_MODE = true;
        EnemySpwaner::isFirstWaitTime = true;
    }

    // Deploys a template through the room service; `computer` puts it on the computer's side
    // between creation and start, as the wave script does.
    template <class T = EnemyMovement>
    T* deploy(const std::string& templ, float x, engine::ValueArray data = {}, bool computer = false, float y = 0) {
        // Returns null after recording a failure if the template doesn't load or has no component
        // of type T. The side is set before a frame has run, because the unit reads it when it
        // starts. The empty viewpoint of a null return is not handled by callers, so a failed
        // deployment ends the test.
        engine::room::View* v =
            engine::room::RoomService::client().instantiate(templ, {x, y, 0}, {}, 0, std::move(data));
        EXPECT_TRUE(v && v->gameObject) << templ << ": " << engine::Assets::lastError();
        if (!v || !v->gameObject) return nullptr;
        T* unit = v->gameObject->getComponent<T>();
        EXPECT_NE(unit, nullptr) << templ;
        if (unit && computer) unit->isAllies_InOfflineMode = false;
        return unit;
    }
    // Stamped with the current room time, so nearly the whole delay remains, and with an explicit
    // level 0.
    engine::ValueArray spawnNow(float delay = 0.5f) {
        return UnitSpawnData::make(delay, engine::room::RoomService::client().serverTime(), 0);
    }

    static PlayerProperties* props(EnemyMovement* u) { return u->gameObject()->getComponent<PlayerProperties>(); }
    static engine::Skeleton* skel(EnemyMovement* u) { return u->gameObject()->getComponentInChildren<engine::Skeleton>(true); }
    static engine::AnimController* anim(EnemyMovement* u) {
        return u->gameObject()->getComponentInChildren<engine::AnimController>(true);
    }
    // Objects already marked for destruction are left out, as they can stay in the list until the
    // frame ends.
    static int liveCount(const std::string& name) {
        int n = 0;
        for (auto* g : engine::GameObject::all())
            if (g->name == name && !g->isDestroying()) ++n;
        return n;
    }
    // Plays of a sound so far (the recording backend keeps the clip names).
    static int plays(SOUND s) {
        // Recorded clips are compared in lower case. The unsigned char parameter matters because
        // tolower is undefined for negative values.
        std::string clip = soundName(static_cast<int>(s));
        std::transform(clip.begin(), clip.end(), clip.begin(), [](unsigned char c) { return std::tolower(c); });
        return static_cast<int>(std::count_if(engine::Audio::played().begin(), engine::Audio::played().end(),
                                              [&](const engine::Audio::Played& p) { return p.clip == clip; }));
    }

    UtilSingleton* hub = nullptr;
};
