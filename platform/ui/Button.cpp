/*
 * Turns a click into calls: handlers added in code through onClick run first, then the authored
 * bindings in their order. Both a pointer click and a direct call go through press, which does
 * nothing while the button isn't interactable.
 */
#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

namespace engine {

KR_COMPONENT(Button);

void ButtonCall::fields(Fields& f) {
    f("target", target);
    f("method", method);
}

void Button::fields(Fields& f) {
    Selectable::fields(f);
    f("onClick", onClickCalls);
}

void Button::onPointerClick(PointerEventData&) { press(); }

void Button::press() {
    if (!isInteractable()) return;
    onClick.invoke();
    // A handler may destroy this button; the copy keeps the loop safe.
    auto calls = onClickCalls;
    for (const ButtonCall& c : calls) {
        GameObject* t = c.target.get();
        // A missing target or method is logged and skipped, so the remaining bindings still run.
        if (!t) {
            log::warning("button " + gameObject()->path() + ": click target of " + c.method + " is gone");
            continue;
        }
        bool called = false;
        for (auto& comp : t->components())
            if (comp->hasMethod(c.method)) {
                comp->callMethod(c.method);
                called = true;
                // Leaving right after the call also means the component list isn't walked further
                // once the method may have changed it.
                break;
            }
        if (!called) log::warning("button " + gameObject()->path() + ": " + t->path() + " has no method " + c.method);
    }
}

}  // namespace engine
