#pragma once
// One running tween: after its delay it takes its start value, then writes eased values for its
// duration (and loops). It runs on scaled game time unless told otherwise, stops while the time scale
// is 0, and dies without a further write once its target object is destroyed. Two tweens on one
// property both run; the later created writes last and wins.
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    using Begin = std::function<void()>;
    using Apply = std::function<void(float eased, float plain)>;

    Tween(const Object* target, float duration, Begin begin, Apply apply, bool eased);
    virtual ~Tween() = default;

    const Object* target() const;
    bool targetAlive() const;
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    // Delay plus every loop; infinite loops count once.
    double span() const;
    bool isActive() const { return !killed_ && !done_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }

    void setEase(Ease e) { ease_ = e; }
    void setDelay(float d) { delay_ = d < 0 ? 0 : d; }
    void setLoops(int loops, LoopType type) { loops_ = loops == 0 ? 1 : loops; loopType_ = type; }
    void setIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }
    void setDuration(float d) { duration_ = d < 0 ? 0 : d; }
    void kill() { killed_ = true; }
    // Jumps to the end value at once and stops.
    void complete();

    // Engine side: moves the clock on; false once finished, killed or orphaned.
    bool advance(double dt);
    // Shows the tween at this time since it was started (delay included); sequences drive children so.
    void showAt(double t);
    bool begun() const { return begun_; }
    double elapsed() const { return elapsed_; }
    void restartClock() { elapsed_ = 0; done_ = false; }

    bool owned = false;         // part of a sequence: the sequence drives it
    double createdAt = 0;       // game time at creation: it moves from the next instant on
    double createdAtReal = 0;   // the same in real time, for tweens that ignore the time scale

private:
    std::weak_ptr<ObjectHandle> target_;
    bool hasTarget_;
    float duration_;
    float delay_ = 0;
    int loops_ = 1;  // -1: for ever
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool eased_;
    bool ignoreTimeScale_ = false;
    Begin begin_;
    Apply apply_;
    double elapsed_ = 0;  // delay included
    bool begun_ = false;
    bool killed_ = false;
    bool done_ = false;
};

// What the tween functions return: a handle to set options on and to kill the tween with.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> t) : t_(std::move(t)) {}

    TweenHandle& setEase(Ease e) { if (t_) t_->setEase(e); return *this; }
    TweenHandle& setDelay(float d) { if (t_) t_->setDelay(d); return *this; }
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart) { if (t_) t_->setLoops(loops, type); return *this; }
    TweenHandle& setIgnoreTimeScale(bool on = true) { if (t_) t_->setIgnoreTimeScale(on); return *this; }
    void kill() { if (t_) t_->kill(); }
    void complete() { if (t_) t_->complete(); }
    bool isActive() const { return t_ && t_->isActive() && t_->targetAlive(); }
    const std::shared_ptr<Tween>& get() const { return t_; }
    explicit operator bool() const { return t_ != nullptr; }

private:
    std::shared_ptr<Tween> t_;
};

}  // namespace engine
