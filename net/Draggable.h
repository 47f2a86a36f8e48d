#pragma once
// A character tile of the order screen. Lifted, it leaves a gap of its own size where it stood; the
// gap follows the finger along the container it is over, and the tile lands in the gap on release.
// A full table (eight tiles besides the gap) sends the tile back where it came from.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/ui/PointerEvents.h"

class Draggable : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    static constexpr const char* TableTag = "tabletop";
    static constexpr size_t TableSize = 8;

    engine::Ref<engine::GameObject> parentToReturnTo;   // where the tile lands
    engine::Ref<engine::GameObject> placeholderParent;  // where the gap stands while dragging
    engine::Ref<engine::GameObject> placeholder;        // the gap
    int playerIndex = 0;                                // the tile's number
    engine::Ref<engine::GameObject> currentParent;      // the container the tile left

    void fields(engine::Fields& f) override { f("playerIndex", playerIndex); }

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;

private:
    void followPointer(engine::Vec2 screen);
    void letRaysThrough(bool through);
};
