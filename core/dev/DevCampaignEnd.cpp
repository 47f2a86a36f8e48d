/*
 * Watches for a running campaign battle and, once the set delay has passed, ends it with the next
 * crown count from the settings. battleStart_ and ended_ belong to one battle and are reset
 * whenever no such battle is running, while battles_ carries on through the run and picks the list
 * entry.
 */
#include "core/dev/DevCampaignEnd.h"

#include <algorithm>

#include "battle/OfflineLevels.h"
#include "core/GloalConstants.h"
#include "core/SceneIndex.h"
#include "net/UtilSingleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(DevCampaignEnd);

void DevCampaignEnd::update() {
    if (!engine::Settings::has(SettingKey)) return;
    const bool inBattle = engine::SceneManager::activeSceneIndex() == toIndex(SceneIndex::Battle) &&
                          !engine::SceneManager::loadPending() && OfflineLevels::campaign();
    if (!inBattle) {
        battleStart_ = -1;
        ended_ = false;
        return;
    }
    if (battleStart_ < 0) battleStart_ = engine::Time::time();
    if (ended_ || GloalConstants::isWinLoseOccured || !UtilSingleton::refrence) return;
    if (engine::Time::time() - battleStart_ < engine::Settings::getDouble(AfterKey, 6)) return;
    // Set before the list is checked, so a malformed list warns once per battle and not on every
    // update.
    ended_ = true;
    const auto list = engine::Settings::getIntList(SettingKey);
    if (!list || list->empty()) {
        engine::log::warning(std::string(SettingKey) + " is not a list of crowns; the battle goes on");
        return;
    }
    // With the list 3, 1 the first battle gets 3 crowns, the second 1 and later ones 1 again,
    // because the index stops at the last entry. battles_ moves on only here, after the list has
    // proved usable.
    const int crowns = static_cast<int>(std::clamp<long long>((*list)[std::min(battles_++, list->size() - 1)], 0, 3));
    engine::log::info("developer end of the campaign battle with " + std::to_string(crowns) + " crowns");
    if (crowns > 0) EnemyMovement::Set_HERO_STAR_COLLECTED(crowns);
    // One crown gives 1 to 3 and a loss; two crowns leave the enemy's count as it stands and win.
    if (crowns < 2) EnemyMovement::Set_ENEMY_STAR_COLLECTED(3);
    // Offline this client is the master: the argument names whether it lost.
    UtilSingleton::refrence->WonLoseOccured(crowns < 2);
}
