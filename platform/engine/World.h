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
    friend class GameObject;
    friend class Component;
    // Runs one callback over every live, active and enabled component.
    template <class Fn>
    static void pass(const char* what, Fn&& fn);
    // Visits a frame or start list in order; the visit may close an object for its later components.
    template <class Visit>
    static void walkList(int list, Visit&& visit);
    // The same as pass for one frame callback, over the list of the components that declare it.
    template <class Fn>
    static void framePass(int list, const char* what, Fn&& fn);
    // Brings a component's place in the frame lists in line with whether it is woken, enabled and
    // in an active, living object now. Called after anything that may change that.
    static void relist(Component* c);
    // Takes a component out of every list (it is being freed).
    static void unlist(Component* c);
    // Checks (debug builds) that every component a pass or a start round must reach is listed.
    static void checkLists(int list);
    static void destroyNow(GameObject* go);
    // Its last callbacks: coroutines stop, onDisable if it was enabled, onDestroy if it woke.
    static void retire(Component* c);
    static void forEachComponent(void (*fn)(Component*));
};

}  // namespace engine
