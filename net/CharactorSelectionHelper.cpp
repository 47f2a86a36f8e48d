#include "net/CharactorSelectionHelper.h"

#include "core/SceneIndex.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

KR_COMPONENT(CharactorSelectionHelper);
KR_COMPONENT(Draggable);

void CharactorSelectionHelper::fields(engine::Fields& f) {
    f("tableTop", tableTop);
    f("tableBottom", tableBottom);
    f("childrensCount", childrensCount);
}

void CharactorSelectionHelper::awake() { expose("savePlayerPrefeb", &CharactorSelectionHelper::savePlayerPrefeb); }

void CharactorSelectionHelper::start() {
    for (int n : getLoadedCharactors()) checkChildrenAndPlace(n);
}

void CharactorSelectionHelper::fixedUpdate() {
    if (auto* t = childrensCount.get())
        t->text = std::to_string(tableTop ? tableTop->children().size() : 0);
}

std::array<int, CharactorSelectionHelper::TableSize> CharactorSelectionHelper::getLoadedCharactors() {
    std::array<int, TableSize> order{};
    bool complete = true;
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
        return;
    }
}

void CharactorSelectionHelper::savePlayerPrefeb() {
    if (!tableTop) return;
    const auto& tiles = tableTop->children();
    int pos = 0;
    for (auto* tile : tiles)
        if (auto* d = tile->getComponent<Draggable>()) engine::Prefs::setInt(key + std::to_string(pos++), d->playerIndex);
    if (tiles.size() == TableSize) engine::SceneManager::loadScene(toIndex(SceneIndex::Home));
}
