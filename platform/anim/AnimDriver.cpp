/*
 * Keeps the list of enabled drivers and advances them from the engine's animation phase. onEnable
 * and onDisable maintain the list, and advanceAll walks it, logging one driver's exception so that
 * the others still move.
 */
#include "platform/anim/AnimDriver.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

std::vector<AnimDriver*>& drivers() {
    // Built on first use, so it does not depend on the order of static initialisation.
    static std::vector<AnimDriver*> v;
    return v;
}

const bool installed = [] {
    Engine::addSystem(Phase::Animation, [] { AnimDriver::advanceAll(Time::deltaTime()); });
    return true;
}();

}  // namespace

void AnimDriver::onEnable() {
    (void)installed;
    auto& v = drivers();
    // The search needs the list sorted by instanceId: with 3 and 7 present, 5 goes between them.
    auto it = std::lower_bound(v.begin(), v.end(), this,
                               [](const AnimDriver* a, const AnimDriver* b) { return a->instanceId() < b->instanceId(); });
    if (it == v.end() || *it != this) v.insert(it, this);
}

void AnimDriver::onDisable() { std::erase(drivers(), this); }

void AnimDriver::advanceAll(float dt) {
    // Events may enable, disable or destroy drivers, so walk a copy and check each one again.
    std::vector<Ref<AnimDriver>> now;
    for (AnimDriver* d : drivers()) now.emplace_back(d);
    for (auto& ref : now) {
        AnimDriver* d = ref.get();
        // A driver disabled earlier in this pass has left the list; one enabled during it waits
        // for the next pass.
        if (!d || !d->isActiveAndEnabled() || std::find(drivers().begin(), drivers().end(), d) == drivers().end()) continue;
        try {
            d->advance(dt);
        } catch (const std::exception& e) {
            log::error("exception in the animation of " + d->gameObject()->path() + ": " + e.what());
        }
    }
}

Skeleton* AnimDriver::skeleton() {
    // A failed search is not remembered, so a skeleton added later is still found.
    if (!skeleton_) {
        Skeleton* s = gameObject()->getComponent<Skeleton>();
        if (!s) s = gameObject()->getComponentInChildren<Skeleton>(true);
        skeleton_ = s;
    }
    return skeleton_.get();
}

}  // namespace engine
