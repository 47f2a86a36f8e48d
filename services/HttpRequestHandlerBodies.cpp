// The request bodies of the game-server operations: the common head, then each operation's members
// in the order the server reads them.
#include "battle/OfflineLevels.h"
#include "core/CloudCopyBody.h"
#include "core/GloalConstants.h"
#include "core/PlayerProfile.h"
#include "core/PlayerProfileManager.h"
#include "services/CloudSaveChain.h"
#include "services/CustomAnalytics.h"
#include "services/HttpRequestHandler.h"

using nlohmann::ordered_json;
using G = GloalConstants;

namespace {
// The id is text even when there is no user: "-1" then stands in its place.
std::string userIdText(const PlayerProfile& p) { return p.isUserPresent() ? p.userid : std::string("-1"); }
}  // namespace

// Uses ordered_json because a plain json object would sort its members by key. The result is null
// for operations that are not sent, and addHttpRequest tests for that.
ordered_json HttpRequestHandler::BuildBody(HTTP_STATE state) const {
    const PlayerProfile& p = *PlayerProfile::getInstance();
    ordered_json b = ordered_json::object();
    b[G::ATTRIBUTE_APP_ID] = server_.appId;
    b[G::ATTRIBUTE_SECRET_KEY] = server_.secretKey;
    switch (state) {
        case HTTP_STATE::GET_TARVO_CURRENT_TIME:
        case HTTP_STATE::GET_COUNTRY:
            break;
        case HTTP_STATE::WELCOME_API:
            b["mode"] = p.mode;
            b[G::ATTRIBUTE_USER_ID] = userIdText(p);
            // The two account ids go along only while the player has no user id; either may be
            // empty text.
            if (!p.isUserPresent())
                b["data"] = ordered_json{{G::FB_ID_ATTRIBUTE_STRING, p.fbid}, {G::GOOGLE_ID_ATTRIBUTE_STRING, p.google_id}};
            break;
        case HTTP_STATE::FEEDBACK_API:
            b[G::ATTRIBUTE_USER_ID] = p.userid;
            b[G::FEEDBACK_MESSAGE] = PlayerProfileManager::feedbackMessageString;
            break;
        case HTTP_STATE::FETCH_DATA_API:
            // While an adoption is pending, the fetch asks for the adopted profile's save, not for
            // that of the current user.
            b[G::ATTRIBUTE_USER_ID] = CloudSaveChain::Pending() ? CloudSaveChain::Pending()->userId : p.userid;
            b["keys"] = ordered_json::array({G::SAVE_STORAGE_KEY});
            break;
        case HTTP_STATE::STORE_DATA_API: {
            // The game data is encoded here, at sending, so a store that was held back carries the
            // newest state. The checksum comes from the same encoding as the data and travels as
            // text. The key is the one FETCH_DATA_API asks for.
            auto body = CloudCopyBody::Encode(G::getJSonString());
            b[G::ATTRIBUTE_USER_ID] = p.userid;
            b["data"] = ordered_json::array(
                {ordered_json{{"key", G::SAVE_STORAGE_KEY}, {"data", body.data}, {"checksum", std::to_string(body.checksum)}}});
            break;
        }
        case HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID:
            b["mode"] = p.mode;
            b[G::ATTRIBUTE_USER_ID] = p.userid;
            b[G::GOOGLE_ID_ATTRIBUTE_STRING] = p.google_id;
            b[G::ATTRIBUTE_name] = p.googleProfileName;
            // An empty notification id is left out here, while the game data update below sends
            // the member even when it is empty.
            if (!CustomAnalytics::android_notificaion_id.empty())
                b[G::ATTRIBUTE_Android_Notification_Id] = CustomAnalytics::android_notificaion_id;
            break;
        case HTTP_STATE::UPDATE_PROFILE_GAMEDATA:
            b["mode"] = p.mode;
            b[G::ATTRIBUTE_USER_ID] = p.userid;
            b[G::XP_LEVEL_ATTRIBUTE_STRING] = G::GetMyXpLevel();
            b[G::XP_COUNT_ATTRIBUTE_STRING] = G::getMyXPCount();
            b[G::OFFLINE_LEVEL_COUNT_ATTRIBUTE_STRING] = OfflineLevels::MAX_UNLOCK_LEVEL;
            b[G::ATTRIBUTE_Android_Notification_Id] = CustomAnalytics::android_notificaion_id;
            break;
        case HTTP_STATE::GET_PROFILE_API:
            b["mode"] = p.mode;
            // FoundUserid starts at -1 and is sent as it stands, so it has to be set before this
            // operation or DELETE_PROFILE_API is requested.
            b[G::ATTRIBUTE_USER_ID] = FoundUserid;  // a number here
            break;
        case HTTP_STATE::DELETE_PROFILE_API:
            b[G::ATTRIBUTE_USER_ID] = FoundUserid;  // a number here
            break;
        // Returning null drops the head built above, and addHttpRequest then stops before it logs
        // or sends anything.
        case HTTP_STATE::FOURCE_UPDATE_VERSION:
        case HTTP_STATE::DELETE_USER_DATA:
        case HTTP_STATE::UPDATE_GOOGLE_DATA:
            // Never sent: the server no longer serves them.
            return nullptr;
    }
    return b;
}
