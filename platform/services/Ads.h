#pragma once
// The mobile advertising service: interstitial, rewarded and trigger units. A service may call the
// callbacks from any thread; the game hands them to the main thread itself.
#include <deque>
#include <functional>
#include <string>

namespace engine {

enum class AdKind { Interstitial = 0, Rewarded = 1, Trigger = 2 };

struct AdCallbacks {
    std::function<void()> loaded{};
    std::function<void(const std::string&)> failedToLoad{};
    std::function<void()> opened{};
    std::function<void(const std::string&)> failedToShow{};
    std::function<void()> earned{};
    std::function<void()> closed{};
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialize(std::function<void()> done) = 0;
    // Replaces the kind's current ad by a new one for the unit and starts loading it.
    virtual void load(AdKind kind, const std::string& unit, AdCallbacks callbacks) = 0;
    virtual bool isLoaded(AdKind kind) const = 0;
    virtual void show(AdKind kind) = 0;
};

// Desktop: there is no ad network here. Every load fails and says so.
class DesktopAds : public AdService {
public:
    void initialize(std::function<void()> done) override;
    void load(AdKind kind, const std::string& unit, AdCallbacks callbacks) override;
    bool isLoaded(AdKind) const override { return false; }
    void show(AdKind kind) override;
};

// Tests: each load takes the next step of its kind's queue (an empty queue fills), a show plays
// it out: opened, earned, closed, or a failure to show. offThread delivers from another thread.
// A step that holds its close stays open after the show until closeHeld() is called (or for ever).
class ScriptedAds : public AdService {
public:
    struct Step {
        bool fill = true;
        bool showFails = false;
        bool earn = true;
        bool holdsClose = false;
    };
    std::deque<Step> steps[3];
    bool offThread = false;
    // As a phone does: the app is paused while a full-screen ad shows, and resumed before its close
    // is reported (each a frame apart).
    bool pausesApp = false;
    int shows[3] = {0, 0, 0};

    void initialize(std::function<void()> done) override;
    void load(AdKind kind, const std::string& unit, AdCallbacks callbacks) override;
    bool isLoaded(AdKind kind) const override { return loaded_[static_cast<int>(kind)]; }
    void show(AdKind kind) override;
    // The close of a held show; false when no show of the kind is held open.
    bool closeHeld(AdKind kind);
    bool isHeld(AdKind kind) const { return held_[static_cast<int>(kind)]; }

private:
    void deliver(std::function<void()> fn);
    AdCallbacks callbacks_[3];
    Step current_[3];
    bool loaded_[3] = {false, false, false};
    bool held_[3] = {false, false, false};
    AdCallbacks heldCallbacks_[3];
};

}  // namespace engine
