#pragma once
// A pressable button: a press and release on it (not turned into a drag) raises onClick. Scenes
// bind clicks to exposed methods by name: "onClick": [{"target": "@Canvas/Menu", "method": "OnClickPlay"}].
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

// One authored click binding: the first component on target that exposes method gets the call.
struct ButtonCall {
    Ref<GameObject> target;
    std::string method;
    void fields(Fields& f);
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    std::vector<ButtonCall> onClickCalls;

    void fields(Fields& f) override;
    void onPointerClick(PointerEventData& e) override;
    // Raises the click as if pressed (when interactable); tests and keyboard shortcuts use it.
    void press();
};

}  // namespace engine
