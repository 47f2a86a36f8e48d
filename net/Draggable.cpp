/*
 * Carries a tile with the pointer and turns its horizontal position into a sibling index for the
 * gap. The events must come as begin, drag, end: the first creates the gap and sets both targets
 * to the tile's own container, the second moves the gap, the third puts the tile at the gap's
 * index and destroys it. DropZone changes the two targets in between, one for the gap and one for
 * the landing.
 */
#include "net/Draggable.h"

#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

KR_COMPONENT(Draggable);

namespace {
// Measured on the screen, so a floating tile and the children of another parent can be compared. A
// rect at x 100 and 40 wide gives 120; an object without a RectTransform gives 0.
float centreX(engine::GameObject* g) {
    auto* rt = g->getComponent<engine::RectTransform>();
    if (!rt) return 0;
    engine::Rect r = rt->screenRect();
    return r.x + r.w / 2;
}
}  // namespace

void Draggable::onBeginDrag(engine::PointerEventData& e) {
    GloalConstants::Log("OnBeginDrag");
    engine::GameObject* tile = gameObject();
    engine::GameObject* from = tile->parent();
    currentParent = from;
    // The gap keeps the tile's size, so the container's layout holds its place.
    engine::GameObject* gap = engine::GameObject::create("Placeholder", from);
    auto* gapRect = gap->addComponent<engine::RectTransform>();
    if (auto* rt = tile->getComponent<engine::RectTransform>()) gapRect->sizeDelta = rt->size();
    // Must be read before the tile changes parent, since its index would then count among other
    // siblings.
    gap->setSiblingIndex(tile->siblingIndex());
    placeholder = gap;
    // Both targets start at the origin, so a release outside every zone brings the tile home.
    parentToReturnTo = from;
    placeholderParent = from;
    // Floats above the containers while it moves, and lets the finger reach the zones under it.
    if (from && from->parent()) tile->setParent(from->parent(), false);
    letRaysThrough(true);
    // Comes after the change of parent, because the position is measured in the current parent's
    // rect.
    followPointer(e.position);
}

void Draggable::onDrag(engine::PointerEventData& e) {
    followPointer(e.position);
    engine::GameObject* gap = placeholder.get();
    engine::GameObject* zone = placeholderParent.get();
    if (!gap || !zone) return;
    // The zone may have changed since the last event, and the gap must be among its children
    // before an index there means anything.
    if (gap->parent() != zone) gap->setParent(zone, false);
    const auto& kids = zone->children();
    // Stays at the child count when no centre lies to the right of the tile, which puts the gap
    // last.
    int index = static_cast<int>(kids.size());
    const float x = centreX(gameObject());
    for (size_t i = 0; i < kids.size(); ++i)
        if (x < centreX(kids[i])) {
            // The gap is itself a child, and taking it out shifts later children down by one. With
            // the gap at 1 and the first centre to the right at 3, the gap belongs at 2; with the
            // gap at 3 and that centre at 1, it goes to 1 unchanged.
            index = static_cast<int>(i);
            if (gap->siblingIndex() < index) --index;
            break;
        }
    gap->setSiblingIndex(index);
}

void Draggable::onEndDrag(engine::PointerEventData&) {
    GloalConstants::Log("OnEndDrag");
    engine::GameObject* tile = gameObject();
    engine::GameObject* target = parentToReturnTo.get();
    engine::GameObject* gap = placeholder.get();
    // The count includes the gap. A tile lifted from a full table leaves seven and the gap, eight
    // in all, and may land; one from the tray over a full table makes nine and is refused.
    if (target && target->tag == TableTag && target->children().size() > TableSize) {
        // The table is full: back to the container it came from.
        if (engine::GameObject* back = currentParent.get()) {
            tile->setParent(back, false);
            tile->setSiblingIndex(back->siblingIndex());
        }
    } else if (target) {
        tile->setParent(target, false);
        // The gap still exists here and its index gives the tile its place, so it is destroyed
        // only afterwards.
        if (gap) tile->setSiblingIndex(gap->siblingIndex());
    }
    letRaysThrough(false);
    if (gap) engine::destroy(gap);
    placeholder = nullptr;
}

void Draggable::followPointer(engine::Vec2 screen) {
    auto* rt = gameObject()->getComponent<engine::RectTransform>();
    if (!rt) return;
    // The pivot under the finger, measured in the parent's rect from its lower-left corner.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = engine::RectTransform::frameOf(gameObject()->parent()).toLocal(screen);
}

void Draggable::letRaysThrough(bool through) {
    auto* group = gameObject()->getComponent<engine::CanvasGroup>();
    // Added at the first drag if the tile has none, then found again by later calls.
    if (!group) group = gameObject()->addComponent<engine::CanvasGroup>();
    group->blocksRaycasts = !through;
}
