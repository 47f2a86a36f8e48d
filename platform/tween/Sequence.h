#pragma once
// Tweens laid out on one timeline: appended one after another, with intervals between them, or
// joined to start together. Each member takes its start value when the timeline first reaches it, so
// "scale up, wait, scale down" starts its second part from where the first ended.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {

class Sequence {
public:
    Sequence() = default;  // empty: every call does nothing
    Sequence& append(const TweenHandle& t);
    Sequence& appendInterval(float seconds);
    Sequence& join(const TweenHandle& t);  // starts with the last appended one
    Sequence& insert(float at, const TweenHandle& t);

    Sequence& setLoops(int loops, LoopType type = LoopType::Restart) { handle_.setLoops(loops, type); return *this; }
    Sequence& setDelay(float d) { handle_.setDelay(d); return *this; }
    Sequence& setIgnoreTimeScale(bool on = true) { handle_.setIgnoreTimeScale(on); return *this; }
    void kill() { handle_.kill(); }
    bool isActive() const { return handle_.isActive(); }
    float duration() const;
    const TweenHandle& handle() const { return handle_; }

private:
    friend class Tweens;
    struct Entry {
        std::shared_ptr<Tween> tween;
        double at;
    };
    struct State {
        std::vector<Entry> entries;
        double cursor = 0;     // where the next append goes
        double lastStart = 0;  // where the last append went (for join)
        double prev = -1;      // the time shown last
    };
    Sequence(TweenHandle h, std::shared_ptr<State> s) : handle_(std::move(h)), state_(std::move(s)) {}
    void add(const TweenHandle& t, double at);
    static void show(State& s, double time);

    TweenHandle handle_;
    std::shared_ptr<State> state_;
};

}  // namespace engine
