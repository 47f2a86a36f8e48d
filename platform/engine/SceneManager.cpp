/*
 * Splits a scene change in two: loadScene() only notes the index, and processPendingLoad() later
 * clears the world, runs the loader and raises sceneLoaded.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

int SceneManager::active_ = -1;
int SceneManager::pending_ = -1;
std::string SceneManager::activeName_;
SceneManager::Loader SceneManager::loader_;
SceneManager::Loader SceneManager::defaultLoader_;

Event<int>& SceneManager::sceneLoaded() {
    static Event<int> e;
    return e;
}

// A later request replaces an earlier one; a negative index leaves nothing pending.
void SceneManager::loadScene(int index) { pending_ = index; }

void SceneManager::processPendingLoad() {
    if (pending_ < 0) return;
    int index = pending_;
    // Cleared before the loader and the listeners run, so a loadScene() made by them stays pending
    // for the next call.
    pending_ = -1;
    World::destroyAllExceptPersistent();
    active_ = index;
    activeName_.clear();
    if (!loader_) {
        log::error("no scene loader installed; scene " + std::to_string(index) + " is empty");
    } else if (!loader_(index, activeName_)) {
        log::error("scene " + std::to_string(index) + " could not be loaded");
    }
    // Raised even when the loader is missing or has failed.
    sceneLoaded().invoke(index);
}

void SceneManager::reset() {
    active_ = -1;
    pending_ = -1;
    activeName_.clear();
    loader_ = defaultLoader_;
}

}  // namespace engine
