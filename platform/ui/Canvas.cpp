/*
 * Works out how canvas units map to screen pixels and which canvases are drawn, in what order.
 * size() divides the screen by scaleFactor(), and sorted() keeps only enabled root canvases.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/input/Input.h"

namespace engine {

KR_COMPONENT(Canvas);

void Canvas::fields(Fields& f) {
    f("sortingOrder", sortingOrder);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("keepReferenceWidth", keepReferenceWidth);
}

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920, rh = referenceResolution.y > 0 ? referenceResolution.y : 1080;
    float m = math::clamp01(matchWidthOrHeight);
    // Blending logarithms makes opposite ratios cancel out: half the width and twice the height
    // give scale 1 at match 0.5. A 960x1080 screen gives 0.71 against 1920x1080, and
    // keepReferenceWidth lowers that to 0.5, so all 1920 units fit across.
    float logW = std::log2(w / rw), logH = std::log2(h / rh);
    float s = std::exp2(math::lerp(logW, logH, m));
    return keepReferenceWidth ? std::min(s, w / rw) : s;
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Input::screenWidth()) / s, static_cast<float>(Input::screenHeight()) / s};
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->getComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::sorted() {
    std::vector<Canvas*> out;
    for (Canvas* c : GameObject::findObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order they were found in.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
