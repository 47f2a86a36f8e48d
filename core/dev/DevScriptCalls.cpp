/*
 * Lets a script act on a live battle by step name: run matches the name and hands over to one of
 * three functions. Each step looks up its objects at the moment of the call and keeps no state of
 * its own. A step that finds its battle objects missing returns false with the reason in why, and
 * an unknown name does the same.
 */
#include "core/dev/DevScriptCalls.h"

#include <nlohmann/json.hpp>

#include "battle/EnemySpwaner.h"
#include "battle/MenuWinLose.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "net/MatchSummary.h"
#include "platform/engine/GameObject.h"
#include "platform/room/RoomService.h"
#include "units/EnemyMovement.h"

namespace {

// The hit a finger would need minutes for: the opponent's castle copy taken to 0 here.
bool fellOpponentCastle(std::string& why) {
    // The search stops at the first cannon tower that is not this side's and has its properties; a
    // tower without them is passed over.
    for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>())
        if (u->enemyType == EnemyType::TOWER_CANNON && !u->isMineUpdated() && u->properties) {
            u->properties->Health(0);
            return true;
        }
    why = "no castle of the opponent's here";
    return false;
}

// The battle clock moved on to two seconds before time is up, so the sudden death (or the end)
// comes without minutes of waiting.
bool nearTimeUp(std::string& why) {
    auto* spawner = engine::GameObject::findObjectOfType<EnemySpwaner>();
    // The regular period must be running, since the step works by moving that period's start time.
    if (!spawner || !EnemySpwaner::isFirstWaitTime) {
        why = "no battle in its regular time here";
        return false;
    }
    // The start is moved back so that all but two seconds have passed: with a timeWait3Sec of 180
    // it would lie 178 seconds before now.
    EnemySpwaner::initialTimeCaptured = EnemySpwaner::GetCurrentTime() - (spawner->timeWait3Sec - 2.0);
    return true;
}

// The outcome as this client sees it, and the result the room keeps.
bool noteResult(std::string&) {
    auto& c = engine::room::RoomService::client();
    nlohmann::json props = nlohmann::json::object();
    if (const auto* room = c.currentRoom())
        for (const auto& [k, v] : room->customProperties) {
            // Only Bool and Int properties are copied; values of other kinds are left out of the
            // summary.
            if (v.is(engine::Value::Kind::Bool)) props[k] = v.asBool();
            else if (v.is(engine::Value::Kind::Int)) props[k] = v.asInt();
        }
    auto* screen = engine::GameObject::findObjectOfType<MenuWinLose>();
    MatchSummary::Set("result", {{"over", GloalConstants::isWinLoseOccured},
                                 {"heroWin", GloalConstants::IsHeroWin},
                                 {"hero", EnemyMovement::HERO_STAR_COUNT},
                                 {"enemy", EnemyMovement::ENEMY_STAR_COUNT},
                                 {"selfHealth", HeroMovement::SELF_HERO_HEALTH},
                                 {"enemyHealth", HeroMovement::ENEMY_HERO_HEALTH},
                                 {"inRoom", c.inRoom()},
                                 {"roomName", c.inRoom() ? c.currentRoom()->name : ""},
                                 {"screen", screen != nullptr},
                                 {"rematchOff", screen && screen->disableRematch},
                                 {"props", props}});
    return true;
}

}  // namespace

bool DevScriptCalls::run(const std::string& name, std::string& why) {
    if (name == "fellOpponentCastle") return fellOpponentCastle(why);
    if (name == "nearTimeUp") return nearTimeUp(why);
    if (name == "noteResult") return noteResult(why);
    why = "no step named " + name;
    return false;
}
