#pragma once
// The engine's object registry and the per-frame passes over it.
#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace engine {

class World {
public:
    static std::vector<std::unique_ptr<GameObject>>& objects();

    // Batch construction (templates, scenes): awake and onEnable wait until endConstruction.
    static void beginConstruction(GameObject* root);
    static void endConstruction(GameObject* root);

    static void runStarts();
    static void fixedUpdate();
    static void update();
    static void lateUpdate();
    static void processDestroys();
    // True while processDestroys frees what was doomed: from then on a doomed object hears nothing.
    static bool destroysTakingEffect();
    static void destroyAllExceptPersistent();
    static void destroyEverything();  // tests and shutdown
    static void sendPause(bool paused);
    static void sendFocus(bool focused);
    static void sendQuit();

    // Called when a component becomes active and enabled (awake/onEnable/start bookkeeping).
    static void activate(Component* c);
    static void deactivate(Component* c);
    static void markDestroy(GameObject* go);
    static void markDestroy(Component* c);
    static void scheduleDestroy(GameObject* go, double at);
    static void setPersistent(GameObject* go);
    // Raised for a component destroyed on its own (its object stays), just before it is freed, so
    // whoever keeps a pointer to it can let go.
    static Event<Component*>& componentRemoved();
    static void runTimedDestroys();

private:
    // Runs one callback over every live, active and enabled (and, when asked, started) component.
    template <class Fn>
    static void pass(const char* what, Fn&& fn, bool needStarted);
    static void destroyNow(GameObject* go);
    // Its last callbacks: coroutines stop, onDisable if it was enabled, onDestroy if it woke.
    static void retire(Component* c);
    static void forEachComponent(void (*fn)(Component*));
};

}  // namespace engine
