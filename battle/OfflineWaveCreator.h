#pragma once
// The computer's side in campaign levels and bot matches: works through the active wave script row
// by row, creating one unit per wait; in a bot match each unit is deployed in front of the bot hero.
#include <string>
#include <vector>

#include "battle/WaveScripts.h"
#include "core/EnemyType.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

class EnemySpwaner;

class OfflineWaveCreator : public PhotonSuperclass {
public:
    static inline OfflineWaveCreator* instance = nullptr;
    // The active script; empty until one is chosen.
    static inline WaveScripts::Script levelCurrent;
    static inline bool levelCurrentSet = false;

    engine::Ref<EnemySpwaner> enemySpwaner;
    engine::Ref<engine::GameObject> spwanPos;
    int spawned = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    static void SetCurrentLevel(int currentLevelID);
    // The campaign script of a level (tutorial while it runs; one-row fallback outside 0..54).
    static WaveScripts::Script GetOfflineLevels(int level);
    // The bot script of the next bot match (entries beyond the file's fall back to entry 0).
    static WaveScripts::Script GetOnlineLevels();
    static void OnGameStart();
    engine::Coroutine WaveCreator();
    void WaveStartInFTUEModeOnly();
    void SpwanEnemyOnBotMode(EnemyType kind);
    void spawnCampaignUnit(EnemyType kind);
    // The scene-load check of the card catalogue against the loaded scripts; false with the reason.
    bool catalogueComplete(std::string& error) const;

    // Single units for waves; the cards' own templates spawn groups.
    static std::string waveTemplate(EnemyType kind, const std::string& catalogueTemplate);
};
