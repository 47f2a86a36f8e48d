#pragma once
// Base of the controls a finger presses: the interactable flag (and the canvas groups above),
// and the colour tint of the target graphic when pressed or disabled.
#include "platform/engine/Component.h"
#include "platform/engine/Describable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler, public Describable {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // default: the Graphic on the same object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void fields(Fields& f) override;
    void describe(Description& d) const override;

    // Own flag, enabled, and every canvas group above allows it.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    void awake() override;
    void update() override { applyTint(); }
    void onDisable() override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;

    void applyTint();

protected:
    bool pressed_ = false;
};

}  // namespace engine
