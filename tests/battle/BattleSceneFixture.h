#pragma once
// The real battle scene loaded headless as a campaign level, the tutorial battle or a bot match,
// stepped on the fixed clock.
#include <gtest/gtest.h>

#include <memory>

#include "battle/CamaraPanStartAndEnd.h"
#include "battle/CrownMove.h"
#include "battle/EnemySpwaner.h"
#include "battle/MenuChallenges.h"
#include "battle/MenuFTUEIngame.h"
#include "battle/OfflineWaveCreator.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/StatSheets.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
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
    // The game data the game's battles find, carried over from the home scene: the stat sheets and
    // a new player's card lists, so heroes, towers and units take their figures from the sheets.
    // Without it they keep their templates' figures (a hero of 10 health).
    void giveGameData() {
        gameData = std::make_unique<GloalConstants>();
        gameData->awake();
        ASSERT_TRUE(gameData->LoadStatSheets(StatSheets::DefaultDirectory()));
        ASSERT_TRUE(gameData->LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json"));
    }
    std::unique_ptr<GloalConstants> gameData;
    static void resetFlags() {
        GloalConstants::ResetStatics();
        GloalConstants::IS_FTUE_ON = false;
        GloalConstants::isOpponentConnected = false;
        GloalConstants::isWinLoseOccured = false;
        GloalConstants::IS_PAUSE = false;
        GloalConstants::isOpponentBoatMode = false;
        GloalConstants::IsHeroWin = false;
        LoadingScene::resetFlags();
        PhotonSuperclass::isOffline = true;
        PhotonSuperclass::isImAtLeft = true;
        SceneResync::Clear();
        EnemySpwaner::ResetStatics();
        HeroMovement::ResetStatics();
        EnemyMovement::ResetBattleStatics();
        MenuFTUEIngame::STEP_COUNTER = 0;
        OfflineWaveCreator::levelCurrentSet = false;
        MenuChallenges::levelCurrentSelected = 0;
        CrownMove::Reset();
    }
    void load(Kind k) {
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::IS_FTUE_ON = k == Kind::Tutorial;
        GloalConstants::isOpponentBoatMode = k == Kind::Bot;
        engine::SceneManager::loadScene(toIndex(SceneIndex::Battle));
        engine::SceneManager::processPendingLoad();
        frames(1);
        ASSERT_NE(EnemySpwaner::GetEnemySpwaner(), nullptr);
    }
    static engine::GameObject* find(const std::string& path) { return engine::GameObject::find(path); }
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
