/*
 * Plays one configured tween on its own game object. start() captures the original transform and
 * alpha, and play() builds the tween for the chosen kind from the current values, while restart()
 * puts the originals back first. At most one tween is held in tween_, so each play() kills the one
 * before.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

namespace engine {

KR_COMPONENT(TweenAnimation);

void TweenAnimation::fields(Fields& f) {
    f("animationType", animationType);
    f("endValue", endValue);
    f("duration", duration);
    f("delay", delay);
    f("ease", ease);
    f("loops", loops);
    f("loopType", loopType);
    f("relative", relative);
    f("autoPlay", autoPlay);
    f("vibrato", vibrato);
    f("elasticity", elasticity);
    f("randomness", randomness);
}

void TweenAnimation::awake() {
    expose("restart", &TweenAnimation::restart);
    expose("play", &TweenAnimation::play);
}

void TweenAnimation::start() {
    capture();
    if (autoPlay) play();
}

void TweenAnimation::onDestroy() { tween_.kill(); }

void TweenAnimation::capture() {
    // The first call wins, so values from a later, half-played state never replace the originals.
    if (captured_) return;
    captured_ = true;
    const Transform& t = transform();
    originalPosition_ = t.localPosition();
    originalScale_ = t.localScale();
    originalEuler_ = t.localEulerAngles();
    if (auto* g = getComponent<Graphic>()) originalAlpha_ = g->color.a;
}

void TweenAnimation::play() {
    capture();
    tween_.kill();
    GameObject* go = gameObject();
    const Transform& t = transform();
    // Read now, not from the capture: a relative LocalMove of 5 from 10 ends at 15, and played
    // again at 20. After restart() it ends at 15 again.
    Vec3 base = animationType == Kind::Scale ? t.localScale() : animationType == Kind::Rotate ? t.localEulerAngles() : t.localPosition();
    Vec3 end = relative ? base + endValue : endValue;
    switch (animationType) {
        // Adds to the world position, because base holds the local one.
        case Kind::Move: tween_ = Tweens::move(go, relative ? t.position() + endValue : endValue, duration); break;
        case Kind::LocalMove: tween_ = Tweens::localMove(go, end, duration); break;
        case Kind::Scale: tween_ = Tweens::scale(go, end, duration); break;
        case Kind::Rotate: tween_ = Tweens::rotate(go, end, duration); break;
        case Kind::Fade:
            // Uses only endValue.x, the alpha to reach; end and relative play no part.
            if (auto* g = getComponent<Graphic>()) {
                tween_ = Tweens::fade(g, endValue.x, duration);
            } else {
                log::warning(go->path() + ": a fade tween needs a graphic on its object");
                // Leaves before the options below, which would otherwise go to the tween just
                // killed.
                return;
            }
            break;
        case Kind::PunchPosition: tween_ = Tweens::punchPosition(go, endValue, duration, vibrato, elasticity); break;
        case Kind::PunchScale: tween_ = Tweens::punchScale(go, endValue, duration, vibrato, elasticity); break;
        case Kind::PunchRotation: tween_ = Tweens::punchRotation(go, endValue, duration, vibrato, elasticity); break;
        case Kind::ShakePosition: tween_ = Tweens::shakePosition(go, duration, endValue, vibrato, randomness); break;
        case Kind::ShakeScale: tween_ = Tweens::shakeScale(go, duration, endValue, vibrato, randomness); break;
        case Kind::ShakeRotation: tween_ = Tweens::shakeRotation(go, duration, endValue, vibrato, randomness); break;
    }
    tween_.setDelay(delay).setLoops(loops, loopType);
    // Depends on the order of Kind: kinds after Fade keep their own curves, so a new kind must go
    // on the right side of it.
    if (animationType <= Kind::Fade) tween_.setEase(ease);
}

void TweenAnimation::restart() {
    // Needed if restart() comes before start(), or originals not yet captured would be written.
    capture();
    tween_.kill();
    Transform& t = transform();
    t.setLocalPosition(originalPosition_);
    t.setLocalScale(originalScale_);
    t.setLocalEulerAngles(originalEuler_);
    if (auto* g = getComponent<Graphic>()) g->color.a = originalAlpha_;
    play();
}

}  // namespace engine
