#pragma once
// A tween authored on an object in a scene or template: what to animate, to where, how long, after
// what delay. It plays when the object starts (autoPlay) and can be restarted from its first values,
// delay included, which is how pop-ins and "buying" animations are replayed.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class TweenAnimation : public Component {
public:
    enum class Kind { Move, LocalMove, Scale, Rotate, Fade, PunchPosition, PunchScale, PunchRotation, ShakePosition, ShakeScale, ShakeRotation };

    Kind animationType = Kind::Scale;
    Vec3 endValue{1, 1, 1};  // Fade: x is the alpha; punches and shakes: the amount or strength
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool autoPlay = true;
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;

    void fields(Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void play();
    // Puts the object back as it was before the first play and plays again.
    void restart();
    void kill() { tween_.kill(); }
    bool isPlaying() const { return tween_.isActive(); }

private:
    void capture();
    Vec3 originalPosition_, originalScale_, originalEuler_;
    float originalAlpha_ = 1;
    bool captured_ = false;
    TweenHandle tween_;
};

}  // namespace engine
