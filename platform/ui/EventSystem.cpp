/*
 * Turns touches and the scroll wheel into pointer events on UI objects, once a frame after
 * install() has been called. process() updates layouts, finds the object under each finger and
 * passes it to press, move or release, which share one PointerEventData per finger from its first
 * touch to its end. Raycasts walk drawOrder() backwards, so what is drawn last is hit first.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

float EventSystem::dragThreshold = 10;

namespace {

struct State {
    // Keyed by finger id. An entry carries the press target, drag target and hovered chain between
    // frames.
    std::map<int, PointerEventData> pointers;
    Ref<GameObject> selected;
    bool installed = false;
};

State& st() {
    static State s;
    return s;
}

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't overlap give zero size and not a negative one: spans 0 to 10 and 20 to
    // 30 meet in width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Parents come before their children and earlier siblings before later ones, which is the drawing
// order. clip and clipped are copies, so a mask narrows them for its own branch only.
void collect(GameObject* g, Rect clip, bool clipped, std::vector<EventSystem::DrawItem>& out) {
    if (!g->activeInHierarchy() || g->isDestroying()) return;
    // Added before the mask on the same object is applied, so a mask's own graphics are clipped
    // only by masks above it.
    for (Graphic* gr : g->getComponents<Graphic>())
        if (gr->enabled()) out.push_back({gr, clip, clipped});
    if (auto* m = g->getComponent<RectMask2D>(); m && m->enabled()) {
        if (auto* rt = g->getComponent<RectTransform>()) {
            Rect r = rt->screenRect();
            clip = clipped ? intersect(clip, r) : r;
            clipped = true;
        }
    }
    for (GameObject* ch : g->children()) collect(ch, clip, clipped, out);
}

// Calls every active component on g that implements I.
template <class I, class Fn>
void execute(GameObject* g, Fn&& fn) {
    if (!g) return;
    for (I* h : g->getComponents<I>()) {
        auto* c = dynamic_cast<Component*>(h);
        // Checked just before each call, so a handler that disables the next component also keeps
        // it from being called.
        if (c && c->isActiveAndEnabled()) fn(h);
    }
}

// Moves the hovered chain to hit and its parents: objects left hear exit (innermost first), then
// objects newly under the finger hear enter (outermost first).
void hover(PointerEventData& e, GameObject* hit) {
    std::vector<GameObject*> now;
    for (GameObject* g = hit; g; g = g->parent()) now.push_back(g);
    auto contains = [](const auto& list, GameObject* g) {
        for (const auto& x : list)
            if (x == g) return true;
        return false;
    };
    // The old chain is copied and the new one stored before any handler runs, so handlers already
    // see the new e.hovered. Going from one button to its sibling sends exit and enter to the
    // buttons only; their common parents hear nothing.
    std::vector<Ref<GameObject>> old = e.hovered;
    e.hovered.assign(now.begin(), now.end());
    for (const auto& r : old)
        if (GameObject* g = r.get(); g && !contains(now, g))
            execute<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->onPointerExit(e); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!contains(old, *it)) execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler* h) { h->onPointerEnter(e); });
}

void press(PointerEventData& e, GameObject* hit) {
    hover(e, hit);
    e.pointerEnter = hit;
    e.pressPosition = e.position;
    e.delta = {};
    e.dragging = false;
    e.eligibleForClick = true;
    // A press elsewhere takes the selection away (ends editing an input field).
    GameObject* sel = st().selected.get();
    // The selection survives a press on the selected object itself, or on one whose deselect
    // handler resolves to it, such as a part inside an input field.
    if (sel && (!hit || (hit != sel && EventSystem::findHandler<IDeselectHandler>(hit) != sel))) EventSystem::setSelected(nullptr);
    GameObject* downTarget = EventSystem::findHandler<IPointerDownHandler>(hit);
    execute<IPointerDownHandler>(downTarget, [&](IPointerDownHandler* h) { h->onPointerDown(e); });
    // A press with no down handler still counts for a click handler above it.
    GameObject* pressTarget = downTarget ? downTarget : EventSystem::findHandler<IPointerClickHandler>(hit);
    e.pointerPress = pressTarget;
    // The drag target is settled at the press and kept even if the finger later moves over other
    // objects; no drag event is sent until move() passes the threshold.
    GameObject* drag = EventSystem::findHandler<IDragHandler>(hit);
    if (!drag) drag = EventSystem::findHandler<IBeginDragHandler>(hit);
    e.pointerDrag = drag;
}

void move(PointerEventData& e) {
    GameObject* hit = EventSystem::raycast(e.position);
    hover(e, hit);
    e.pointerEnter = hit;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        // Measured from the press and not from the last move, so slow drags count too: with a
        // threshold of 10, two moves of 6 in one direction start the drag on the second.
        if (Vec2::distance(e.position, e.pressPosition) < EventSystem::dragThreshold) return;
        e.dragging = true;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->onBeginDrag(e); });
        // A drag by another object ends the press: no click.
        GameObject* p = e.pointerPress.get();
        if (p && p != drag) {
            execute<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->onPointerUp(e); });
            e.pointerPress = nullptr;
        }
        // Applies as well when the pressed object is the one dragged: it keeps its press and hears
        // up on release, but gets no click.
        e.eligibleForClick = false;
    }
    // Read again because the begin handler may have destroyed the dragged object. The move that
    // starts a drag also sends its first onDrag.
    if (GameObject* d = e.pointerDrag.get()) execute<IDragHandler>(d, [&](IDragHandler* h) { h->onDrag(e); });
}

// Sends up, click, drop, end of drag and exit in that order. A canceled touch comes with a null
// hit, so there is nothing to click or drop on, but the up and end-of-drag events are still sent.
void release(PointerEventData& e, GameObject* hit) {
    e.pointerEnter = hit;
    GameObject* p = e.pointerPress.get();
    execute<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->onPointerUp(e); });
    // Clicks need the finger to lift over the object that took the press.
    GameObject* clickTarget = EventSystem::findHandler<IPointerClickHandler>(hit);
    if (p && e.eligibleForClick && clickTarget == p)
        execute<IPointerClickHandler>(p, [&](IPointerClickHandler* h) { h->onPointerClick(e); });
    if (e.dragging && e.pointerDrag.get()) {
        GameObject* zone = EventSystem::findHandler<IDropHandler>(hit);
        execute<IDropHandler>(zone, [&](IDropHandler* h) { h->onDrop(e); });
        // A drop handler may destroy the dragged object, so it is looked up again before it hears
        // the end of the drag.
        if (GameObject* still = e.pointerDrag.get()) execute<IEndDragHandler>(still, [&](IEndDragHandler* h) { h->onEndDrag(e); });
    }
    hover(e, nullptr);  // a lifted finger is over nothing
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
}

}  // namespace

void EventSystem::install() {
    // Repeated calls are harmless; a second registration would process each touch twice a frame.
    if (st().installed) return;
    st().installed = true;
    Engine::addSystem(Phase::Input, [] { process(); }, input_order::Ui);
}

std::vector<EventSystem::DrawItem> EventSystem::drawOrder() {
    std::vector<DrawItem> out;
    // The empty rectangle is just a placeholder: with clipped false it isn't looked at until a
    // mask sets a real one.
    for (Canvas* c : Canvas::sorted()) collect(c->gameObject(), {}, false, out);
    return out;
}

// Builds the draw list afresh on each call, so it reflects changes made by handlers earlier in the
// same frame.
std::vector<GameObject*> EventSystem::raycastAll(Vec2 screen) {
    std::vector<GameObject*> hits;
    auto items = drawOrder();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.contains(screen)) continue;
        if (!CanvasGroup::blocksRaycastsAt(g->gameObject())) continue;
        if (!g->raycast(screen)) continue;
        // Graphics of one object sit next to each other in the draw list, so comparing with the
        // last hit is enough to list the object once.
        if (hits.empty() || hits.back() != g->gameObject()) hits.push_back(g->gameObject());
    }
    return hits;
}

GameObject* EventSystem::raycast(Vec2 screen) {
    auto hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::isPointerOverUI(int fingerId) {
    // A negative finger id means any finger.
    for (const Touch& t : Input::touches())
        if ((fingerId < 0 || t.fingerId == fingerId) && raycast(t.position)) return true;
    return false;
}

void EventSystem::process() {
    // Runs before the raycasts so that they test against up-to-date rectangles.
    LayoutGroup::layoutAll();
    auto& ptrs = st().pointers;
    for (const Touch& t : Input::touches()) {
        PointerEventData& e = ptrs[t.fingerId];
        e.pointerId = t.fingerId;
        // For a new finger this is measured from a default position and means nothing; press()
        // resets it to zero.
        e.delta = t.position - e.position;
        e.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began: press(e, raycast(t.position)); break;
            case TouchPhase::Moved: move(e); break;
            // A resting finger sends nothing, and its hovered chain isn't updated even if the UI
            // moves beneath it.
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                release(e, t.phase == TouchPhase::Ended ? raycast(t.position) : nullptr);
                ptrs.erase(t.fingerId);
                break;
        }
    }
    if (Vec2 wheel = Input::scrollDelta(); wheel.x != 0 || wheel.y != 0) {
        // A temporary event that isn't kept in pointers: the wheel causes no press, hover or drag.
        PointerEventData e;
        e.pointerId = -1;
        e.position = Input::scrollPosition();
        e.scrollDelta = wheel;
        GameObject* hit = raycast(e.position);
        e.pointerEnter = hit;
        execute<IScrollHandler>(findHandler<IScrollHandler>(hit), [&](IScrollHandler* h) { h->onScroll(e); });
    }
    // Fingers that vanished without an end (input reset) leave no press behind.
    for (auto it = ptrs.begin(); it != ptrs.end();) {
        bool down = false;
        for (const Touch& t : Input::touches()) down = down || t.fingerId == it->first;
        if (down) {
            ++it;
            continue;
        }
        // These fingers send only exit events, with no up, click or end of drag.
        hover(it->second, nullptr);
        it = ptrs.erase(it);
    }
}

GameObject* EventSystem::selected() { return st().selected.get(); }

void EventSystem::setSelected(GameObject* g) {
    GameObject* old = st().selected.get();
    if (old == g) return;
    // Stored before the old object is told, so its handler already sees the new selection and can
    // change it again without being told twice.
    st().selected = g;
    execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->onDeselect(); });
}

// Forgets fingers and selection without sending any event. The installed flag stays set, because
// the system remains registered.
void EventSystem::reset() {
    st().pointers.clear();
    st().selected = nullptr;
}

}  // namespace engine
