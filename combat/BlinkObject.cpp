/*
 * Walks the whole tree below an object and starts one coroutine for each descendant with a sprite.
 * Each coroutine swaps the tint once per period until the duration runs out, then puts back the
 * colour it found.
 */
#include "combat/BlinkObject.h"

#include <functional>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

KR_COMPONENT(BlinkObject);

void BlinkObject::fields(engine::Fields& f) { f("TintColor", TintColor); }

void BlinkObject::blink(engine::GameObject* object, float period, float duration) {
    if (!object) return;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* g) {
        for (engine::GameObject* child : g->children()) {
            if (child->getComponent<engine::SpriteRenderer>()) startCoroutine(blinkSprite(child, period, duration));
            walk(child);
        }
    };
    walk(object);
}

engine::Coroutine BlinkObject::blinkSprite(engine::Ref<engine::GameObject> sprite, float period, float duration) {
    sprite->setActive(true);
    auto* renderer = sprite->getComponent<engine::SpriteRenderer>();
    const engine::Color remembered = renderer->color;
    float elapsed = 0, inner = 0;
    bool visible = false;
    // With fewer than two tints the missing one is the sprite's own colour. The first tint shown
    // is index 1, as visible starts false.
    auto tint = [&](size_t i) { return i < TintColor.size() ? TintColor[i] : remembered; };
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        inner += engine::Time::deltaTime();
        if (inner > period) {
            inner = 0;
            visible = !visible;
        }
        // The sprite can be destroyed between two frames, and its renderer goes with it, so the
        // reference is tested before each write.
        if (!sprite) co_return;
        renderer->color = visible ? tint(0) : tint(1);
        co_await engine::WaitForNextFrame();
    }
    if (sprite) renderer->color = remembered;
}
