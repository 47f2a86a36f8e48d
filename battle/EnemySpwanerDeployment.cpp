// The battle controller's deployment: where a card lands, the tap that plays it, and the result.
#include "battle/EnemySpwaner.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/PlayerProperties.h"
#include "combat/RangeWeaponMovement.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "net/NetworkObjects.h"
#include "net/UtilSingleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "units/EnemyMovement.h"
#include "units/UnitSpawnData.h"
#include "battle/EnemySpwanerInternal.h"

using namespace enemy_spwaner;

// ---- deployment ----------------------------------------------------------------------------------

bool EnemySpwaner::isBuildingCard(EnemyType k) {
    using E = EnemyType;
    // A kind listed here uses the hut lane ends in deploymentPoint and is subject to the side
    // check in buttonClicked; any other kind is handled as a unit in both places.
    return k == E::TOWER_BOMBER_PLACABLE || k == E::HUT_SMALL_BOMB_BALLOONS || k == E::HUT_SOLDIER ||
           k == E::HIDDEN_TOWER || k == E::LASER_TOWER || k == E::DWARF_HUT;
}

// The drop point is the hero's position shifted by the card's spwanDistance, held within the lane,
// then passed through the hub's free-spot search. The x shift is mirrored by side: with the hero
// at x 5 and a distance of -2, the left player lands at 7 and the right player at 3.
engine::Vec3 EnemySpwaner::deploymentPoint(const SpwanButton& card, engine::Vec3 hero) const {
    const bool building = isBuildingCard(card.enemytype);
    auto* l = (building ? leftExteremeForHut : leftExtereme).get();
    auto* r = (building ? rightExteremeForHut : rightExtereme).get();
    // A lane end missing from the scene becomes a huge number, so that side simply has no limit.
    const float L = l ? l->transform().position().x : -1e9f;
    const float R = r ? r->transform().position().x : 1e9f;
    const bool left = PhotonSuperclass::isImAtLeft;
    float x0 = left ? hero.x - card.spwanDistance.x : hero.x + card.spwanDistance.x;
    // Stays true only when x was pulled back to a lane end; the last else clears it. The search
    // receives it as its limit flag.
    bool atLimit = true;
    float x = x0;
    if (x0 < L) x = L;
    else if (x0 > R) x = R;
    else atLimit = false;
    engine::Vec3 p{x, hero.y + card.spwanDistance.y, hero.z};
    auto* hub = UtilSingleton::refrence;
    if (!hub) return p;
    engine::GameObject* proto = placementProbe(card.name.empty() ? card.prefeb.name : card.name);
    // The search runs on the box's centre; our templates stand on their pivot, so the answer is
    // taken back to the pivot (the towers' boxes sit above it, and a tower must not float).
    const engine::Vec2 off = proto ? proto->getComponent<engine::BoxCollider2D>()->offset() : engine::Vec2{};
    auto search = [&](engine::Vec3 at, bool limit) {
        // Example: a box offset of y 1.5 and a found centre at y 2 give a pivot at y 0.5. Without
        // a probe the offset is zero and the answer is used unchanged.
        engine::Vec3 q = hub->getPlacablePosition(proto, at, left, limit);
        if (proto) q = {q.x - off.x, q.y - off.y, q.z};
        return q;
    };
    p = search(p, atLimit);
    // A search that began inside the lane may answer with a spot beyond it. It is then repeated
    // from the lane end that was crossed, this time with the limit flag set.
    if (!atLimit && (p.x < L || p.x > R)) p = search({p.x < L ? L : R, p.y, p.z}, true);
    return p;
}

engine::GameObject* EnemySpwaner::placementProbe(const std::string& templ) const {
    // Each template name is read and parsed once. A null result is stored too, so a template that
    // is no placeable tower does not reach the file again.
    if (auto it = probes_.find(templ); it != probes_.end()) return it->second.get();
    engine::GameObject* probe = nullptr;
    // What the free-spot search needs of a template: its placeable-tower mark and its root box.
    auto text = engine::Assets::readText("templates/" + templ + ".json");
    // Parsing runs with exceptions off: missing or malformed text yields a value that is no
    // object, the component scan is skipped and the probe stays null.
    nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool placeable = false;
    const nlohmann::json* box = nullptr;
    if (root.is_object() && root.contains("components") && root["components"].is_array())
        for (const auto& c : root["components"]) {
            if (!c.is_object()) continue;
            const std::string kind = c.value("component", "");
            if (kind == "PlayerProperties") placeable = c.value("isPlacableTower", false);
            // The pointer refers into root, so root must stay alive and unchanged until the size
            // and offset have been read below.
            if (kind == "BoxCollider2D") box = &c;
        }
    if (placeable && box) {
        // The default is returned unless the key holds exactly two numbers, which gives a box of
        // size 1 by 1 with no offset.
        auto vec2 = [](const nlohmann::json& j, const char* key, engine::Vec2 def) {
            if (!j.contains(key) || !j[key].is_array() || j[key].size() != 2 || !j[key][0].is_number() || !j[key][1].is_number())
                return def;
            return engine::Vec2{j[key][0].get<float>(), j[key][1].get<float>()};
        };
        // Kept inactive: it never runs and never meets anything, it only answers the search.
        probe = engine::GameObject::create("PlacementProbe " + templ, const_cast<engine::GameObject*>(gameObject()));
        // Switched off before the components are added, so neither of them is ever attached to an
        // active object.
        probe->setActive(false);
        probe->addComponent<PlayerProperties>()->isPlacableTower = true;
        auto* collider = probe->addComponent<engine::BoxCollider2D>();
        collider->setSize(vec2(*box, "size", {1, 1}));
        collider->setOffset(vec2(*box, "offset", {0, 0}));
    }
    probes_[templ] = engine::Ref<engine::GameObject>(probe);
    return probe;
}

