#pragma once
// The table or the tray of the character order screen: a tile dragged over it moves its gap here,
// and a tile let go over it lands here.
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

class DropZone : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IDropHandler {
public:
    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onDrop(engine::PointerEventData& e) override;
};
