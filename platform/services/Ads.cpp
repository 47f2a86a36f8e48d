/*
 * Implements the ad service twice: a desktop form that fails each load, and a scripted form that
 * plays out queued steps. In the scripted form, load stores a step and the callbacks for its kind,
 * show uses up the loaded flag and reports from that step, and closeHeld finishes a show left
 * open. The arrays are indexed by the AdKind value, so those values must stay 0 to 2.
 */
#include "platform/services/Ads.h"

#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
constexpr const char* NotOnDesktop = "ads are not available on desktop";
}

void DesktopAds::initialize(std::function<void()> done) {
    log::info(std::string("Ads: ") + NotOnDesktop);
    if (done) done();
}

void DesktopAds::load(AdKind, const std::string&, AdCallbacks callbacks) {
    if (callbacks.failedToLoad) callbacks.failedToLoad(NotOnDesktop);
}

void DesktopAds::show(AdKind) {}

namespace {
// A free function, so lambdas posted by show can use it without the service object. The join means
// the callback has finished on return either way; one that waits for the calling thread would
// deadlock.
void deliverOn(bool offThread, std::function<void()> fn) {
    if (offThread) std::thread(std::move(fn)).join();  // the callback runs on another thread
    else fn();
}
}  // namespace

void ScriptedAds::deliver(std::function<void()> fn) { deliverOn(offThread, std::move(fn)); }

void ScriptedAds::initialize(std::function<void()> done) {
    if (done) deliver(std::move(done));
}

void ScriptedAds::load(AdKind kind, const std::string&, AdCallbacks callbacks) {
    int k = static_cast<int>(kind);
    callbacks_[k] = std::move(callbacks);
    // With no queued step the default one stands, and its fill is true.
    current_[k] = Step{};
    if (!steps[k].empty()) {
        current_[k] = steps[k].front();
        steps[k].pop_front();
    }
    loaded_[k] = current_[k].fill;
    auto cb = callbacks_[k];
    if (current_[k].fill) deliver([cb] { if (cb.loaded) cb.loaded(); });
    else deliver([cb] { if (cb.failedToLoad) cb.failedToLoad("no fill"); });
}

void ScriptedAds::show(AdKind kind) {
    int k = static_cast<int>(kind);
    if (!loaded_[k]) return;
    // Cleared before any callback runs, so a load made inside one keeps its own result.
    loaded_[k] = false;
    ++shows[k];
    // A copy, because a callback may call load, which replaces callbacks_[k] while it runs.
    auto cb = callbacks_[k];
    Step step = current_[k];
    // A failure to show outranks both hold and pause; a hold outranks the pause, so a held show
    // posts none.
    if (step.holdsClose && !step.showFails) {
        held_[k] = true;
        heldCallbacks_[k] = cb;
        deliver([cb] { if (cb.opened) cb.opened(); });
        return;
    }
    if (pausesApp && !step.showFails) {
        Engine::postPause(true);
        deliver([cb] { if (cb.opened) cb.opened(); });
        // Frame by frame through the main-thread queue (rather than kept here, so the ad plays out
        // even if the service is replaced): the pause, then the resume, then the close.
        Engine::postToMainThread([off = offThread, cb, step] {
            Engine::postPause(false);
            Engine::postToMainThread([off, cb, step] {
                Engine::postToMainThread([off, cb, step] {
                    deliverOn(off, [cb, step] {
                        if (step.earn && cb.earned) cb.earned();
                        if (cb.closed) cb.closed();
                    });
                });
            });
        });
        return;
    }
    deliver([cb, step] {
        if (step.showFails) {
            if (cb.failedToShow) cb.failedToShow("scripted failure to show");
            return;
        }
        if (cb.opened) cb.opened();
        if (step.earn && cb.earned) cb.earned();
        if (cb.closed) cb.closed();
    });
}

bool ScriptedAds::closeHeld(AdKind kind) {
    int k = static_cast<int>(kind);
    if (!held_[k]) return false;
    // Cleared first, so a second call from inside a callback returns false and the close is
    // reported once.
    held_[k] = false;
    auto cb = heldCallbacks_[k];
    Step step = current_[k];
    deliver([cb, step] {
        if (step.earn && cb.earned) cb.earned();
        if (cb.closed) cb.closed();
    });
    return true;
}

}  // namespace engine
