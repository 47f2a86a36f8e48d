#include "net/NetworkTemplates.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>

#include "core/EnemyType.h"
#include "core/SceneIndex.h"
#include "core/UnitCatalogue.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"
#include "platform/room/RoomClient.h"

namespace {

// Templates the battle creates by a name written in its code rather than in a template or scene
// field: the towers and heroes of both ends, the hero's and the long-bow unit's arrows, the blasts
// a field names only by its default, and the death effects.
const char* const BattleOwn[] = {
    "Hero", "StaticArrowPlacableTower", "StaticBomberPlacableTower", "StaticCastelOpponentOfflineTower",
    "WeaponArrowHero", "WeaponLongBowmanArcherArrowForDamage", "archerarrowweapon", "BlastMothrerDwarfEntry",
    "BlasteffectIceMagician", "DeadEffect", "DeadEffectAir", "CatapaultDismental", "BlastDieDumbSolider",
    "BlastEffectHut", "BlastEffecDieTowerArcher", "BlastDieCannonTower", "BlastDieCannonTowerOffline",
};

void texts(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) out.insert(j.get<std::string>());
    else if (j.is_array() || j.is_object())
        for (const auto& e : j) texts(e, out);
}

nlohmann::json readJson(const std::string& file) {
    auto text = engine::Assets::readText(file);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

bool networked(const nlohmann::json& root) {
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) return false;
    for (const auto& c : root["components"])
        if (c.is_object() && c.value("component", "") == "NetworkView") return true;
    return false;
}

std::set<std::string> find() {
    std::deque<std::string> next;
    for (int k = 0; k < ENEMY_TYPE_COUNT; ++k)
        if (const char* t = UnitCatalogue::find(toEnemyType(k)).templateName) next.push_back(t);
    for (const char* t : BattleOwn) next.push_back(t);
    std::set<std::string> named;
    texts(readJson(engine::Assets::sceneFile(toIndex(SceneIndex::Battle))), named);
    next.insert(next.end(), named.begin(), named.end());

    std::set<std::string> seen, allowed;
    while (!next.empty()) {
        std::string name = std::move(next.front());
        next.pop_front();
        if (name.empty() || !seen.insert(name).second || !engine::Assets::templateExists(name)) continue;
        nlohmann::json root = readJson("templates/" + name + ".json");
        if (networked(root)) allowed.insert(name);
        std::set<std::string> refs;
        texts(root, refs);
        for (const std::string& r : refs)
            if (!seen.count(r)) next.push_back(r);
    }
    return allowed;
}

}  // namespace

const std::set<std::string>& NetworkTemplates::Battle() {
    static std::map<std::string, std::set<std::string>> byRoot;
    auto it = byRoot.find(engine::Assets::root());
    if (it == byRoot.end()) it = byRoot.emplace(engine::Assets::root(), find()).first;
    return it->second;
}

void NetworkTemplates::AllowOn(engine::room::RoomClient& client) {
    const std::set<std::string>& names = Battle();
    if (names.empty()) {
        // Without the asset tree nothing could be told apart; refusing every creation would only
        // break the match.
        engine::log::warning("room: no networked templates found; a peer may create any template");
        return;
    }
    client.setAllowedTemplates(names);
}
