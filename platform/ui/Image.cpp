/*
 * Lists an image's settings for Fields and reports what it shows to a Description, leaving out
 * parts that don't apply.
 */
#include "platform/ui/Image.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

namespace engine {

KR_COMPONENT(Image);

void Image::fields(Fields& f) {
    Graphic::fields(f);
    f.sprite("sprite", sprite);
    f("type", type);
    f("fillMethod", fillMethod);
    f("fillOrigin", fillOrigin);
    f("fillAmount", fillAmount);
    f("preserveAspect", preserveAspect);
}

void Image::describe(Description& d) const {
    if (!sprite.empty()) d.text("sprite", sprite);
    // The effective alpha goes along, since tint and canvas groups can fade an unchanged colour.
    d.color("color", color, effectiveAlpha());
    if (type == Type::Filled) d.number("fill", fillAmount);
    for (const auto& [name, value] : material) d.number(name.c_str(), value);
}

}  // namespace engine
