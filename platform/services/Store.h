#pragma once
// The in-app store: a catalogue from the settings and a purchase call whose answer may come on any
// thread (and, from a faulty store, more than once: the game keeps a ledger of tokens).
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct StoreItem {
    int amount = 0;
    std::string priceLabel;
};

enum class PurchaseResult { Granted, Cancelled, Failed };

class StoreService {
public:
    using Done = std::function<void(PurchaseResult, const std::string& id, const std::string& token)>;
    virtual ~StoreService() = default;
    // From the setting services.store.packs.ID: {"amount": n, "price": "text"}.
    static std::optional<StoreItem> catalog(const std::string& id);
    virtual void purchase(const std::string& id, Done done) = 0;
};

// Desktop: there is no payment service here. Every purchase fails and says so, unless test
// purchases are on (services.store.testPurchases) and the game has put up a confirm card: then a
// developer grants or cancels each pack by hand.
class DesktopStore : public StoreService {
public:
    using Answer = std::function<void(bool grant)>;
    // The game's confirm card: shows the pack and its price, answers once.
    static inline std::function<void(const std::string& id, const std::string& price, Answer)> confirm;

    bool testPurchases = false;
    void purchase(const std::string& id, Done done) override;
};

// Tests: answers from a queue of words: "grant", "cancel", "fail", "grant-twice". An empty queue cancels.
class ScriptedStore : public StoreService {
public:
    std::deque<std::string> outcomes;
    bool offThread = false;
    void purchase(const std::string& id, Done done) override;

private:
    int nextToken_ = 1;
};

}  // namespace engine
