/*
 * Runs a play clock: play sets it to zero, update adds each frame's time, and at the end a looping
 * effect rewinds while another stops. Enabling may start the clock and disabling stops it.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

namespace engine {

KR_COMPONENT(ParticleEffect);

void ParticleEffect::fields(Fields& f) {
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("color", color);
    f("count", count);
    f("speed", speed);
    f("startSize", startSize);
    f("sortingOrder", sortingOrder);
}

void ParticleEffect::describe(Description& d) const { d.flag("playing", playing_); }

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
}

// elapsed_ keeps its value, so time() still tells how far it got.
void ParticleEffect::stop() { playing_ = false; }

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() { playing_ = false; }

void ParticleEffect::update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= duration - Time::HalfStep) {
        // A loop without length stops instead of rewinding on every update.
        if (loop && duration > 0)
            elapsed_ = 0;
        else
            playing_ = false;
    }
}

}  // namespace engine
