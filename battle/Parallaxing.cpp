/*
 * Shifts the background layers against the hero's movement and advances two tutorial steps when
 * the hero has walked far enough. setHeroPosition sets the reference point, and each BGMove call
 * moves the layers by the distance covered since the last one. The static MoveLayers and LookAhead
 * hold the arithmetic and keep no state of their own, so ParallaxingUI uses them too.
 */
#include "battle/Parallaxing.h"

#include <algorithm>
#include <string>

#include "battle/MenuFTUEIngame.h"
#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

KR_COMPONENT(Parallaxing);
KR_COMPONENT(BgMovementSingleton);

void Parallaxing::fields(engine::Fields& f) {
    f("backgrounds", backgrounds);
    f("parallaxScales", parallaxScales);
    f("smoothing", smoothing);
    f("speed", speed);
    f("heroPostionObject", heroPostionObject);
}

void Parallaxing::awake() { Instance = this; }

void Parallaxing::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Parallaxing::start() {
    if (heroPostionObject) setHeroPosition(heroPostionObject.get());
}

void Parallaxing::setHeroPosition(engine::GameObject* h) {
    heroPostionObject = h;
    hero = h;
    // Starting from the current position keeps the first move from being measured from the origin.
    if (h) previousCamPos = h->transform().position();
}

void Parallaxing::BGMove(float s) {
    if (GloalConstants::IS_FTUE_ON && hero) {
        const float x = hero->transform().position().x;
        const int step = MenuFTUEIngame::STEP_COUNTER;
        // Step 3 ends once the hero is right of 0, and step 5 once it is back left of -2.5; at -2
        // step 5 still waits.
        if (step == 3 && x > 0) {
            engine::log::info("tutorial walk: step 3, hero x " + std::to_string(x));
            MenuFTUEIngame::SetSTEP_COUNTER(4);
        } else if (step == 5 && x < -2.5f) {
            engine::log::info("tutorial walk: step 5, hero x " + std::to_string(x));
            MenuFTUEIngame::SetSTEP_COUNTER(6);
        }
    }
    // Both branches run moveLayers; the direction comes from the change in position, not from s.
    if (s > 0) DirectionForword();
    else DirectionReverse();
}

void Parallaxing::MoveLayers(const std::vector<engine::Ref<engine::GameObject>>& layers, const std::vector<float>& scales,
                             float smoothing, engine::Vec3& previous, engine::Vec3 h) {
    const float t = std::clamp(smoothing * engine::Time::deltaTime(), 0.0f, 1.0f);
    for (size_t i = 0; i < layers.size() && i < scales.size(); ++i) {
        engine::GameObject* layer = layers[i].get();
        if (!layer) continue;
        engine::Vec3 p = layer->transform().position();
        // A hero going from 0 to 2 with a factor of 0.5 gives a layer at 10 a target of 9; with t
        // = 0.02 it moves to 9.98.
        const float target = p.x + (previous.x - h.x) * scales[i];
        layer->transform().setPosition({p.x + (target - p.x) * t, p.y, p.z});
    }
    // The move counts once: what the easing left over is not carried into the next call.
    previous = h;
}

float Parallaxing::LookAhead(engine::Vec3 h, float s, float speed, float smoothing, engine::Vec3& posForX) {
    // An s of 0 counts as behind. With h.x = 3, speed 2, s > 0 and t = 0.5, the point ahead is 5
    // and the result 4.
    const float ahead = s > 0 ? h.x + speed : h.x - speed;
    const float t = std::clamp(smoothing * engine::Time::deltaTime(), 0.0f, 1.0f);
    posForX = {h.x + (ahead - h.x) * t, h.y, h.z};
    return posForX.x;
}

void Parallaxing::moveLayers() {
    if (hero) MoveLayers(backgrounds, parallaxScales, smoothing, previousCamPos, hero->transform().position());
}

float Parallaxing::GetX(float s) {
    if (!hero) return 0;
    return Parallaxing::LookAhead(hero->transform().position(), s, speed, smoothing, posForX);
}

bool Parallaxing::isMoving() const { return hero && hero->transform().position().x == previousCamPos.x; }
