#pragma once
// The game's side of the store: a tap asks for a pack with its listener; the answer (from any
// thread, possibly twice) is brought to the main thread, checked against the grant ledger, granted
// once through the listener, saved, and only then marked done and reported.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "shop/GrantLedger.h"
#include "shop/PURCHASE_ID.h"

class StoreClient {
public:
    // The pack's catalogue entry (amount, price label) from the settings; 0 and "" when unknown.
    static int Amount(PURCHASE_ID id);
    static std::string PriceLabel(PURCHASE_ID id);

    // Asks the store for the pack. `owner` is the listener's object: an answer that finds it gone
    // is still recorded and kept for the player: a currency pack is paid through `pays`, an offer's
    // `chests` wait in the ledger for the shop to open at its next showing. `pays` also lets a grant
    // found pending after a crash be settled.
    static void Purchase(PURCHASE_ID id, IAPListner* listener, engine::Object* owner,
                         std::optional<GrantLedger::Currency> pays = std::nullopt,
                         std::optional<GrantLedger::PendingChests> chests = std::nullopt);

    // At start: pays what a crash left pending and saves.
    static void SettleAtStart();

    // Tests: how many grants reached a listener.
    static inline int grantsDelivered = 0;
};
