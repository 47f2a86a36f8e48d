#include "shop/ShopUi.h"

#include "core/GloalConstants.h"

std::string ShopUi::Sign() { return GloalConstants::LANGUAGE_TYPE == 2 ? "$" : "+"; }

std::string ShopUi::Closed(const std::string& s, const char* mark) {
    for (const char* end : {"!", ".", "?", "\u0964"})  // the last one is the Hindi full stop
        if (s.size() >= std::char_traits<char>::length(end) && s.ends_with(end)) return s;
    return s + mark;
}
