/*
 * Takes touches over its own area but lets them through wherever a shown opening contains the
 * point.
 */
#include "menus/TouchShield.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

KR_COMPONENT(TouchShield);

bool TouchShield::raycast(engine::Vec2 screen) const {
    if (!Graphic::raycast(screen)) return false;
    for (const auto& o : openings) {
        engine::GameObject* g = o.get();
        // An opening that is gone or hidden is skipped, so its area is blocked again until it is
        // shown.
        if (!g || !g->activeInHierarchy()) continue;
        if (auto* r = g->getComponent<engine::RectTransform>(); r && r->containsScreenPoint(screen)) return false;
    }
    return true;
}

void TouchShield::describe(engine::Description& d) const { d.number("openings", static_cast<double>(openings.size())); }
