/*
 * Takes a bot match through two stages in update: it starts the match from the home scene, then
 * settles it in the battle scene with the crowns from the settings. started_ and decided_ let each
 * stage happen once in the component's life. Without a list of exactly two crowns the second stage
 * does not act and the battle runs its course.
 */
#include "core/dev/DevBotMatch.h"

#include <algorithm>

#include "battle/BotMatchStart.h"
#include "core/GloalConstants.h"
#include "core/SceneIndex.h"
#include "menus/MenuBattle.h"
#include "net/UtilSingleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(DevBotMatch);

void DevBotMatch::update() {
    if (!engine::Settings::getBool(SettingKey)) return;
    if (!started_) {
        if (engine::SceneManager::activeSceneIndex() != toIndex(SceneIndex::Home) || engine::SceneManager::loadPending())
            return;
        started_ = true;
        GloalConstants::IS_FTUE_ON = false;
        // The battle page the player would have passed counts its empty chest slots.
        MenuBattle::CHEST_BLANK_AVAILABLE = static_cast<int>(
            std::count(GloalConstants::CHEST_ADDED_LIST.begin(), GloalConstants::CHEST_ADDED_LIST.end(), -1));
        BotMatchStart::Start();
        return;
    }
    if (decided_ || engine::SceneManager::activeSceneIndex() != toIndex(SceneIndex::Battle)) return;
    auto crowns = engine::Settings::getIntList(ResultKey);
    if (!crowns || crowns->size() != 2) return;
    // The six seconds count from the first update that finds the battle scene active and a usable
    // crown list; -1 means not yet begun.
    if (battleSince_ < 0) battleSince_ = engine::Time::time();
    if (engine::Time::time() - battleSince_ < 6 || !UtilSingleton::refrence || GloalConstants::isWinLoseOccured) return;
    decided_ = true;
    // Clamping comes before narrowing to int, so 7 becomes 3 and -1 becomes 0.
    const int hero = static_cast<int>(std::clamp<long long>((*crowns)[0], 0, 3));
    const int enemy = static_cast<int>(std::clamp<long long>((*crowns)[1], 0, 3));
    engine::log::info("dev bot match: decided " + std::to_string(hero) + "-" + std::to_string(enemy));
    EnemyMovement::Set_HERO_STAR_COLLECTED(hero);
    EnemyMovement::Set_ENEMY_STAR_COLLECTED(enemy);
    // Offline the flag names the local side as the loser.
    UtilSingleton::refrence->WonLoseOccured(enemy > hero);
}
