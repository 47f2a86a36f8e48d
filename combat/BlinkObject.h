#pragma once
// Blinks every sprite below an object between two tints for a while, then restores its colour.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class BlinkObject : public engine::Component {
public:
    std::vector<engine::Color> TintColor{engine::Color::white(), engine::Color{1, 1, 1, 0.3f}};  // on, off

    void fields(engine::Fields& f) override;
    // Every descendant of the object (not the object itself) that has a sprite blinks.
    void blink(engine::GameObject* object, float period, float duration);

private:
    engine::Coroutine blinkSprite(engine::Ref<engine::GameObject> sprite, float period, float duration);
};
