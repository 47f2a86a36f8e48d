/*
 * Works one pending record of chests down to zero, opening one chest per return to the shop
 * screen. Start stores the record and opens the first chest; Poll calls Next once the shop is
 * back, and at zero Next clears the record and calls the owner's ChestsDone.
 */
#include "shop/OfferChests.h"

#include <string>

#include "cards/Chest.h"
#include "core/GloalConstants.h"
#include "menus/GameStateCanvas.h"
#include "platform/engine/Log.h"
#include "shop/MenuShop.h"
#include "shop/MenuShopSpecialOffer.h"
#include "shop/MenuShopValueOffer.h"

void OfferChests::Start(const GrantLedger::PendingChests& chests) {
    GrantLedger::SetPendingChests(chests);
    Next();
}

bool OfferChests::BusyFor(const char* owner) {
    auto p = GrantLedger::GetPendingChests();
    return p && p->owner == owner;
}

void OfferChests::Poll() {
    // After a restart waiting_ is false, so the stored record alone is enough to resume.
    if (!waiting_ && !GrantLedger::GetPendingChests()) return;
    if (GameStateCanvas::CurrentState() != GameState::StateMenuShop) return;
    waiting_ = false;
    Next();
}

bool OfferChests::Next() {
    auto p = GrantLedger::GetPendingChests();
    if (!p) return false;
    if (p->left < 1) {
        // Cleared before ChestsDone, because the special offer's Reset asks BusyFor and would
        // still see a purchase in progress.
        GrantLedger::SetPendingChests(std::nullopt);
        if (p->owner == "special") {
            if (auto* s = MenuShopSpecialOffer::instance.get()) s->ChestsDone();
        } else if (auto* v = MenuShopValueOffer::instance.get()) {
            v->ChestsDone();
        }
        return false;
    }
    // Tested before the count drops: with 3 chests, left reads 3, 2 and 1 as they open, and only
    // the one at 1 carries the bonus.
    const bool bonus = p->bonus && p->left == 1;
    --p->left;
    GrantLedger::SetPendingChests(*p);
    waiting_ = true;
    engine::log::info("offer: opening a " + std::string(bonus ? "bonus " : "") + "chest, " + std::to_string(p->left) +
                      " left");
    if (!bonus) {
        MenuShop::OpenChest(Chest(toInt(p->chest)));
    } else if (p->bonusKind == EnemyType::GEMS) {
        MenuShop::OpenChest(Chest(toInt(p->chest), 0, p->bonusAmount, 0, CardTypeRarity::NUN));
    } else if (p->bonusKind == EnemyType::COINS) {
        MenuShop::OpenChest(Chest(toInt(p->chest), p->bonusAmount, p->bonusGems, 0, CardTypeRarity::NUN));
    } else {
        MenuShop::OpenChestForSpecialOffer(Chest(toInt(p->chest), 0, 0, p->bonusAmount,
                                                 GloalConstants::GetCardTypeRarity(p->bonusKind)),
                                           p->bonusKind);
    }
    return true;
}
