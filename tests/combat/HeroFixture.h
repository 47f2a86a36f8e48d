/*
 * Gives hero tests a loaded scene and a known global state. SetUp resets the engine-side input,
 * audio and random generator, clears the match statics, lets the virtual matchFlags choose the
 * kind of match, and only then loads the scene and looks up the hero and the dummy. Derived
 * fixtures override matchFlags and extend SetUp after calling this one. TearDown clears the
 * statics again so that nothing reaches the next test.
 */
#pragma once
// The combat sandbox scene (ground "platfrom", camera, touch input, hub, sounds, the hero and
// dummies on layer 9), loaded headless, plus helpers to add heroes and units.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "battle/HudCrwonOffline.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/core/HeadlessFixture.h"
#include "units/EnemyMovement.h"

// The hero and dummy pointers are borrowed from the loaded scene; the fixture never deletes them.
class HeroSandbox : public HeadlessTest {
protected:
    engine::ScriptRunner runner;
    HeroMovement* hero = nullptr;
    PlayerProperties* dummy = nullptr;

    // Flags of the match kind, set before the scene loads.
    virtual void matchFlags() {
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::isOpponentBoatMode = false;
        GloalConstants::isOpponentConnected = false;
    }

    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Input::reset();
        engine::Input::install();
        engine::Audio::useRecording();
        engine::Audio::clearPlayed();
        engine::Random::seed(5);
        resetMatch();
        // Has to follow resetMatch, which would wipe the choice: it sets IS_OFFLINE_MODE to false,
        // and the default matchFlags then sets it to true.
        matchFlags();
        auto* hud = engine::GameObject::create("HudCrwonOffline")->addComponent<HudCrwonOffline>();
        hud->timeLeft = 100;
        std::ifstream in(std::string(KR_TEST_DIR) + "/sandbox.json");
        std::stringstream ss;
        ss << in.rdbuf();
        ASSERT_TRUE(engine::Assets::loadSceneJson(ss.str(), "sandbox.json")) << engine::Assets::lastError();
        hero = engine::GameObject::findObjectOfType<HeroMovement>();
        dummy = engine::GameObject::find("Dummy")->getComponent<PlayerProperties>();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        runner.uninstall();
        HeadlessTest::TearDown();
        // Runs last, so that statics changed while the scene is torn down are cleared as well.
        resetMatch();
    }
    // Writes statics only, so it works both before a scene exists and after it is gone.
    static void resetMatch() {
        LoadingScene::IS_OFFLINE_MODE = false;
        LoadingScene::IsGameOver = false;
        GloalConstants::IS_FTUE_ON = false;
        GloalConstants::IS_PAUSE = false;
        GloalConstants::isOpponentBoatMode = false;
        GloalConstants::isOpponentConnected = false;
        GloalConstants::isWinLoseOccured = false;
        GloalConstants::IsHeroWin = false;
        GloalConstants::DestroyAllGameObjects = false;
        GloalConstants::PauseUserGameInBoatMode = false;
        // The low-health pop-up has had its three showings: hits below a quarter do not halt here.
        GloalConstants::SHOW_POPUP_HEALTH_25_PER = GloalConstants::SHOW_POPUP_HEALTH_25_PER_MAX;
        // The starting point is a client outside any room that owns its objects and is master; an
        // online fixture switches isOffline off afterwards in matchFlags.
        PhotonSuperclass::isOffline = true;
        PhotonSuperclass::isMine = true;
        PhotonSuperclass::isMasterClient = true;
        PhotonSuperclass::isImAtLeft = true;
        SceneResync::Clear();
        HeroMovement::ResetStatics();
        EnemyMovement::HERO_STAR_COUNT = EnemyMovement::ENEMY_STAR_COUNT = 0;
    }
    void script(const std::string& text) {
        runner.parse(text);
        runner.install();
    }
    // Another hero from the template; `allied` false makes it the other side's (the bot's, offline).
    HeroMovement* spawnHero(engine::Vec3 at, bool allied) {
        engine::Assets::InstantiateOptions o;
        o.position = at;
        // The side is written before awake, so the hero's own set-up already sees which side it is
        // on.
        o.beforeAwake = [allied](engine::GameObject* go) {
            go->getComponent<HeroMovement>()->isAllies_InOfflineMode = allied;
        };
        engine::GameObject* go = engine::Assets::instantiate("Hero", o);
        // Null when the template could not be instantiated, so callers check the result.
        return go ? go->getComponent<HeroMovement>() : nullptr;
    }
    // A plain solid body with health, as a unit of a side stands.
    PlayerProperties* unit(const std::string& name, engine::Vec3 at, int layer, const char* tag) {
        auto* go = engine::GameObject::create(name);
        go->setLayer(layer);
        go->tag = tag;
        go->transform().setPosition(at);
        auto* box = go->addComponent<engine::BoxCollider2D>();
        box->setSize({0.8f, 1.6f});
        // Half the height of 1.6, which puts the bottom of the box at the given position and its
        // top 1.6 above: the unit stands on its point.
        box->setOffset({0, 0.8f});
        auto* p = go->addComponent<PlayerProperties>();
        // The fields are written directly because Health(value) is the path that triggers hit
        // reactions.
        p->health = p->maxHealth = 100;
        return p;
    }
    int playedCount(const std::string& clipPrefix) const {
        int n = 0;
        // Searching backwards from index 0 matches only at the start of the name, so the prefix
        // "hero_attacked_" also counts "hero_attacked_mili".
        for (auto& p : engine::Audio::played()) n += p.clip.rfind(clipPrefix, 0) == 0;
        return n;
    }
    static float x(const HeroMovement* h) { return h->transform().position().x; }
};
