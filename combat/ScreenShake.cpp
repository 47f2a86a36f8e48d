/*
 * Each enabling reads the fields afresh and starts one position tween on the main camera's object;
 * without a main camera nothing happens.
 */
#include "combat/ScreenShake.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

KR_COMPONENT(ScreenShake);

void ScreenShake::fields(engine::Fields& f) {
    f("xShake", xShake);
    f("yShake", yShake);
    f("duration", duration);
}

void ScreenShake::onEnable() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // One nonzero axis is enough to use the fields; with both at zero, `duration` is ignored too.
    if (xShake == 0 && yShake == 0)
        engine::Tweens::shakePosition(cam->gameObject(), 0.5f, {0, 0.4f, 0}, 10, 90, true);
    else
        engine::Tweens::shakePosition(cam->gameObject(), duration, {xShake, yShake, 0}, 10, 90, true);
}
