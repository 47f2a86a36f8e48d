#pragma once
// The record of store purchases, so each is granted exactly once across crashes and restarts. A
// purchase token is written as pending (with what it pays and the balance before) before anything is
// granted, and marked granted once the grant is in the saved game. At start a pending token is
// settled against the saved balance: paid already, or paid now. Offer chests not yet opened are
// kept here too and offered again at the next start.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ChestType.h"
#include "core/EnemyType.h"
#include "shop/PURCHASE_ID.h"

class GrantLedger {
public:
    static constexpr const char* FileName = "purchases.json";
    static constexpr size_t MaxTokens = 4096;  // oldest granted tokens are dropped beyond this

    // What a currency purchase pays, for settling a token found pending.
    struct Currency {
        bool gems = true;
        int amount = 0;
        int before = 0;  // the balance before the grant
    };
    // An offer's chests still to be opened: `plain` ordinary chests, then the bonus chest if any.
    struct PendingChests {
        std::string owner;  // "special" or "value"
        ChestType chest = ChestType::Wood;
        int left = 0;
        bool bonus = false;
        EnemyType bonusKind = EnemyType::COINS;  // a unit type, COINS or GEMS
        int bonusAmount = 0, bonusGems = 0;
    };

    static bool Granted(const std::string& token);
    // True when the token is new: it is now recorded as pending (and written to disk).
    static bool Begin(const std::string& token, PURCHASE_ID id, std::optional<Currency> pays);
    // The grant is in the saved game.
    static void Done(const std::string& token);

    static void SetPendingChests(const std::optional<PendingChests>& p);
    static std::optional<PendingChests> GetPendingChests();

    // At start: settles pending currency tokens against the current balances (coins, gems);
    // returns what still has to be paid (gems? amount) for each.
    struct Settle {
        std::vector<Currency> toPay;
    };
    static Settle SettlePending(int coinsNow, int gemsNow);

    // Tests: forget what is loaded (the file stays).
    static void ResetForTests();

private:
    static void load();
    static void save();
};
