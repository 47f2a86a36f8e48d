/*
 * Picks one wave script for the battle and plays it as a coroutine that creates the computer's
 * units. start() checks the card catalogue, resets the shared battle state, settles the static
 * levelCurrent unless one was already chosen, and then launches WaveCreator, which the tutorial
 * battle leaves to WaveStartInFTUEModeOnly. For each spawn the coroutine asks the global mode
 * flags whether the unit goes to the fixed campaign point or in front of the bot hero. Both routes
 * end in markComputer, which puts the unit on the computer's side and hands it to SceneResync.
 */
#include "battle/OfflineWaveCreator.h"

#include "battle/CrownMove.h"
#include "battle/EnemySpwaner.h"
#include "battle/HudCrown.h"
#include "battle/HudCrwonOffline.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/room/RoomService.h"
#include "platform/room/RoomClient.h"
#include "units/EnemyMovement.h"
#include "units/UnitSpawnData.h"

KR_COMPONENT(OfflineWaveCreator);

void OfflineWaveCreator::fields(engine::Fields& f) {
    f("enemySpwaner", enemySpwaner);
    f("spwanPos", spwanPos);
}

void OfflineWaveCreator::awake() {
    PhotonSuperclass::awake();
    instance = this;
    expose("WaveStartInFTUEModeOnly", &OfflineWaveCreator::WaveStartInFTUEModeOnly);
}

void OfflineWaveCreator::onDestroy() {
    // Clears the pointer only if it is still this object's, so a successor whose awake() ran first
    // stays registered.
    if (instance == this) instance = nullptr;
}

// Script names are built from the level: 12 gives "level-12", or "level-12-easy" when
// PlayDifficultLevel(13) says no, since that call takes the level plus one. The tutorial wins over
// any level number. A level outside 0..54 gets the one-row fallback silently, while a missing name
// inside the range also logs a warning.
WaveScripts::Script OfflineWaveCreator::GetOfflineLevels(int level) {
    const bool tutorial = GloalConstants::IS_FTUE_ON || level == -1;
    std::string name = tutorial ? "tutorial" : "level-" + std::to_string(level);
    if (!tutorial && level >= 0 && level <= 54) {
        for (int v : {3, 7, 12, 13, 17, 23})
            if (v == level && !OfflineLevels::PlayDifficultLevel(level + 1)) name += "-easy";
    }
    if (tutorial || (level >= 0 && level <= 54))
        if (const auto* s = WaveScripts::find(name)) return *s;
    if (!tutorial && (level < 0 || level > 54)) return {{5, 2, 3}};
    engine::log::warning("wave script " + name + " is not in the data file; using the one-row fallback");
    return {{5, 2, 3}};
}

WaveScripts::Script OfflineWaveCreator::GetOnlineLevels() {
    int entry = OfflineLevels::SetLevelOnlineCalculated();
    // Entries 23..29 play a campaign level's script.
    const int level = WaveScripts::botLevel(entry);
    // A negative botLevel result means the entry has a bot script of its own, so entry 4 would
    // then look for "bot-4".
    std::string name = level >= 0 ? "level-" + std::to_string(level) : "bot-" + std::to_string(entry);
    if (const auto* s = WaveScripts::find(name)) return *s;
    engine::log::warning("wave script " + name + " is not in the data file; playing bot-0");
    if (const auto* s = WaveScripts::find("bot-0")) return *s;
    return {{5, 2, 3}};
}

void OfflineWaveCreator::SetCurrentLevel(int currentLevelID) {
    levelCurrent = LoadingScene::IS_OFFLINE_MODE && GloalConstants::isOpponentBoatMode ? GetOnlineLevels()
                                                                                        : GetOfflineLevels(currentLevelID);
    // Static like the script itself, so a choice made before this component starts is kept:
    // start() picks a level only while this is false.
    levelCurrentSet = true;
}

void OfflineWaveCreator::OnGameStart() {
    EnemySpwaner::Reset();
    HeroMovement::cameraInit = false;
    HeroMovement::isCameraFliped = false;
    SceneResync::Clear();
    EnemyMovement::HERO_STAR_COUNT = 0;
    EnemyMovement::ENEMY_STAR_COUNT = 0;
    // The HUD is refreshed after both star counts are back at zero, and it may be absent.
    if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
}

// Every kind a wave script sends needs a catalogue entry whose template exists, and the single-unit
// templates of the group kinds must be there too.
bool OfflineWaveCreator::catalogueComplete(std::string& error) const {
    const EnemySpwaner* c = enemySpwaner.get();
    if (!c) {
        error = "Battle: the wave spawner has no battle controller";
        return false;
    }
    // The scripts must be loaded first, because the check walks the kinds they use.
    WaveScripts::ensureLoaded();
    return WaveScripts::checkCatalogue(
        [c](int kind) {
            const std::string templ = c->GetPrefabEnemy(static_cast<EnemyType>(kind));
            return !templ.empty() && engine::Assets::templateExists(templ);
        },
        "Battle", error);
}

void OfflineWaveCreator::start() {
    // An incomplete catalogue is only logged; the battle still starts, and a kind without an entry
    // is skipped with a warning when its turn comes.
    if (std::string error; !catalogueComplete(error)) engine::log::error("load error: " + error);
    if (LoadingScene::IS_TEST_MODE_ON) return;
    OnGameStart();
    // Must come before the coroutine starts, because WaveCreator copies levelCurrent when it
    // begins.
    if (!levelCurrentSet) SetCurrentLevel(MenuChallenges::levelCurrentSelected);
    if (!OfflineLevels::tutorialBattle()) startCoroutine(WaveCreator());
    if (OfflineLevels::campaign()) {
        // Cleared only after SetCurrentLevel has read the boat flag; WaveCreator reads it again at
        // every spawn, so from here on units take the campaign route.
        GloalConstants::isOpponentConnected = false;
        GloalConstants::isOpponentBoatMode = false;
    }
}

