#include "platform/services/Store.h"

#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace engine {

std::optional<StoreItem> StoreService::catalog(const std::string& id) {
    std::string key = "services.store.packs." + id;
    if (!Settings::has(key)) return std::nullopt;
    return StoreItem{Settings::getInt(key + ".amount", 0), Settings::getString(key + ".price", "")};
}

void DesktopStore::purchase(const std::string& id, Done done) {
    log::info("Store: purchases are not available on desktop");
    if (done) done(PurchaseResult::Failed, id, "");
}

void ScriptedStore::purchase(const std::string& id, Done done) {
    std::string word = "cancel";
    if (!outcomes.empty()) {
        word = outcomes.front();
        outcomes.pop_front();
    }
    std::string token = "token-" + std::to_string(nextToken_++);
    auto answer = [done, id, token, word] {
        if (word == "grant" || word == "grant-twice") {
            done(PurchaseResult::Granted, id, token);
            if (word == "grant-twice") done(PurchaseResult::Granted, id, token);
        } else {
            done(word == "fail" ? PurchaseResult::Failed : PurchaseResult::Cancelled, id, "");
        }
    };
    if (!done) return;
    if (offThread) std::thread(answer).join();
    else answer();
}

}  // namespace engine
