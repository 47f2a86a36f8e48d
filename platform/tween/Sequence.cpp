/*
 * Places tweens on a shared timeline and shows them at a given time. The builder calls move a
 * cursor and stretch the handle's duration; show() then compares the new time with the last one to
 * find the members to update. Give a member its delay and loops before adding it, as its span is
 * read then.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/Tweens.h"

#include <algorithm>

namespace engine {

float Sequence::duration() const { return handle_ ? handle_.get()->duration() : 0; }

void Sequence::add(const TweenHandle& t, double at) {
    if (!state_ || !t || t.get()->owned) return;
    t.get()->owned = true;
    Tweens::adopt(t.get());
    state_->entries.push_back({t.get(), at});
    double end = 0;
    for (auto& e : state_->entries) end = std::max(end, e.at + e.tween->span());
    handle_.get()->setDuration(static_cast<float>(end));
}

Sequence& Sequence::append(const TweenHandle& t) {
    if (!state_ || !t) return *this;
    state_->lastStart = state_->cursor;
    add(t, state_->cursor);
    state_->cursor += t.get()->span();
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (!state_) return *this;
    state_->cursor += std::max(0.0f, seconds);
    // Lets a trailing pause count: 0.5 s and an interval of 1 s make the duration 1.5.
    handle_.get()->setDuration(static_cast<float>(std::max<double>(handle_.get()->duration(), state_->cursor)));
    return *this;
}

Sequence& Sequence::join(const TweenHandle& t) {
    if (!state_ || !t) return *this;
    add(t, state_->lastStart);
    state_->cursor = std::max(state_->cursor, state_->lastStart + t.get()->span());
    return *this;
}

Sequence& Sequence::insert(float at, const TweenHandle& t) {
    if (!state_ || !t) return *this;
    add(t, at);
    state_->cursor = std::max(state_->cursor, at + t.get()->span());
    return *this;
}

void Sequence::show(State& s, double time) {
    double lo = std::min(s.prev, time), hi = std::max(s.prev, time);
    for (auto& e : s.entries) {
        double end = e.at + e.tween->span();
        // Members the timeline did not pass over since the last update keep what they last wrote.
        if (hi < e.at || lo > end || !e.tween->targetAlive()) continue;
        // Going back clears the member's finished mark but not begun_, so its start value is not
        // taken again.
        if (time < s.prev) e.tween->restartClock();
        // A step from 0.4 to 0.9 over a member at 0.5 to 0.7 clamps to its span, 0.2, so its end
        // value is still written.
        e.tween->showAt(std::clamp(time - e.at, 0.0, e.tween->span()));
    }
    s.prev = time;
}

}  // namespace engine
