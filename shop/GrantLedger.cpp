/*
 * Keeps one JSON document in memory, loaded from disk on first use and written back whole after a
 * change. Begin() enters a token as pending, Done() turns it to granted, and SettlePending() does
 * the same at start for tokens left pending, returning the currency still owed. Calls that read or
 * change the document run load() first, since a save without it would replace the file with an
 * empty document. The offer chests sit beside the tokens under their own key.
 */
#include "shop/GrantLedger.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

using nlohmann::json;

namespace {

struct State {
    bool loaded = false;
    json doc = json::object();
};

State& st() {
    static State s;
    return s;
}

// Replaces a missing or wrongly typed entry with an empty object, so callers can index it without
// a check.
json& tokens() {
    json& d = st().doc;
    if (!d.contains("tokens") || !d["tokens"].is_object()) d["tokens"] = json::object();
    return d["tokens"];
}

}  // namespace

void GrantLedger::load() {
    State& s = st();
    if (s.loaded) return;
    // Set before the read, so a missing or unreadable file is tried once and the empty document
    // then stands.
    s.loaded = true;
    s.doc = json::object();
    auto text = engine::Files::read(FileName, 1u << 20);
    if (!text) return;
    try {
        json j = json::parse(*text);
        if (j.is_object()) s.doc = std::move(j);
        else engine::log::warning("purchases: the ledger is not an object; starting a new one");
    } catch (const std::exception&) {
        engine::log::warning("purchases: the ledger cannot be read; starting a new one");
    }
}

void GrantLedger::save() {
    json& t = tokens();
    // Keep the newest tokens; a store repeats a token only shortly after the purchase.
    while (t.size() > MaxTokens) {
        auto oldest = t.end();
        // Finds the granted token with the lowest seq; t.end() stands for none found yet. Pending
        // tokens are passed over, so a ledger full of them stays above MaxTokens.
        for (auto it = t.begin(); it != t.end(); ++it)
            if (it->value("state", "") == "granted" &&
                (oldest == t.end() || it->value("seq", 0) < oldest->value("seq", 0)))
                oldest = it;
        if (oldest == t.end()) break;
        t.erase(oldest);
    }
    if (!engine::Files::writeAtomic(FileName, st().doc.dump()))
        engine::log::error("purchases: the ledger could not be written");
}

// True for pending tokens too: being recorded is enough.
bool GrantLedger::Granted(const std::string& token) {
    load();
    return tokens().contains(token);
}

// An empty or already recorded token is refused with nothing written. seq grows by one per token,
// starting at 1, and gives save() the order of age.
bool GrantLedger::Begin(const std::string& token, PURCHASE_ID id, std::optional<Currency> pays) {
    load();
    if (token.empty() || tokens().contains(token)) return false;
    int seq = st().doc.value("seq", 0) + 1;
    st().doc["seq"] = seq;
    json e = {{"pack", PurchaseIdName(id)}, {"state", "pending"}, {"seq", seq}};
    if (pays) e["pays"] = {{"gems", pays->gems}, {"amount", pays->amount}, {"before", pays->before}};
    tokens()[token] = e;
    save();
    return true;
}

void GrantLedger::Done(const std::string& token) {
    load();
    if (!tokens().contains(token)) return;
    tokens()[token]["state"] = "granted";
    tokens()[token].erase("pays");
    save();
}

void GrantLedger::SetPendingChests(const std::optional<PendingChests>& p) {
    load();
    if (!p) {
        st().doc.erase("chests");
    } else {
        st().doc["chests"] = {{"owner", p->owner},       {"chest", static_cast<int>(p->chest)},
                              {"left", p->left},         {"bonus", p->bonus},
                              {"bonusKind", static_cast<int>(p->bonusKind)},
                              {"bonusAmount", p->bonusAmount}, {"bonusGems", p->bonusGems}};
    }
    save();
}

std::optional<GrantLedger::PendingChests> GrantLedger::GetPendingChests() {
    load();
    auto it = st().doc.find("chests");
    if (it == st().doc.end() || !it->is_object()) return std::nullopt;
    // A missing field makes at() throw, and the range checks throw too, so one handler turns these
    // cases into nullopt. The chest number is checked before the cast.
    try {
        PendingChests p;
        p.owner = it->at("owner").get<std::string>();
        int chest = it->at("chest").get<int>();
        if (chest < 0 || chest >= CHEST_TYPE_COUNT) throw std::runtime_error("chest kind");
        p.chest = static_cast<ChestType>(chest);
        p.left = it->at("left").get<int>();
        p.bonus = it->at("bonus").get<bool>();
        p.bonusKind = static_cast<EnemyType>(it->at("bonusKind").get<int>());
        p.bonusAmount = it->at("bonusAmount").get<int>();
        p.bonusGems = it->at("bonusGems").get<int>();
        if (p.left < 0 || p.left > 10 || (p.owner != "special" && p.owner != "value")) throw std::runtime_error("range");
        return p;
    } catch (const std::exception&) {
        engine::log::warning("purchases: the pending offer chests cannot be read; dropped");
        return std::nullopt;
    }
}

GrantLedger::Settle GrantLedger::SettlePending(int coinsNow, int gemsNow) {
    load();
    Settle out;
    bool changed = false;
    for (auto& [token, e] : tokens().items()) {
        if (e.value("state", "") != "pending") continue;
        changed = true;
        e["state"] = "granted";
        if (!e.contains("pays")) continue;
        Currency c{e["pays"].value("gems", true), e["pays"].value("amount", 0), e["pays"].value("before", 0)};
        e.erase("pays");
        const int now = c.gems ? gemsNow : coinsNow;
        // With before 100 and amount 50, a balance of 150 or more means the grant was saved; 120
        // means it was not, and the 50 goes to toPay.
        if (now >= c.before + c.amount) {
            engine::log::info("purchases: " + token + " was paid before the restart");
        } else {
            engine::log::info("purchases: " + token + " is paid now");
            out.toPay.push_back(c);
        }
    }
    if (changed) save();
    return out;
}

void GrantLedger::ResetForTests() { st() = State{}; }
