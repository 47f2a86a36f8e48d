/*
 * Combines the canvas groups on an object and its ancestors into one answer. The three static
 * queries share forGroups, which walks from the object up to the root: alphas are multiplied,
 * while the two flags have to be true in each group visited. With no enabled group the results are
 * 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

namespace engine {

KR_COMPONENT(CanvasGroup);

void CanvasGroup::fields(Fields& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
    f("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::describe(Description& d) const {
    d.number("alpha", alpha).flag("interactable", interactable).flag("blocksRaycasts", blocksRaycasts);
}

namespace {
template <class Fn>
void forGroups(const GameObject* g, Fn&& fn) {
    // Every button asks this every frame: walk the components in place rather than list them.
    for (; g; g = g->parent()) {
        for (auto& c : g->components()) {
            auto* cg = componentCast<CanvasGroup>(c.get());
            if (!cg || !cg->enabled()) continue;
            fn(cg);
            // The group that ignores its parents still counts itself, since fn runs first; the
            // walk then ends. A disabled group is skipped before this, so its flag doesn't cut the
            // chain.
            if (cg->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::alphaAt(const GameObject* g) {
    float a = 1;
    forGroups(g, [&](CanvasGroup* cg) { a *= cg->alpha; });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject* g) {
    bool on = true;
    forGroups(g, [&](CanvasGroup* cg) { on = on && cg->interactable; });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject* g) {
    bool on = true;
    forGroups(g, [&](CanvasGroup* cg) { on = on && cg->blocksRaycasts; });
    return on;
}

}  // namespace engine