void OfflineWaveCreator::WaveStartInFTUEModeOnly() { startCoroutine(WaveCreator()); }

engine::Coroutine OfflineWaveCreator::WaveCreator() {
    // Works on a copy, so choosing another level during the battle does not change the rows being
    // played.
    const WaveScripts::Script rows = levelCurrent;
    for (size_t i = 0; i < rows.size(); ++i) {
        while (GloalConstants::IS_PAUSE || GloalConstants::isWinLoseOccured) co_await engine::WaitForSeconds(0.3f);
        const float interval = rows[i][1];
        // A row is {kind, seconds between units, count}. {5, 2, 3} lasts 2 * 3 = 6 seconds and
        // spawns at 2, 4 and 6; ending half a step early stops rounding from adding a fourth unit.
        // A count of 0 gives one interval and so one unit.
        float total = interval * rows[i][2];
        if (total <= 0) total = interval;
        // A row ends on its last spawn: with exact waits, [kind, t, n] makes max(n, 1) units.
        const double end = engine::Time::time() + total - engine::Time::HalfStep;
        while (engine::Time::time() < end) {
            co_await engine::WaitForSeconds(interval);
            // The wait has already passed, so a skipped spawn uses up its slot and the row still
            // ends on time. A pause is looked at only between rows, not here.
            if (LoadingScene::IsGameOver) continue;
            EnemyType kind = GloalConstants::GetEnemyTypeFromInt(static_cast<int>(rows[i][0]));
            if (LoadingScene::IS_OFFLINE_MODE && GloalConstants::isOpponentBoatMode) SpwanEnemyOnBotMode(kind);
            else if (HudCrwonOffline::GetTimeLeft() >= 0) spawnCampaignUnit(kind);
        }
    }
}

std::string OfflineWaveCreator::waveTemplate(EnemyType kind, const std::string& catalogueTemplate) {
    const char* n = nullptr;
    switch (kind) {
        case EnemyType::ARCHER: n = "ArcherAllie"; break;
        case EnemyType::FIRE_THROWING_BAT: n = "FireThrowingBat"; break;
        case EnemyType::SMALL_BOMBER_BALLOON: n = "SmallBomberBallon"; break;
        case EnemyType::SMALL_SOLDIER: n = "SmallSoldier"; break;
        case EnemyType::ARMERED_SOLDIER: n = "ArmedSoldier"; break;
        case EnemyType::DWARF: n = "DwarfKnife"; break;
        default: break;
    }
    // Until a kind's own single-unit template exists, its card's template stands in.
    if (n && engine::Assets::templateExists(n)) return n;
    return catalogueTemplate;
}

namespace {
// Accepts null, so callers can pass the result of Instantiate straight in. An object without
// EnemyMovement gets no side but is still handed to SceneResync.
void markComputer(OfflineWaveCreator* self, engine::GameObject* go) {
    if (!go) return;
    if (auto* u = go->getComponent<EnemyMovement>()) u->isAllies_InOfflineMode = false;
    SceneResync::Spwan(self, go);
}
}  // namespace

void OfflineWaveCreator::spawnCampaignUnit(EnemyType kind) {
    auto* c = enemySpwaner.get();
    // A missing controller also leaves the name empty, so the return below covers it and c can be
    // used freely afterwards.
    std::string templ = c ? waveTemplate(kind, c->GetPrefabEnemy(kind)) : std::string();
    if (templ.empty()) {
        engine::log::warning("wave kind " + std::to_string(static_cast<int>(kind)) + " has no catalogue entry");
        return;
    }
    engine::Vec3 p = spwanPos ? spwanPos->transform().position() : engine::Vec3{};
    // The spawn point supplies only x and z; the height depends on the kind.
    p.y = c->GetEnemyPositionY(kind);
    markComputer(this, NetworkObjects::Instantiate(templ, p));
    ++spawned;
}

void OfflineWaveCreator::SpwanEnemyOnBotMode(EnemyType kind) {
    auto* c = enemySpwaner.get();
    const EnemySpwaner::SpwanButton* card = c ? c->GetSpwanButtonByEnemyType(kind) : nullptr;
    auto* hub = UtilSingleton::refrence;
    engine::GameObject* bot = hub ? hub->botHeroObject.get() : nullptr;
    if (!card) {
        engine::log::warning("bot wave kind " + std::to_string(static_cast<int>(kind)) + " has no catalogue entry");
        return;
    }
    // Without a bot hero the unit is placed relative to the right edge of the field.
    engine::Vec3 h = bot ? bot->transform().position() : engine::Vec3{EnemySpwaner::rightExteremeX, 0, 0};
    float L = EnemySpwaner::leftExteremeX;
    float R = EnemySpwaner::rightExteremeX;
    // Keeps the unit on the field: with edges at -10 and 10, a hero at 8 and a distance of 5, 13
    // becomes 10. The left edge must not exceed the right one, or std::clamp is undefined.
    float x = std::clamp(h.x + card->spwanDistance.x, L, R);
    engine::Vec3 p{x, h.y + card->spwanDistance.y, h.z};
    // Stays empty when there is no GloalConstants instance, and the spawn data is then made
    // without a level.
    std::optional<int> level;
    if (GloalConstants::instance) level = GloalConstants::instance->GetLevelUpgradeOfEnemyType(kind);
    auto data = UnitSpawnData::make(0.5f, engine::room::RoomService::client().serverTime(), level);
    markComputer(this, NetworkObjects::Instantiate(waveTemplate(kind, card->prefeb.name), p, {}, data));
    ++spawned;
}
