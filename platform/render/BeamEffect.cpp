/*
 * Keeps the on/off timing and the two end positions of a beam. switchOn and switchOffAfter record
 * state and times; update then acts on them each frame, either carrying out a switch-off that has
 * come due or reading both points again. The getters and describe expose the result.
 */
#include "platform/render/BeamEffect.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

KR_COMPONENT(BeamEffect);

void BeamEffect::fields(Fields& f) {
    f.required("firePoint", firePoint);
    f.required("endPoint", endPoint);
    f("width", width);
    f("growTime", growTime);
    f("color", color);
    f("sortingOrder", sortingOrder);
}

void BeamEffect::describe(Description& d) const {
    d.flag("on", on_).flag("offPending", offPending_).vec("from", from_).vec("to", to_);
}

void BeamEffect::switchOn() {
    offPending_ = false;
    // Switching on while already on keeps the old start time, so the beam does not grow from
    // nothing again.
    if (!on_) onSince_ = Time::time();
    on_ = true;
    refresh();
}

void BeamEffect::refresh() {
    // An unset point leaves its end at the last position read.
    if (firePoint) from_ = firePoint->transform().position().xy();
    if (endPoint) to_ = endPoint->transform().position().xy();
}

void BeamEffect::switchOffAfter(double delay) {
    if (!on_) return;
    offPending_ = true;
    // A later call replaces the earlier deadline, and a negative delay counts as zero.
    offAt_ = Time::time() + std::max(delay, 0.0);
}

float BeamEffect::grown() const {
    if (!on_) return 0;
    // Keeps a zero growTime out of the division below.
    if (!(growTime > 0)) return 1;
    return static_cast<float>(std::clamp((Time::time() - onSince_) / growTime, 0.0, 1.0));
}

void BeamEffect::onDisable() {
    on_ = false;
    offPending_ = false;
}

void BeamEffect::update() {
    if (!on_) return;
    // A tiny tolerance so a delay that ends on a frame edge is not put off by rounding to the next.
    if (offPending_ && Time::time() >= offAt_ - 1e-9) {
        on_ = false;
        offPending_ = false;
        return;
    }
    refresh();
}

}  // namespace engine
