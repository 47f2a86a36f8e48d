#pragma once
// The animation state machine of a skeleton. States name a clip; integer parameters (above all "state")
// and triggers choose the state, as the template's data says. Clip events call the exposed method of
// the same name on every component of this object. Parameters are read once per animation phase: only
// the value in force then chooses the state, so 3, 0, 3 within one frame leaves a running clip alone,
// and a value whose state is already playing never restarts it. play and triggers switch at once.
// Playback speed 0 freezes the clip and its events.
#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimDriver.h"
#include "platform/anim/ClipPlayback.h"

namespace engine {

struct AnimStateDef {
    std::string name;
    std::string clip;
    std::string parameter = "state";  // the integer parameter that selects this state...
    int value = -1;                   // ...when it takes this value (-1: never by a parameter)
    float speed = 1;
    std::string next;  // where a clip that does not loop goes when it ends ("" : back to what the parameter says)
    void fields(Fields& f);
};

struct AnimTriggerDef {
    std::string trigger;
    std::string state;
    void fields(Fields& f);
};

class AnimController : public AnimDriver {
public:
    std::vector<AnimStateDef> states;
    std::vector<AnimTriggerDef> triggers;
    std::string defaultState;

    void fields(Fields& f) override;
    void start() override;
    void advance(float dt) override;

    // Takes effect at the next animation phase.
    void setInteger(const std::string& parameter, int value);
    int getInteger(const std::string& parameter) const;
    void setTrigger(const std::string& trigger);
    // Plays a state by name from its beginning; false when there is no such state.
    bool play(const std::string& state);

    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }

    // The state entered last: by play or a trigger, or at the last animation phase.
    const std::string& currentState() const;
    const std::string& currentClip() const;
    double clipTime() const { return playback_.time(); }

private:
    const AnimStateDef* findState(const std::string& name) const;
    const AnimStateDef* stateFor(const std::string& parameter, int value) const;
    void enter(const AnimStateDef& s);
    void enter(const AnimStateDef& s, double startedAt);
    void applyParameters();
    void raise(const std::string& event);

    std::map<std::string, int> ints_;
    // What the animation phase has read, and what changed since, in order of the writes.
    std::map<std::string, int> applied_;
    std::vector<std::string> changed_;
    double changedAt_ = 0;
    float speed_ = 1;
    int current_ = -1;
    bool entered_ = false;
    uint64_t generation_ = 0;
    ClipPlayback playback_;
};

}  // namespace engine
