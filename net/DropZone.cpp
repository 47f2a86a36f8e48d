/*
 * Steers a dragged tile by writing the targets in its Draggable and keeps no state itself. A drop
 * has to arrive before the tile's onEndDrag, which reads the landing target.
 */
#include "net/DropZone.h"

#include "core/GloalConstants.h"
#include "net/Draggable.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(DropZone);

namespace {
Draggable* dragged(const engine::PointerEventData& e) {
    engine::GameObject* g = e.pointerDrag.get();
    return g ? g->getComponent<Draggable>() : nullptr;
}
}  // namespace

void DropZone::onPointerEnter(engine::PointerEventData& e) {
    if (auto* d = dragged(e)) d->placeholderParent = gameObject();
}

void DropZone::onPointerExit(engine::PointerEventData& e) {
    // Gives up the gap only if this zone still holds it, so a neighbour entered before this exit
    // keeps its claim.
    if (auto* d = dragged(e); d && d->placeholderParent == gameObject()) d->placeholderParent = d->parentToReturnTo;
}

void DropZone::onDrop(engine::PointerEventData& e) {
    auto* d = dragged(e);
    if (!d) return;
    GloalConstants::Log(d->gameObject()->name + " was dropped on " + gameObject()->name);
    d->parentToReturnTo = gameObject();
}
