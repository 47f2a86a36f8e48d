/*
 * Chooses which state, and so which clip, a skeleton plays, from integer parameters, triggers and
 * the ends of clips. setInteger only queues a parameter's name in changed_; advance settles that
 * queue through applyParameters, then moves the play head, raises the events it passes and follows
 * on from an ended clip. play, which setTrigger also uses, drops the queue before it switches.
 * Every switch goes through enter, which records the state's index and raises generation_, so
 * advance can tell after calling handlers whether the state changed under it.
 */
#include "platform/anim/AnimController.h"

#include <exception>

#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

KR_COMPONENT(AnimController);

namespace {
// Lets currentState and currentClip return a reference even before a state is entered.
const std::string None;
}

void AnimStateDef::fields(Fields& f) {
    f("name", name);
    f("clip", clip);
    f("parameter", parameter);
    f("value", value);
    f("speed", speed);
    f("next", next);
}

void AnimTriggerDef::fields(Fields& f) {
    f("trigger", trigger);
    f("state", state);
}

void AnimController::fields(Fields& f) {
    f("states", states);
    f("triggers", triggers);
    f("defaultState", defaultState);
}

void AnimController::start() {
    // A play or trigger that ran before start has set entered_, and its state must stand.
    if (entered_ || states.empty()) return;
    // With no default state the "state" parameter picks; unset it reads as 0, so a state with
    // value 0 begins, or else the first listed. The queue is left alone, so a value written before
    // start can still take over at the next phase.
    const AnimStateDef* s = defaultState.empty() ? stateFor("state", getInteger("state")) : findState(defaultState);
    if (!s && !defaultState.empty()) log::warning(gameObject()->path() + ": no animation state \"" + defaultState + "\"");
    enter(s ? *s : states.front());
}

const AnimStateDef* AnimController::findState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimStateDef* AnimController::stateFor(const std::string& parameter, int value) const {
    // A negative value never matches, so writing -1 does not select the states whose value is -1.
    // Among states sharing parameter and value the first listed wins.
    for (auto& s : states)
        if (s.value >= 0 && s.value == value && s.parameter == parameter) return &s;
    return nullptr;
}

int AnimController::getInteger(const std::string& parameter) const {
    auto it = ints_.find(parameter);
    return it == ints_.end() ? 0 : it->second;
}

void AnimController::setInteger(const std::string& parameter, int value) {
    auto it = ints_.find(parameter);
    if (it != ints_.end() && it->second == value) return;
    ints_[parameter] = value;
    // Moving the name to the back keeps one entry per parameter, ordered by last change: changes
    // to a, b, a leave b, a.
    std::erase(changed_, parameter);
    changed_.push_back(parameter);
    changedAt_ = Time::time();
}

void AnimController::applyParameters() {
    const AnimStateDef* target = nullptr;
    for (auto& parameter : changed_) {
        int value = getInteger(parameter);
        const AnimStateDef* s = stateFor(parameter, value);
        auto was = applied_.find(parameter);
        // A clip that has ended holds its last pose; a value written away and back plays it once more.
        bool ended = s == &states[current_] && playback_.finished();
        if (was != applied_.end() && was->second == value && !ended) continue;
        applied_[parameter] = value;
        // The parameter changed last wins; one whose value selects no state leaves the earlier
        // target in place.
        if (s) target = s;
    }
    changed_.clear();
    // The clip runs from the write, as it would have had the write switched it at once.
    if (target && (target != &states[current_] || playback_.finished())) enter(*target, changedAt_);
}

void AnimController::setTrigger(const std::string& trigger) {
    // The first entry with this name decides, and an unknown trigger does nothing.
    for (auto& t : triggers)
        if (t.trigger == trigger) {
            if (!play(t.state)) log::warning(gameObject()->path() + ": trigger \"" + trigger + "\" names no state");
            return;
        }
}

bool AnimController::play(const std::string& state) {
    const AnimStateDef* s = findState(state);
    if (!s) return false;
    // Writes made before this call are overtaken by it.
    applied_ = ints_;
    changed_.clear();
    enter(*s);
    return true;
}

const std::string& AnimController::currentState() const { return entered_ ? states[current_].name : None; }

const std::string& AnimController::currentClip() const { return entered_ ? states[current_].clip : None; }

void AnimController::enter(const AnimStateDef& s) { enter(s, Time::time()); }

void AnimController::enter(const AnimStateDef& s, double startedAt) {
    // s must be an element of states itself, not a copy: the index comes from its address.
    current_ = static_cast<int>(&s - states.data());
    entered_ = true;
    ++generation_;
    Skeleton* sk = skeleton();
    const AnimClip* clip = sk ? sk->findClip(s.clip) : nullptr;
    if (!clip && !s.clip.empty())
        log::warning(gameObject()->path() + ": state \"" + s.name + "\" names a missing clip \"" + s.clip + "\"");
    // A null clip is accepted: the state is entered, but its playback neither moves nor finishes.
    playback_.start(clip, clip && clip->loop, startedAt);
    if (sk) sk->setCurrentClip(s.clip);
}

void AnimController::advance(float dt) {
    if (!entered_) return;
    applyParameters();
    const AnimStateDef& s = states[current_];
    uint64_t gen = generation_;
    playback_.advance(static_cast<double>(dt) * speed_ * s.speed, [this, gen](const AnimEventDef& ev) {
        raise(ev.name);
        // A handler that switched clips or took this driver off ends the frame's events.
        return generation_ == gen && isActiveAndEnabled();
    });
    // After a switch inside an event, s is no longer the current state, so its next must not be
    // followed.
    if (generation_ != gen || !playback_.finished() || !playback_.clip()) return;
    // A clip that does not loop has ended: go on as the data says.
    if (!s.next.empty()) {
        play(s.next);
    } else if (const AnimStateDef* back = stateFor(s.parameter, getInteger(s.parameter)); back && back != &s) {
        // Reached only when the parameter selects another state; if it still selects this one, the
        // ended clip holds its last pose.
        enter(*back);
    }
}

void AnimController::raise(const std::string& event) {
    // A handler may add or destroy components, which would upset a walk over the live list.
    std::vector<Ref<Component>> comps;
    for (auto& c : gameObject()->components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !c->hasMethod(event)) continue;
        try {
            c->callMethod(event);
        } catch (const std::exception& e) {
            log::error("exception in animation event \"" + event + "\" on " + gameObject()->path() + ": " + e.what());
        }
    }
}

}  // namespace engine
