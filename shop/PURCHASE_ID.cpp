/*
 * Maps each pack id to its numbered catalogue name and back, the second by searching the first.
 */
#include "shop/PURCHASE_ID.h"

std::string PurchaseIdName(PURCHASE_ID id) {
    const int v = toInt(id);
    if (v >= 0 && v <= 5) return "GEM_PACK_" + std::to_string(v + 1);
    if (v >= 6 && v <= 29) return "SPECIAL_PACK_" + std::to_string(v - 5);
    if (v >= 30 && v <= 43) return "VALUE_PACK_" + std::to_string(v - 29);
    return "";
}

// An empty name gives NONE, since each id from 0 to 43 has a name.
PURCHASE_ID PurchaseIdFromName(const std::string& name) {
    for (int v = 0; v <= toInt(PURCHASE_ID::LAST); ++v)
        if (PurchaseIdName(static_cast<PURCHASE_ID>(v)) == name) return static_cast<PURCHASE_ID>(v);
    return PURCHASE_ID::NONE;
}
