#pragma once
// What the battle controller's parts share: the tints of the hand's cards, the language test and the
// rect arithmetic that lays one UI object over another.
#include <cmath>
#include <optional>

#include "core/GloalConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace enemy_spwaner {

inline bool hindi() { return GloalConstants::LANGUAGE_TYPE == 2; }
// Pictures of cards that cannot be paid yet are drawn grey.
inline constexpr engine::Color GreyTint{0.55f, 0.55f, 0.55f, 1};
inline constexpr engine::Color AffordableTint{1, 1, 225.0f / 255.0f, 1};

inline engine::RectTransform* rectOf(engine::GameObject* g) { return g ? g->getComponent<engine::RectTransform>() : nullptr; }

// The anchored position and size delta that lay `g` exactly over `target` on the screen.
struct Placement {
    engine::Vec2 anchored, sizeDelta;
};
std::optional<Placement> placementOver(engine::GameObject* g, engine::GameObject* target);

inline void setAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}

}  // namespace enemy_spwaner
