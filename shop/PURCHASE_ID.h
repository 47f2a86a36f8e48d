#pragma once
// The store packs the shop sells, and the callback through which a taken pack is granted.
#include <cstdint>
#include <string>

enum class PURCHASE_ID : int32_t {
    NONE = -1,
    GEM_PACK_1 = 0,      // .. GEM_PACK_6 = 5
    SPECIAL_PACK_1 = 6,  // .. SPECIAL_PACK_24 = 29
    VALUE_PACK_1 = 30,   // .. VALUE_PACK_14 = 43
    LAST = 43,
};

constexpr int toInt(PURCHASE_ID id) { return static_cast<int>(id); }
constexpr PURCHASE_ID GemPack(int n) { return static_cast<PURCHASE_ID>(n - 1); }           // n = 1..6
constexpr PURCHASE_ID SpecialPack(int n) { return static_cast<PURCHASE_ID>(5 + n); }       // n = 1..24
constexpr PURCHASE_ID ValuePack(int n) { return static_cast<PURCHASE_ID>(29 + n); }        // n = 1..14
// The member's name ("GEM_PACK_3"), which is also the pack's key in the store's catalogue; "" for none.
std::string PurchaseIdName(PURCHASE_ID id);
// The member of a name; NONE for an unknown one.
PURCHASE_ID PurchaseIdFromName(const std::string& name);

class IAPListner {
public:
    virtual ~IAPListner() = default;
    virtual void onPurchaseSucess(PURCHASE_ID purchaseId, const std::string& purchaseKey) = 0;
};
