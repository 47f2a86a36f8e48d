/*
 * Lets the order of the tiles on the table stand for the player's order and keeps it in the
 * preferences under numbered keys. At start the stored order is read, or the default written, and
 * each number's tile moves from tray to table. Dragging then changes the children of the table
 * directly, so no separate list is held here and both the counter and the save read the hierarchy
 * afresh.
 */
#include "net/CharactorSelectionHelper.h"

#include "core/SceneIndex.h"
#include "net/Draggable.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

KR_COMPONENT(CharactorSelectionHelper);

void CharactorSelectionHelper::fields(engine::Fields& f) {
    f("tableTop", tableTop);
    f("tableBottom", tableBottom);
    f("childrensCount", childrensCount);
}

void CharactorSelectionHelper::awake() { expose("savePlayerPrefeb", &CharactorSelectionHelper::savePlayerPrefeb); }

void CharactorSelectionHelper::start() {
    // The order of these calls carries the stored order over to the table.
    for (int n : getLoadedCharactors()) checkChildrenAndPlace(n);
}

void CharactorSelectionHelper::fixedUpdate() {
    // Counted anew on each tick, so a drag has nothing to report. A lifted tile hangs outside the
    // table and is not counted until it lands.
    if (auto* t = childrensCount.get())
        t->text = std::to_string(tableTiles().size());
}

std::vector<engine::GameObject*> CharactorSelectionHelper::tableTiles() const {
    std::vector<engine::GameObject*> out;
    if (tableTop)
        for (auto* g : tableTop->children())
            if (!g->isDestroying() && g->getComponent<Draggable>()) out.push_back(g);
    return out;
}

std::array<int, CharactorSelectionHelper::TableSize> CharactorSelectionHelper::getLoadedCharactors() {
    std::array<int, TableSize> order{};
    bool complete = true;
    // Stops at the first missing key. If charactor5 is absent, the five values already read are
    // dropped and the default loop overwrites all eight.
    for (int i = 0; i < TableSize && complete; ++i) {
        const std::string k = key + std::to_string(i);
        if (!engine::Prefs::hasKey(k)) complete = false;
        else order[i] = engine::Prefs::getInt(k);
    }
    if (complete) return order;
    for (int i = 0; i < TableSize; ++i) {
        order[i] = i;
        engine::Prefs::setInt(key + std::to_string(i), i);
    }
    return order;
}

void CharactorSelectionHelper::checkChildrenAndPlace(int playerIndex) {
    if (!tableBottom || !tableTop) return;
    for (auto* tile : tableBottom->children()) {
        auto* d = tile->getComponent<Draggable>();
        if (!d || d->playerIndex != playerIndex) continue;
        tile->setParent(tableTop.get(), false);
        // The move takes the tile out of the tray being walked, so the loop must not go on.
        return;
    }
}

void CharactorSelectionHelper::savePlayerPrefeb() {
    const auto tiles = tableTiles();
    // Three tiles write charactor0 to charactor2 and leave the later keys as they were; the scene
    // changes only at exactly eight.
    for (size_t pos = 0; pos < tiles.size(); ++pos)
        engine::Prefs::setInt(key + std::to_string(pos), tiles[pos]->getComponent<Draggable>()->playerIndex);
    if (tiles.size() == TableSize) engine::SceneManager::loadScene(toIndex(SceneIndex::Home));
}
