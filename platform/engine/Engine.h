#pragma once
// One frame, in this order: input and app events; room-service messages; zero or more fixed steps
// (fixedUpdate, starts of what it created, physics, trigger events, fixed-step coroutines); update;
// delayed calls; coroutines; tweens and animations; lateUpdate; render; end of frame (destroys, then a
// pending scene load).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

enum class Phase {
    Input,        // touches, keys, app events, UI pointer events
    Network,      // room-service messages
    Physics,      // once per fixed step, after fixedUpdate
    AfterPhysics, // once per fixed step: buffered trigger events
    Animation,    // tweens and skeletal animation, once per frame
    Render,
    EndOfFrame,
};

class Engine {
public:
    using System = std::function<void()>;

    // Registers a system for a phase; systems of a phase run in the order of `order`, then of registration.
    static int addSystem(Phase phase, System fn, int order = 0);
    static void removeSystem(int id);

    // Runs one frame with this much real time passed (headless: always the fixed step).
    static void frame(double realDt);
    static bool headless() { return headless_; }
    static void setHeadless(bool h) { headless_ = h; }

    static void requestQuit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // Application events, delivered at the start of the next frame in the order they were raised.
    static void postPause(bool paused);
    static void postFocus(bool focused);
    // Delivers onApplicationQuit, saves preferences and clears the world.
    static void shutdown();
    static bool quitting() { return quitting_; }

    // Work handed over from other threads runs at the start of the next frame, on the main thread.
    static void postToMainThread(std::function<void()> fn);

    // The focus the app had at its last focus event; an app starts in front.
    static bool focused() { return focused_; }

    static Event<bool>& appPaused();
    static Event<bool>& appFocused();

    // Tests: destroy everything, reset time, scenes, scheduler.
    static void reset();

private:
    static void runPhase(Phase p);
    static void deliverAppEvents();
    static bool headless_;
    static bool quitRequested_;
    static bool quitting_;
    static bool focused_;
};

}  // namespace engine
