/*
 * Registers the two keep-one-copy components and implements the manager's list of persistent
 * objects.
 */
#include "core/DontDestroy.h"

#include "core/DontDestroyOnLoadManager.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(DontDestroy);
KR_COMPONENT(DontDestoryIngame);

void DontDestroyOnLoadManager::DontDestroyOnLoad(engine::GameObject* go) {
    if (!go) return;
    engine::dontDestroyOnLoad(go);
    _ddolObjects.emplace_back(go);
}

void DontDestroyOnLoadManager::DestroyAll() {
    // Objects already destroyed read as empty and are skipped.
    for (auto& r : _ddolObjects)
        if (r) engine::destroy(r.get());
    _ddolObjects.clear();
}
