/*
 * Drives the game loop: frame turns elapsed time into fixed steps and calls the World, the
 * Scheduler and the registered systems in a set order. Posted work and application events wait in
 * two queues until the next frame delivers them. shutdown ends a run once, and reset brings the
 * shared state back for another.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

bool Engine::headless_ = false;
bool Engine::quitRequested_ = false;
bool Engine::quitting_ = false;
bool Engine::focused_ = true;

namespace {

struct SystemEntry {
    int id;
    Phase phase;
    int order;
    Engine::System fn;
};

std::vector<SystemEntry>& systems() {
    static std::vector<SystemEntry> v;
    return v;
}
int nextSystemId = 1;

struct AppEvent {
    bool isPause;
    bool value;
};

// Guards the two queues below, which the post functions fill and deliverAppEvents empties.
std::mutex queueMutex;
std::vector<std::function<void()>> mainQueue;
std::vector<AppEvent> appEvents;

}  // namespace

int Engine::addSystem(Phase phase, System fn, int order) {
    int id = nextSystemId++;
    auto& v = systems();
    v.push_back({id, phase, order, std::move(fn)});
    // The sort is stable, so equal orders keep registration order: ids 1, 2, 3 with orders 5, 0, 5
    // in one phase run as 2, 1, 3.
    std::stable_sort(v.begin(), v.end(), [](const SystemEntry& a, const SystemEntry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

void Engine::removeSystem(int id) {
    std::erase_if(systems(), [id](const SystemEntry& s) { return s.id == id; });
}

void Engine::runPhase(Phase p) {
    // Copy: a system may register or remove systems.
    std::vector<System> fns;
    // Because of the copy, a system removed during the phase still runs this time, and one added
    // waits for the phase's next run.
    for (auto& s : systems())
        if (s.phase == p) fns.push_back(s.fn);
    for (auto& fn : fns) fn();
}

Event<bool>& Engine::appPaused() {
    static Event<bool> e;
    return e;
}

Event<bool>& Engine::appFocused() {
    static Event<bool> e;
    return e;
}

void Engine::postPause(bool paused) {
    std::lock_guard lock(queueMutex);
    appEvents.push_back({true, paused});
}

void Engine::postFocus(bool focused) {
    std::lock_guard lock(queueMutex);
    appEvents.push_back({false, focused});
}

void Engine::postToMainThread(std::function<void()> fn) {
    std::lock_guard lock(queueMutex);
    mainQueue.push_back(std::move(fn));
}

void Engine::deliverAppEvents() {
    std::vector<std::function<void()>> work;
    std::vector<AppEvent> events;
    {
        // Swapping under the lock and running outside it lets the work post again without
        // deadlock; what it posts lands in the emptied queues and waits for the next frame.
        std::lock_guard lock(queueMutex);
        work.swap(mainQueue);
        events.swap(appEvents);
    }
    // All posted work runs before the events, whichever was posted first.
    for (auto& fn : work) fn();
    for (auto& e : events) {
        if (e.isPause) {
            World::sendPause(e.value);
            appPaused().invoke(e.value);
        } else {
            // Stored before the handlers run, so they read the new focus from focused().
            focused_ = e.value;
            if (!e.value) Prefs::save();
            World::sendFocus(e.value);
            appFocused().invoke(e.value);
        }
    }
}

void Engine::frame(double realDt) {
    // Headless runs never look at the wall clock: a frame is exactly one step.
    int steps = Time::beginFrame(headless_ ? Time::StepSeconds : realDt);
    deliverAppEvents();
    runPhase(Phase::Input);
    runPhase(Phase::Network);
    // With two steps due, this whole block runs twice before the single update; with none, it is
    // skipped.
    for (int i = 0; i < steps; ++i) {
        Time::beginFixedStep();
        World::fixedUpdate();
        World::runStarts();  // what fixedUpdate created starts before it meets the physics step
        runPhase(Phase::Physics);
        runPhase(Phase::AfterPhysics);
        Time::endFixedStep();
        // True resumes the coroutines waiting for a fixed step; the call after update passes
        // false.
        Scheduler::resumeCoroutines(true);
    }
    World::update();
    Scheduler::runInvokes();
    Scheduler::resumeCoroutines(false);
    runPhase(Phase::Animation);
    World::lateUpdate();
    runPhase(Phase::Render);
    // Destroys are processed after rendering and before a pending scene load, so the load does not
    // meet objects already marked to go.
    World::processDestroys();
    SceneManager::processPendingLoad();
    runPhase(Phase::EndOfFrame);
    Time::endFrame();
}

void Engine::shutdown() {
    if (quitting_) return;
    // Set before the quit hooks, so a hook that calls shutdown again returns at once.
    quitting_ = true;
    World::sendQuit();
    Prefs::save();
    World::destroyEverything();
}

void Engine::reset() {
    // Destroying comes first, so anything the destroy hooks schedule or post is cleared by the
    // steps after it. Registered systems and the headless setting stay as they are.
    World::destroyEverything();
    Scheduler::clear();
    Time::reset();
    SceneManager::reset();
    quitRequested_ = false;
    quitting_ = false;
    focused_ = true;
    std::lock_guard lock(queueMutex);
    mainQueue.clear();
    appEvents.clear();
}

}  // namespace engine
