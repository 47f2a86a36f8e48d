/*
 * Runs the parallax arithmetic of Parallaxing from its own update(), so no one has to report moves
 * to it. setHeroPosition must supply an object first; until then update() does nothing. Every call
 * that moves the layers also advances previousCamPos, so a BGMove in the same frame adds only the
 * movement since then.
 */
#include "battle/ParallaxingUI.h"

#include <algorithm>

#include "battle/Parallaxing.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

KR_COMPONENT(ParallaxingUI);

void ParallaxingUI::fields(engine::Fields& f) {
    f("backgrounds", backgrounds);
    f("parallaxScales", parallaxScales);
    f("smoothing", smoothing);
    f("speed", speed);
    f("heroPostionObject", heroPostionObject);
}

void ParallaxingUI::start() {
    if (heroPostionObject) setHeroPosition(heroPostionObject.get());
}

void ParallaxingUI::setHeroPosition(engine::GameObject* h) {
    heroPostionObject = h;
    hero = h;
    if (h) previousCamPos = h->transform().position();
}

void ParallaxingUI::update() {
    if (!hero) return;
    const float x = hero->transform().position().x;
    // The branches differ only in name, as both directions run moveLayers, which works out the
    // sign from the positions.
    if (priviousX == 0) DirectionReverse();
    else if (x - priviousX > 0) DirectionForword();
    else DirectionReverse();
    priviousX = x;
}

void ParallaxingUI::BGMove(float s) {
    if (s > 0) DirectionForword();
    else DirectionReverse();
}

void ParallaxingUI::moveLayers() {
    if (hero) Parallaxing::MoveLayers(backgrounds, parallaxScales, smoothing, previousCamPos, hero->transform().position());
}

float ParallaxingUI::GetX(float s) {
    if (!hero) return 0;
    return Parallaxing::LookAhead(hero->transform().position(), s, speed, smoothing, posForX);
}

bool ParallaxingUI::isMoving() const { return hero && hero->transform().position().x == previousCamPos.x; }
