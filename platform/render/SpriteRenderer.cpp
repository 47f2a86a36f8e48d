/*
 * Registers the sprite component, binds its stored values to named fields and describes what it
 * shows.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

namespace engine {

KR_COMPONENT(SpriteRenderer);

void SpriteRenderer::fields(Fields& f) {
    f.sprite("sprite", sprite);
    f("color", color);
    f("sortingOrder", sortingOrder);
    f("flipX", flipX);
    f("flipY", flipY);
    f("size", size);
}

void SpriteRenderer::describe(Description& d) const {
    // An empty sprite name and unset flips are left out of the description.
    if (!sprite.empty()) d.text("sprite", sprite);
    d.color("color", color, color.a);
    if (flipX) d.flag("flipX", true);
    if (flipY) d.flag("flipY", true);
}

}  // namespace engine
