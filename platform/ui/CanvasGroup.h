#pragma once
// Fades, locks or lets clicks pass through a whole branch of the UI. Groups multiply down the
// parent chain until one with ignoreParentGroups.
#include "platform/engine/Component.h"
#include "platform/engine/Describable.h"

namespace engine {

class CanvasGroup : public Component, public Describable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void fields(Fields& f) override;
    void describe(Description& d) const override;

    // What the groups above (and on) an object make of it.
    static float alphaAt(const GameObject* g);
    static bool interactableAt(const GameObject* g);
    static bool blocksRaycastsAt(const GameObject* g);
};

}  // namespace engine
