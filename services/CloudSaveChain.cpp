/*
 * Drives the cloud save and the merge of two profiles as a chain in which the handler of one reply
 * sends the next request. A refused identity update leads to the other profile being read, and
 * ShouldAdopt then decides whether its saved game is fetched or the profile is deleted. The choice
 * to adopt is parked in pending_ until ApplyFetched has a readable game to go with it. Missing or
 * mistyped reply fields throw out of the handlers, so the caller must catch.
 */
#include "services/CloudSaveChain.h"

#include "battle/OfflineLevels.h"
#include "core/CloudCopyBody.h"
#include "core/GloalConstants.h"
#include "core/PlayerProfile.h"
#include "platform/engine/Log.h"
#include "services/HttpRequestHandler.h"

using nlohmann::json;
using G = GloalConstants;

std::function<void()> CloudSaveChain::CompleteLogin;

void CloudSaveChain::Reset() {
    heldIdentity_ = false;
    pending_.reset();
    CompleteLogin = nullptr;
}

// The first differing pair decides and later ones are not looked at. With local (5, 120, 9) and
// server (5, 130, 2) the levels tie and 130 > 120 adopts the server, although 2 < 9. A tie on all
// three keeps this device's game.
bool CloudSaveChain::ShouldAdopt(int L, int C, int M, int SL, int SC, int SO) {
    if (SL != L) return SL > L;
    if (SC != C) return SC > C;
    return SO > M;
}

// True tells the caller not to send now; the flag makes WelcomeApplied send it later.
bool CloudSaveChain::HoldIdentityUpdate() {
    if (PlayerProfile::getInstance()->isUserPresent()) return false;
    heldIdentity_ = true;
    engine::log::info("ApiRequest state UPDATE_PROFILE_GOOGLE_ID held until the welcome gives a user id");
    return true;
}

void CloudSaveChain::WelcomeApplied() {
    if (!heldIdentity_ || !PlayerProfile::getInstance()->isUserPresent() || !HttpRequestHandler::Instance) return;
    // Cleared before sending, so one held update gives one request even if the welcome is applied
    // again.
    heldIdentity_ = false;
    HttpRequestHandler::Instance->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
}

void CloudSaveChain::ApplyFetched(const json& reply) {
    const json& item = reply.at("Data").at("gameData");
    std::string data = item.at("data").get<std::string>();
    std::optional<uint32_t> checksum;
    // Verified whenever a server sends one beside the data.
    if (auto c = item.find("checksum"); c != item.end()) {
        // Accepts a number or its decimal text; text that is no number makes stoul throw before
        // the profile is touched.
        if (c->is_number_unsigned()) checksum = c->get<uint32_t>();
        else if (c->is_string()) checksum = static_cast<uint32_t>(std::stoul(c->get<std::string>()));
    }
    std::string why;
    auto text = CloudCopyBody::Decode(data, checksum, &why);
    if (!text) throw std::runtime_error("fetched copy not usable: " + why);
    PlayerProfile& p = *PlayerProfile::getInstance();
    // A full copy, because the identity is written into the live profile before the reader has
    // accepted the game.
    PlayerProfile before = p;
    // Without a pending adoption the fetch just loads the saved game and the identity fields stay
    // as they are.
    if (pending_) {
        p.userid = pending_->userId;
        p.xpLevel = pending_->xpLevel;
        p.xpcount = pending_->xpCount;
        p.offlineLevelCount = pending_->offlineLevelCount;
    }
    if (!G::setJSonString(*text)) {
        // Unusable: this device stays bound to its own profile, so no later store overwrites the other.
        p = before;
        pending_.reset();
        throw std::runtime_error("fetched copy refused by the saved-game reader");
    }
    pending_.reset();
    p.saveData();
}

void CloudSaveChain::OnSuccess(HttpRequestHandler& client, HTTP_STATE state, const json& reply) {
    switch (state) {
        case HTTP_STATE::STORE_DATA_API: engine::log::info("Data store on Server"); break;
        case HTTP_STATE::FETCH_DATA_API: ApplyFetched(reply); break;
        case HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID:
            // Restarts the game only when one is loaded and the automatic start was requested; the
            // request is dropped afterwards, so a later update does not restart it again.
            if (G::loadedGameData && G::GoogleAutoGameStartEnable) {
                G::ResetGame();
                if (CompleteLogin) CompleteLogin();
                G::GoogleAutoGameStartEnable = false;
            }
            break;
        case HTTP_STATE::GET_PROFILE_API: {
            const json& d = reply.at("Data");
            int SL = d.at("XpLevel").get<int>(), SC = d.at("XpCount").get<int>(), SO = d.at("OfflineLevelCount").get<int>();
            const json& id = d.at("userId");
            // The id may come as text or as an integer; 42 and "42" both end up as "42".
            std::string idText = id.is_string() ? id.get<std::string>() : std::to_string(id.get<int64_t>());
            PlayerProfile& p = *PlayerProfile::getInstance();
            if (ShouldAdopt(G::GetMyXpLevel(), G::getMyXPCount(), OfflineLevels::MAX_UNLOCK_LEVEL, SL, SC, SO)) {
                // Must be set before the fetch is sent, as ApplyFetched reads it when the reply
                // arrives.
                pending_ = Adoption{idText, SL, SC, SO};
                engine::log::info("account merge: the server profile is ahead; fetching its saved game");
                client.addHttpRequest(HTTP_STATE::FETCH_DATA_API);
            } else {
                engine::log::info("account merge: this device is ahead; the other profile is deleted");
                client.addHttpRequest(HTTP_STATE::DELETE_PROFILE_API);
            }
            p.saveData();
            break;
        }
        case HTTP_STATE::DELETE_PROFILE_API:
            engine::log::info("DELETE_PROFILE_API");
            // Once the other profile is gone, this device's game is stored and the identity update
            // that was refused earlier is tried again.
            client.addHttpRequest(HTTP_STATE::STORE_DATA_API);
            client.addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
            break;
        default: break;
    }
}

void CloudSaveChain::OnRefused(HttpRequestHandler& client, HTTP_STATE state, const json& reply) {
    if (state == HTTP_STATE::STORE_DATA_API) engine::log::info("Error Data store on Server");
    if (state != HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID) return;
    engine::log::info("Error " + reply.value("Error", std::string()));
    int code = reply.at("Code").get<int>();
    HttpRequestHandler::FoundUserid = reply.at("User Id Found").get<int>();
    // Code 208 alone continues into the merge; with other codes the chain ends here.
    if (code == 208) client.addHttpRequest(HTTP_STATE::GET_PROFILE_API);
}
