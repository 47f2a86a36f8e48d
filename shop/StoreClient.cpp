/*
 * Carries a store purchase from the tap to the saved grant. Purchase sends the pack's name to the
 * store and moves the answer to the main thread, where answered records the token in GrantLedger,
 * hands over the goods, saves, and marks the token done. A token left unfinished by a crash is
 * settled by SettleAtStart at the next run. That order of record, grant, save and done is what
 * keeps a pack from being lost or paid twice.
 */
#include "shop/StoreClient.h"

#include "core/GloalConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Services.h"

using G = GloalConstants;

int StoreClient::Amount(PURCHASE_ID id) {
    auto item = engine::StoreService::catalog(PurchaseIdName(id));
    return item ? item->amount : 0;
}

std::string StoreClient::PriceLabel(PURCHASE_ID id) {
    auto item = engine::StoreService::catalog(PurchaseIdName(id));
    return item ? item->priceLabel : std::string();
}

namespace {

void pay(const GrantLedger::Currency& c) {
    if (c.gems) G::SetMyGems(c.amount);
    else G::SetMyCoins(c.amount);
}

void answered(PURCHASE_ID id, IAPListner* listener, const engine::Ref<engine::Object>& owner,
              std::optional<GrantLedger::Currency> pays, const std::optional<GrantLedger::PendingChests>& chests,
              engine::PurchaseResult result, const std::string& token) {
    const std::string key = PurchaseIdName(id);
    if (result != engine::PurchaseResult::Granted) {
        engine::log::info("Store: " + key + (result == engine::PurchaseResult::Cancelled ? " cancelled" : " failed"));
        return;
    }
    // The balance is taken before anything is granted, so the ledger holds the state the grant
    // started from.
    if (pays) pays->before = pays->gems ? G::GetMyGems() : G::GetMyCoins();
    if (!GrantLedger::Begin(token, id, pays)) {
        engine::log::warning("Store: " + key + " answered again for a token already granted; ignored");
        return;
    }
    // The listener is a bare pointer, so it is used only while the owner still resolves. It then
    // grants the goods itself; paying here as well would double them.
    if (owner.get() && listener) {
        listener->onPurchaseSucess(id, key);
        ++StoreClient::grantsDelivered;
    } else if (pays) {
        pay(*pays);  // the screen is gone; the player still gets what was bought
    } else if (chests && !GrantLedger::GetPendingChests()) {
        GrantLedger::SetPendingChests(*chests);
        engine::log::info("Store: " + key + " granted after its screen went away; its chests wait in the shop");
    } else {
        engine::log::warning("Store: " + key + " granted after its screen went away; nothing could be handed over");
    }
    // Save before Done: if the token were closed first, a crash in between would lose the grant
    // with no record left to settle.
    G::SavingData();
    GrantLedger::Done(token);
    engine::log::info("Store: " + key + " granted");
}

}  // namespace

void StoreClient::Purchase(PURCHASE_ID id, IAPListner* listener, engine::Object* owner,
                           std::optional<GrantLedger::Currency> pays,
                           std::optional<GrantLedger::PendingChests> chests) {
    const std::string key = PurchaseIdName(id);
    // NONE or an unknown id has no name; it ends here, and the listener hears nothing.
    if (key.empty()) return;
    engine::Ref<engine::Object> keep(owner);
    engine::Services::store().purchase(key, [id, listener, keep, pays, chests](engine::PurchaseResult r, const std::string&,
                                                                               const std::string& token) {
        // Captures by value, because the token is only a reference here and the posted call runs
        // later.
        engine::Engine::postToMainThread([=] { answered(id, listener, keep, pays, chests, r, token); });
    });
}

void StoreClient::SettleAtStart() {
    // Needs the loaded balances, as the ledger works out from them what is still to be paid.
    auto settle = GrantLedger::SettlePending(G::GetMyCoins(), G::GetMyGems());
    for (const auto& c : settle.toPay) pay(c);
    if (!settle.toPay.empty()) G::SavingData();
}
