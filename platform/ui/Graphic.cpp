/*
 * Combines colour, tint and canvas group alpha at each call rather than storing the result, and
 * tests hits against the whole rect, whatever the picture's transparency.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Fields.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::fields(Fields& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

Color Graphic::drawColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::alphaAt(gameObject());
    return c;
}

// Without a RectTransform this returns false.
bool Graphic::raycast(Vec2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->containsScreenPoint(screen);
}

}  // namespace engine
