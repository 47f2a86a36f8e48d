#pragma once
// The chests of a taken offer, opened one after another on the opening screen. What is left is kept
// in the grant ledger before each chest is shown, so a quit or crash halfway offers the rest again
// at the next start; the offer that sold them is told when the last one has been closed.
#include <optional>

#include "shop/GrantLedger.h"

class OfferChests {
public:
    static void Start(const GrantLedger::PendingChests& chests);
    static bool Busy() { return GrantLedger::GetPendingChests().has_value() || waiting_; }
    static bool BusyFor(const char* owner);
    // Called by the shop each frame: once the opening screen has handed back to the shop, the next
    // chest (or, after the last, the owner's renewal).
    static void Poll();
    // Opens the next chest now; false when none is left (the owner has been told).
    static bool Next();
    static void ResetForTests() { waiting_ = false; }

private:
    static inline bool waiting_ = false;
};
