/*
 * Lets a script act on the UI under the limits a player has. Both actions first pass through
 * reachable, which finds the object and explains a refusal; locateClick then checks what a touch
 * at the centre would hit, and type drives the input field directly. Failures return false with
 * the reason in why.
 */
#include "platform/ui/UiScripting.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/engine/ObjectDump.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {
namespace {

// The object at path if a player could reach it at all; else why not.
GameObject* reachable(const std::string& path, std::string& why) {
    GameObject* g = ObjectDump::findByPath(path);
    if (!g) {
        why = "no object at " + path;
        return nullptr;
    }
    if (!g->activeInHierarchy()) {
        // Some object from here upward must be inactive itself, so the climb ends at the nearest
        // one, and the message names it.
        const GameObject* off = g;
        while (off->activeSelf()) off = off->parent();
        why = off == g ? "hidden (inactive)" : "hidden (" + off->path() + " is inactive)";
        return nullptr;
    }
    // These are the conditions of Selectable::isInteractable, tested one by one to give each its
    // own reason. An object without a Selectable passes.
    if (auto* s = g->getComponent<Selectable>()) {
        if (!s->enabled()) {
            why = "disabled (" + s->typeName() + " is off)";
            return nullptr;
        }
        if (!s->interactable) {
            why = "not interactable";
            return nullptr;
        }
        if (!CanvasGroup::interactableAt(g)) {
            why = "not interactable (a CanvasGroup above locks it)";
            return nullptr;
        }
    }
    return g;
}

}  // namespace

bool UiScripting::locateClick(const std::string& path, Vec2& point, std::string& why) {
    GameObject* g = reachable(path, why);
    if (!g) return false;
    // The handler must sit on the named object itself; naming a button's label is refused.
    if (EventSystem::findHandler<IPointerClickHandler>(g) != g) {
        why = "nothing to click there (no active button on it)";
        return false;
    }
    auto* rt = g->getComponent<RectTransform>();
    if (!rt) {
        why = "no RectTransform";
        return false;
    }
    // Layout runs before the rect is read, so the centre is where the object will really be.
    LayoutGroup::layoutAll();
    Vec2 c = rt->screenRect().center();
    Rect screen{0, 0, static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
    if (!screen.contains(c)) {
        why = "its centre is off the screen";
        return false;
    }
    GameObject* top = EventSystem::raycast(c);
    if (!top) {
        why = "nothing at its centre takes a touch (no raycast target)";
        return false;
    }
    // The topmost hit may be a child, such as a label on the button. What counts is that its click
    // handler is the named object; otherwise something else would take the touch.
    if (EventSystem::findHandler<IPointerClickHandler>(top) != g) {
        why = "covered by " + top->path();
        return false;
    }
    // Written only on success; on failure the caller's point is unchanged.
    point = c;
    return true;
}

bool UiScripting::type(const std::string& path, const std::string& text, std::string& why) {
    GameObject* g = reachable(path, why);
    if (!g) return false;
    auto* f = g->getComponent<InputField>();
    if (!f) {
        why = "no InputField on " + path;
        return false;
    }
    // Checked before activation, so a refused field is left untouched.
    if (f->readOnly) {
        why = "read-only";
        return false;
    }
    f->activateInputField();
    f->setText(text);
    f->deactivateInputField();
    return true;
}

void UiScripting::bind(ScriptRunner& r) {
    // The hooks are static functions and a lambda without captures, so no UiScripting object has
    // to outlive the runner.
    r.hooks().locateClick = locateClick;
    r.hooks().type = type;
    r.hooks().dump = [](const std::string& path) { return ObjectDump::dump(path); };
}

}  // namespace engine
