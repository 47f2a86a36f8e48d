/*
 * Starts a campaign battle once from the home scene by setting the static state that describes an
 * offline match and then loading the Loading scene. takeLevelAndDeck runs first, because the log
 * line and the wave creator both read the level it may change. The scene load comes last, after
 * the offline flags, the level and the spawner are ready.
 */
#include "core/dev/DevCampaignBattle.h"

#include "battle/EnemySpwaner.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "battle/OfflineWaveCreator.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "menus/GameStateCanvas.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomService.h"

KR_COMPONENT(DevCampaignBattle);

void DevCampaignBattle::update() {
    if (started_ || !engine::Settings::getBool(SettingKey)) return;
    if (engine::SceneManager::activeSceneIndex() != toIndex(SceneIndex::Home) || engine::SceneManager::loadPending())
        return;
    // Set before the work begins, so later updates return at the top and a return to the home
    // scene starts no second battle.
    started_ = true;
    takeLevelAndDeck();
    engine::log::info("campaign battle start, level " + std::to_string(MenuChallenges::levelCurrentSelected) +
                      (GloalConstants::IS_FTUE_ON ? " (tutorial)" : ""));
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateGamePlay);
    LoadingScene::IS_OFFLINE_MODE = true;
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = false;
    LoadingScene::IS_TEST_MODE_ON = false;
    PhotonSuperclass::isOffline = true;
    engine::room::RoomService::client().setOfflineMode(true);
    GloalConstants::isOpponentBoatMode = false;
    GloalConstants::isOpponentConnected = false;
    OfflineWaveCreator::SetCurrentLevel(MenuChallenges::levelCurrentSelected);
    EnemySpwaner::Reset();
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
}

void DevCampaignBattle::takeLevelAndDeck() {
    if (engine::Settings::has(LevelKey)) {
        // The fallback of -1 lies outside the range, so a read that yields it ends in the warning
        // and not in level 0.
        const int level = engine::Settings::getInt(LevelKey, -1);
        if (level >= 0 && level < OfflineLevels::TOTAL_LEVEL) {
            MenuChallenges::levelCurrentSelected = level;
            // Naming a valid level switches the tutorial off, even for level 0. With no level
            // named, the flag stays as it was.
            GloalConstants::IS_FTUE_ON = false;
        } else {
            engine::log::warning(std::string(LevelKey) + " is not a level index 0 to 54; the selected level stays");
        }
    }
    if (!engine::Settings::has(DeckKey)) return;
    auto kinds = engine::Settings::getIntList(DeckKey);
    OfflineLevels::Deck deck;
    // A list shorter than the deck leaves the remaining slots as Nun: with two kinds listed, slots
    // 0 and 1 take them and the rest keep this filling.
    deck.fill(EnemyType::Nun);
    bool ok = kinds && !kinds->empty() && kinds->size() <= deck.size();
    // The first kind out of range clears ok and ends the loop. The work is done on a local deck,
    // so a rejected list leaves developerDeck untouched.
    for (size_t i = 0; ok && i < kinds->size(); ++i) {
        ok = (*kinds)[i] >= 1 && (*kinds)[i] <= 54;
        if (ok) deck[i] = static_cast<EnemyType>((*kinds)[i]);
    }
    if (!ok) {
        engine::log::warning(std::string(DeckKey) + " must list one to eight kinds 1 to 54; the level's deck stays");
        return;
    }
    OfflineLevels::developerDeck = deck;
    engine::log::info("campaign battle deck from the settings");
}
