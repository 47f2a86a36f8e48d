/*
 * Resolves purchases without a payment service, either through the confirm card or from a scripted
 * queue, and reports each through done, with a token only when granted.
 */
#include "platform/services/Store.h"

#include <chrono>
#include <random>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace engine {

std::optional<StoreItem> StoreService::catalog(const std::string& id) {
    std::string key = "services.store.packs." + id;
    // Tells an unknown pack from one that lacks a field, which gets amount 0 or an empty price.
    if (!Settings::has(key)) return std::nullopt;
    return StoreItem{Settings::getInt(key + ".amount", 0), Settings::getString(key + ".price", "")};
}

void DesktopStore::purchase(const std::string& id, Done done) {
    if (!testPurchases || !confirm) {
        log::info("Store: purchases are not available on desktop; " + id + " failed");
        if (done) done(PurchaseResult::Failed, id, "");
        return;
    }
    log::info("Store: test purchase of " + id + " waits for the confirm card");
    auto item = catalog(id);
    // Captures no this, so the card may answer after the store object is gone. An unknown pack is
    // still offered, with an empty price.
    confirm(id, item ? item->priceLabel : std::string(), [done, id](bool grant) {
        if (!done) return;
        if (!grant) return done(PurchaseResult::Cancelled, id, "");
        // Tokens must never repeat across runs: the game's ledger refuses one it has seen.
        static std::mt19937_64 rng{std::random_device{}()};
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        done(PurchaseResult::Granted, id,
             "test-" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + "-" +
                 std::to_string(rng() % 1000000));
    });
}

void ScriptedStore::purchase(const std::string& id, Done done) {
    std::string word = "cancel";
    if (!outcomes.empty()) {
        word = outcomes.front();
        outcomes.pop_front();
    }
    // Every call uses up a number, even a cancelled one: grant, cancel, grant yields token-1 and
    // token-3.
    std::string token = "token-" + std::to_string(nextToken_++);
    auto answer = [done, id, token, word] {
        if (word == "grant" || word == "grant-twice") {
            done(PurchaseResult::Granted, id, token);
            // Repeats the same token, which is how the receiver can spot the duplicate.
            if (word == "grant-twice") done(PurchaseResult::Granted, id, token);
        } else {
            done(word == "fail" ? PurchaseResult::Failed : PurchaseResult::Cancelled, id, "");
        }
    };
    if (!done) return;
    // The join makes done finish before purchase() returns.
    if (offThread) std::thread(answer).join();
    else answer();
}

}  // namespace engine
