/*
 * Puts a battle into a known state: SetUp() resets input, makes audio record, fixes the random
 * seed and clears the game-wide flags, then load() turns a Kind into mode flags and runs the
 * scene's first frame. Tests read the result by object path or through the hero. Since the flags
 * are static, they are cleared both before and after a test.
 */
#pragma once
// The real battle scene loaded headless as a campaign level, the tutorial battle or a bot match,
// stepped on the fixed clock.
#include <gtest/gtest.h>

#include <memory>

#include "BattleStatics.h"
#include "battle/CamaraPanStartAndEnd.h"
#include "battle/EnemySpwaner.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "tests/core/HeadlessFixture.h"
#include "units/EnemyMovement.h"

class BattleScene : public HeadlessTest {
protected:
    enum class Kind { Campaign, Tutorial, Bot };

    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Input::reset();
        engine::Input::install();
        engine::Audio::useRecording();
        engine::Random::seed(3);
        resetFlags();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        gameData.reset();
        resetFlags();
    }
    // The game data the game's battles find (see BattleStatics::gameData).
    void giveGameData() {
        gameData = BattleStatics::gameData();
        ASSERT_TRUE(gameData);
    }
    std::unique_ptr<GloalConstants> gameData;
    static void resetFlags() { BattleStatics::reset(); }
    void load(Kind k) {
        // Set before the load, so the scene starts up under them. Campaign leaves the other two
        // flags false; a bot match counts as offline play too.
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::IS_FTUE_ON = k == Kind::Tutorial;
        GloalConstants::isOpponentBoatMode = k == Kind::Bot;
        engine::SceneManager::loadScene(toIndex(SceneIndex::Battle));
        engine::SceneManager::processPendingLoad();
        frames(1);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(EnemySpwaner::GetEnemySpwaner(), nullptr);
    }
    static engine::GameObject* find(const std::string& path) { return engine::GameObject::find(path); }
    // A path that finds nothing gives false, just like a hidden object.
    static bool shown(const std::string& path) {
        auto* g = find(path);
        return g && g->activeInHierarchy();
    }
    static HeroMovement* myHero() {
        for (auto* h : engine::GameObject::findObjectsOfType<HeroMovement>())
            if (h->isAllies_InOfflineMode) return h;
        return nullptr;
    }
};
