#pragma once
// The game-wide flags a battle leaves behind, put back to a fresh offline start. Shared by the battle
// scene fixture and the headless auto-player, which runs without GoogleTest.
#include <memory>

#include "battle/CrownMove.h"
#include "battle/EnemySpwaner.h"
#include "battle/MenuChallenges.h"
#include "battle/MenuFTUEIngame.h"
#include "battle/OfflineWaveCreator.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/StatSheets.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "units/EnemyMovement.h"

struct BattleStatics {
    // The game data a battle finds, carried over from the home scene: the stat sheets and a new
    // player's card lists, so heroes, towers and units take their figures from the sheets (without
    // it they keep their templates' figures, a hero of 10 health). Null when either fails to load.
    static std::unique_ptr<GloalConstants> gameData() {
        auto gc = std::make_unique<GloalConstants>();
        gc->awake();
        if (!gc->LoadStatSheets(StatSheets::DefaultDirectory()) ||
            !gc->LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json"))
            return nullptr;
        return gc;
    }

    static void reset() {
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
};
