#pragma once
// Small helpers the shop's screens share for their texts and objects.
#include <string>

#include "core/StringConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace ShopUi {

inline void text(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) StringConstants::SetText(t.get(), s);
}
inline void show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
inline bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
// A gain's sign: "+", or "$" in Hindi (whose font draws "$" as the plus sign).
std::string Sign();

}  // namespace ShopUi
