#pragma once
// Turns this frame's touches into pointer events on the UI, hit-testing the same tree the same
// way headless and windowed. Draw order is canvases by sortingOrder, then each canvas depth-first
// (a parent before its children, children in order); the topmost hit is the last drawn graphic
// that is active, a raycast target, not under a CanvasGroup that lets rays through, and inside
// every RectMask2D above it. A press that moves more than dragThreshold pixels becomes a drag,
// and a drag cancels the click of the press.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace engine {

class EventSystem {
public:
    struct DrawItem {
        Graphic* graphic;
        Rect clip;     // screen rect the graphic is clipped to
        bool clipped;  // false: no mask above it
    };

    // Registers the UI pass in Phase::Input after Input::update (once).
    static void install();
    // One pass: layout, then every touch of this frame.
    static void process();

    // Graphics of every active canvas in drawing order (the renderer draws this list).
    static std::vector<DrawItem> drawOrder();
    // Objects of the graphics under a screen point, topmost first.
    static std::vector<GameObject*> raycastAll(Vec2 screen);
    static GameObject* raycast(Vec2 screen);
    // True when the finger (or, with -1, any finger) is over a UI raycast target.
    static bool isPointerOverUI(int fingerId = -1);

    // The nearest object, from g up through its parents, with an active component implementing I.
    template <class I>
    static GameObject* findHandler(GameObject* g) {
        for (; g; g = g->parent())
            for (auto* h : g->getComponents<I>())
                if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return g;
        return nullptr;
    }

    static GameObject* selected();
    // Changing the selection tells the old one (IDeselectHandler).
    static void setSelected(GameObject* g);

    static float dragThreshold;  // pixels
    static void reset();
};

}  // namespace engine
