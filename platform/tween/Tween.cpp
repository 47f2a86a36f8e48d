/*
 * Turns elapsed time into a progress value and hands it to the apply callback. advance() adds to
 * the clock and calls showAt(), which waits out the delay, runs begin once and works out the leg
 * and the progress in it; sequences call showAt() directly.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine {

Tween::Tween(const Object* target, float duration, Begin begin, Apply apply, bool eased)
    : hasTarget_(target != nullptr),
      duration_(duration < 0 ? 0 : duration),
      eased_(eased),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {
    if (target) target_ = target->handle();
}

const Object* Tween::target() const {
    auto h = target_.lock();
    return h ? h->ptr : nullptr;
}

bool Tween::targetAlive() const { return !hasTarget_ || target() != nullptr; }

double Tween::span() const { return delay_ + static_cast<double>(duration_) * (loops_ < 0 ? 1 : loops_); }

void Tween::complete() {
    if (!isActive() || !targetAlive()) return;
    if (!begun_) {
        begun_ = true;
        if (begin_) begin_();
    }
    // The value a finished run leaves: the end, or the start after an even number of yoyo legs.
    int legs = loops_ < 0 ? 1 : loops_;
    // Two yoyo legs end back at 0, as showAt() would leave them.
    float p = loopType_ == LoopType::Yoyo && legs % 2 == 0 ? 0.0f : 1.0f;
    apply_(p, p);
    done_ = true;
}

bool Tween::advance(double dt) {
    if (killed_ || done_) return false;
    if (!targetAlive()) {
        killed_ = true;
        return false;
    }
    showAt(elapsed_ + dt);
    // The callbacks in showAt() may have killed the tween.
    return !done_ && !killed_;
}

void Tween::showAt(double t) {
    // Stored before the early return, or the delay would never run out under advance().
    elapsed_ = t;
    if (t < delay_ || killed_ || !targetAlive()) return;
    if (!begun_) {
        begun_ = true;
        if (begin_) begin_();
    }
    double local = t - delay_;
    constexpr double eps = 1e-6;
    if (duration_ <= 0) {
        apply_(1, 1);
        done_ = true;
        return;
    }
    double total = loops_ < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration_) * loops_;
    int leg;
    double p;
    if (local >= total - eps) {
        // Keeps the parity for yoyo: with 2 loops leg is 1, and p flips to 0.
        leg = loops_ - 1;
        p = 1;
        done_ = true;
    } else {
        leg = static_cast<int>(std::floor(local / duration_ + eps));
        // With local / duration_ at 1.9999999 the eps makes leg 2, and the remainder just below 0
        // is cut off.
        p = std::max(0.0, local / duration_ - leg);
    }
    if (loopType_ == LoopType::Yoyo && leg % 2 == 1) p = 1 - p;
    float plain = static_cast<float>(p);
    apply_(eased_ ? evaluateEase(ease_, plain) : plain, plain);
}

}  // namespace engine