void EnemySpwaner::buttonClicked(int index) {
    SpwanButtonInfo* s = nullptr;
    // Slots are matched by their buttonIndex, not by their position in the list. A disabled slot
    // is passed over, so tapping it does nothing and is not counted as refused.
    for (auto& b : buttonList)
        if (b.buttonIndex == index && b.info.isEnabled) {
            s = &b;
            break;
        }
    if (!s || GloalConstants::isWinLoseOccured) return;
    // Two taps in one step were both judged on the same affordability: pay only what is there.
    if (elixir < s->info.prize || s->info.prize < 0) {
        // A negative cost ends here as well, since subtracting it further down would raise the
        // elixir.
        ++refusedTaps;
        engine::log::info("tap refused: elixir " + std::to_string(elixir) + " is below the cost " +
                          std::to_string(s->info.prize));
        return;
    }
    SoundManager::Play(SOUND::BUTTON_CLICK);
    engine::Vec3 hero = UtilSingleton::refrence ? UtilSingleton::refrence->heroPosition : engine::Vec3{};
    if (isBuildingCard(s->info.enemytype)) {
        const bool left = PhotonSuperclass::isImAtLeft;
        // The two limits overlap: at x 2.5 either side may build, while at x 2 the right player is
        // refused and at x 3 the left player is still allowed. A refusal returns before payment,
        // so the elixir and the card are kept.
        if ((left && hero.x > 3) || (!left && hero.x <= 2)) {
            show(objTowerNotPlaceInfo, true);
            if (auto* t = txtYoucantplacebuildings.get()) t->text = StringConstants::You_cannot_place_buildings_on_opponent;
            // The method is called by its name as text, so renaming it means changing this string
            // too.
            invoke("ShowTowerNotPlaceInfoOff", 1.5f);
            return;
        }
    }
    engine::Vec3 p = deploymentPoint(s->info, hero);
    // Stays empty when there is no GloalConstants instance, and the spawn data is then made
    // without a level.
    std::optional<int> level;
    if (GloalConstants::instance) level = GloalConstants::instance->GetLevelUpgradeOfEnemyType(s->info.enemytype);
    // The time stamp is the room's clock even in an offline battle, unlike GetCurrentTime, which
    // switches to game time there.
    auto data = UnitSpawnData::make(0.5f, engine::room::RoomService::client().serverTime(), level);
    engine::GameObject* go = NetworkObjects::Instantiate(s->info.name, p, {}, data);
    // Offline, the player's own side is marked on the spawned object itself: on its EnemyMovement
    // if it has one, otherwise on the RangeWeaponMovement of the one card named here.
    if (go && LoadingScene::IS_OFFLINE_MODE) {
        if (auto* u = go->getComponent<EnemyMovement>()) u->isAllies_InOfflineMode = true;
        else if (s->info.name == "WeaponDropFirePitBottel")
            if (auto* w = go->getComponent<RangeWeaponMovement>()) w->isAllies_InOfflineMode = true;
    }
    // Payment comes after the spawn, and the number and bars are redrawn from the new total before
    // the slot is hidden and refilled.
    elixir = std::max(0, elixir - s->info.prize);
    SetElixer();
    setBars();
    hideAndFillButton(s->buttonIndex);
}

void EnemySpwaner::ShowResult() {
    // The hand is over for this match: nothing of it may show through or under the result screen.
    show(hudIngameButtom, false);
    show(objBtnPause, false);
    // Every result screen opens from the hub's end sequence, after its interstitial.
}

void EnemySpwaner::ShowTowerNotPlaceInfoOff() { show(objTowerNotPlaceInfo, false); }

void EnemySpwaner::SpwanEnemy(int index) {
    static const char* names[4] = {"HourseMan", "SmallSoldier", "SpearAllie", "bigguy"};
    // Guards the four-entry name table. This path takes no elixir and touches no hand slot;
    // without a spawner object the unit appears at the origin.
    if (index < 0 || index > 3) return;
    auto* at = (PhotonSuperclass::isImAtLeft ? leftAllieSpwaner : rightAllieSpwaner).get();
    NetworkObjects::Instantiate(names[index], at ? at->transform().position() : engine::Vec3{});
}
