#pragma once
// Small helpers the shop's screens share for their texts and objects.
#include <string>

#include "core/StringConstants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Show.h"
#include "platform/ui/Text.h"

namespace ShopUi {

// Only the text: each screen gives the language's font to its own labels, so prices and counts keep
// the English font (the Hindi font draws "$", "." and "/" as Devanagari).
inline void text(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->setText(s);
}
using engine::show;
using engine::shown;
// A gain's sign: "+", or "$" in Hindi (whose font draws "$" as the plus sign).
std::string Sign();
// A text followed by its closing mark, unless the text already ends a sentence itself.
std::string Closed(const std::string& s, const char* mark);

}  // namespace ShopUi
