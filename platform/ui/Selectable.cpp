/*
 * Gates presses on isInteractable and shows the state as a tint on the target graphic. The tint is
 * recomputed on each update as well as on press and release, so a changed flag or canvas group
 * shows without a call.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Fields.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Selectable::fields(Fields& f) {
    f("interactable", interactable);
    f("targetGraphic", targetGraphic);
    f("normalColor", normalColor);
    f("pressedColor", pressedColor);
    f("disabledColor", disabledColor);
}

void Selectable::describe(Description& d) const { d.flag("interactable", isInteractable()); }

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

void Selectable::awake() {
    // A graphic already assigned is kept.
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::onDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
}

void Selectable::applyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The disabled colour wins even while pressed_ is still set.
    g->tint = !isInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    applyTint();
}

void Selectable::onPointerUp(PointerEventData&) {
    // Cleared without asking isInteractable, so a control locked during a press does not stay
    // pressed.
    pressed_ = false;
    applyTint();
}

}  // namespace engine
