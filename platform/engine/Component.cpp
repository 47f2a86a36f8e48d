/*
 * Connects a component to the World, which runs its lifecycle, and to the Scheduler, which handles
 * its coroutines and delayed calls. The component itself keeps its flags and a table of methods
 * callable by name. transform and name need an owner, while setEnabled and isActiveAndEnabled also
 * work without one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace engine {

Component::~Component() { World::unlist(this); }

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag changes before the World is called, so hooks run from there already read the new
    // state.
    enabled_ = on;
    if (owner_ && owner_->activeInHierarchy()) {
        if (on) {
            if (!owner_->isDestroying()) World::activate(this);  // nothing wakes up on its way out
        } else {
            World::deactivate(this);
        }
    }
    // Runs for inactive or ownerless components too, since the flag has changed either way.
    World::relist(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

const std::string& Component::typeName() const { return ComponentRegistry::nameOf(*this); }

CoroutineHandle Component::startCoroutine(Coroutine c) { return Scheduler::start(this, std::move(c)); }

void Component::stopCoroutine(const CoroutineHandle& h) { Scheduler::stop(h); }

void Component::stopAllCoroutines() { Scheduler::stopAll(this); }

bool Component::callMethod(const std::string& name) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto fn = it->second;  // the call may expose more methods
    fn();
    return true;
}

void Component::invoke(const std::string& name, float delay) { Scheduler::invoke(this, name, delay, 0); }

void Component::invokeRepeating(const std::string& name, float delay, float rate) {
    // The one-shot invoke passes 0 in this place, so a rate of zero or less is raised to 0.0001 to
    // remain a repeat.
    Scheduler::invoke(this, name, delay, rate > 0 ? rate : 0.0001);
}

void Component::cancelInvoke(const std::string& name) { Scheduler::cancelInvoke(this, &name); }

void Component::cancelInvoke() { Scheduler::cancelInvoke(this, nullptr); }

bool Component::isInvoking(const std::string& name) const { return Scheduler::isInvoking(this, name); }

}  // namespace engine
