#include "gameserver/GameApi.h"

#include <zlib.h>

#include <chrono>
#include <climits>
#include <random>

#include "platform/engine/Log.h"

namespace gameserver {

using Json = nlohmann::ordered_json;

namespace {

// A refusal: the HTTP status and the reason the reply's "Error" carries.
struct Refusal {
    int status;
    std::string error;
};

const std::string GamePrefix = "com/tarvo/api/client/";
const std::string AnalyticsPrefix = "com/tarvo/analyticsnew/client/profile/";
constexpr size_t MaxCopyItems = 8;
constexpr size_t MaxKeyBytes = 64;

bool sameSecret(const std::string& a, const std::string& b) {
    // Compared in full whatever differs first, so the time taken tells nothing.
    unsigned diff = a.size() != b.size();
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(i < b.size() ? b[i] : 0);
    return diff == 0;
}

// The deepest nesting of arrays and objects in a JSON text (strings skipped).
int depthOf(const std::string& s) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

const Json& member(const Json& b, const char* key) {
    auto it = b.find(key);
    if (it == b.end()) throw Refusal{400, std::string("\"") + key + "\" is missing"};
    return *it;
}

std::string text(const Json& b, const char* key) {
    const Json& v = member(b, key);
    if (!v.is_string()) throw Refusal{400, std::string("\"") + key + "\" must be text"};
    return v.get<std::string>();
}

std::string optionalText(const Json& b, const char* key) {
    auto it = b.find(key);
    if (it == b.end() || it->is_null()) return "";
    if (!it->is_string()) throw Refusal{400, std::string("\"") + key + "\" must be text"};
    return it->get<std::string>();
}

int64_t integer(const Json& b, const char* key, int64_t lowest = INT32_MIN) {
    const Json& v = member(b, key);
    if (!v.is_number_integer()) throw Refusal{400, std::string("\"") + key + "\" must be a whole number"};
    int64_t n = v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX ? INT64_MAX : v.get<int64_t>();
    if (n < lowest || n > INT32_MAX) throw Refusal{400, std::string("\"") + key + "\" is out of range"};
    return n;
}

// A user id sent as text: its decimal digits; "-1" for none (-1).
int64_t textUserId(const Json& b) {
    std::string t = text(b, "userId");
    if (t == "-1") return -1;
    if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos)
        throw Refusal{400, "\"userId\" is not a user id"};
    int64_t id = std::stoll(t);
    if (id > INT32_MAX) throw Refusal{400, "\"userId\" is not a user id"};
    return id;
}

// Every member of the body but the head.
Json withoutHead(const Json& b) {
    Json out = Json::object();
    for (auto it = b.begin(); it != b.end(); ++it)
        if (it.key() != "appId" && it.key() != "secretKey") out[it.key()] = it.value();
    return out;
}

std::string newSessionId() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 26; ++i) s += hex[rng() % 16];
    return s;
}

Json ok() { return Json{{"Result", "OK"}}; }

}  // namespace

GameApi::GameApi(GameStore& store, Options options) : store_(store), o_(std::move(options)) {
    if (!o_.clock)
        o_.clock = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        };
}

int64_t GameApi::now() const { return o_.clock(); }

int64_t GameApi::liveUser(int64_t id) {
    if (id < 0) throw Refusal{404, "no user id given"};
    switch (store_.userState(id)) {
        case UserState::Live: return id;
        case UserState::Deleted: throw Refusal{404, "the profile was deleted"};
        case UserState::Unknown: break;
    }
    throw Refusal{404, "unknown user id"};
}

ApiReply GameApi::handle(const std::string& path, const std::string& body) {
    ApiReply reply;
    const bool analytics = path.rfind(AnalyticsPrefix, 0) == 0;
    try {
        using Handler = Json (GameApi::*)(const Json&);
        static const std::map<std::string, Handler> game = {
            {GamePrefix + "profile/WelcomeAPI.php", &GameApi::welcome},
            {"util/FeedBackAPI.php", &GameApi::feedback},
            {GamePrefix + "storage/FetchDataMultiple.php", &GameApi::fetch},
            {GamePrefix + "storage/StoreData.php", &GameApi::storeData},
            {GamePrefix + "profile/UpdateProfile.php", &GameApi::updateProfile},
            {GamePrefix + "profile/GetProfile.php", &GameApi::getProfile},
            {GamePrefix + "profile/DeleteProfile.php", &GameApi::deleteProfile},
            {AnalyticsPrefix + "CloseSession.php", &GameApi::closeSession},
            {AnalyticsPrefix + "FireEvent.php", &GameApi::fireEvent},
        };
        const bool country = path == "util/GetCountry.php";
        const bool create = path == AnalyticsPrefix + "CreateProfileAnalytics.php";
        const bool update = path == AnalyticsPrefix + "UpdateOrGetAnalytics.php";
        auto route = game.find(path);
        if (!country && !create && !update && route == game.end()) throw Refusal{404, "no such operation"};
        if (depthOf(body) > MaxDepth) throw Refusal{400, "the body is nested too deeply"};
        Json b = Json::parse(body, nullptr, false);
        if (b.is_discarded() || !b.is_object()) throw Refusal{400, "the body is not a JSON object"};
        // The head: the game's app id and secret, or the analytics server's on its paths.
        auto appId = b.find("appId");
        auto secret = b.find("secretKey");
        const int wantId = analytics ? o_.analyticsAppId : o_.appId;
        const std::string& wantSecret = analytics ? o_.analyticsSecretKey : o_.secretKey;
        if (appId == b.end() || !appId->is_number_integer() || *appId != wantId || secret == b.end() || !secret->is_string() ||
            !sameSecret(secret->get<std::string>(), wantSecret))
            throw Refusal{401, "wrong app id or secret key"};
        Json out;
        if (country) out = Json{{"Time", now()}, {"Country", o_.country}};
        else if (create) out = createAnalytics(b, reply);
        else if (update) out = updateAnalytics(b, reply);
        else out = (this->*route->second)(b);
        reply.body = out.dump();
    } catch (const Refusal& r) {
        reply.status = r.status;
        reply.headers.clear();
        reply.body = Json{{"Result", "Fail"}, {"Error", r.error}}.dump();
    } catch (const std::exception& e) {
        // The store failed (disk full, database gone): nothing was acknowledged.
        engine::log::error(std::string("game server: ") + path + " failed: " + e.what());
        reply.status = 500;
        reply.headers.clear();
        reply.body = Json{{"Result", "Fail"}, {"Error", "the server could not do it; try again later"}}.dump();
    }
    return reply;
}

Json GameApi::welcome(const Json& b) {
    std::string mode = text(b, "mode");
    int64_t asked = textUserId(b);
    std::string fbId;
    if (auto d = b.find("data"); d != b.end()) {
        if (!d->is_object()) throw Refusal{400, "\"data\" must be an object"};
        fbId = optionalText(*d, "fb_id");
        optionalText(*d, "g_id");
    }
    std::optional<Profile> p;
    if (asked >= 0) p = store_.profile(asked);
    if (!p) {
        // A first run, or an id this server no longer knows (deleted, or a database that was
        // wiped): the game gets a new profile and goes on under its id.
        int64_t id = store_.createProfile(mode, fbId, now());
        if (asked >= 0) engine::log::info("game server: welcome for unknown user " + std::to_string(asked) + "; new profile " + std::to_string(id));
        p = store_.profile(id);
        if (!p) throw std::runtime_error("the new profile is gone");
    }
    Json profile = {{"userId", std::to_string(p->id)},
                    {"fb_id", p->fbId.empty() ? Json(nullptr) : Json(p->fbId)},
                    {"g_id", p->googleId.empty() ? Json(nullptr) : Json(p->googleId)}};
    return Json{{"Result", "OK"},
                {"GlobalVersion", o_.globalVersion},
                {"Data", {{"Config", {{"Data", o_.config}}}, {"Profile", {{"Data", profile}}}}}};
}

Json GameApi::feedback(const Json& b) {
    int64_t id = liveUser(textUserId(b));
    std::string message = text(b, "message");
    if (!store_.addFeedback(id, message, now())) throw Refusal{404, "unknown user id"};
    return ok();
}

Json GameApi::fetch(const Json& b) {
    int64_t id = liveUser(textUserId(b));
    const Json& keys = member(b, "keys");
    if (!keys.is_array() || keys.empty() || keys.size() > MaxCopyItems) throw Refusal{400, "\"keys\" must be an array of 1 to 8 texts"};
    Json data = Json::object();
    for (const auto& k : keys) {
        if (!k.is_string()) throw Refusal{400, "\"keys\" must be an array of 1 to 8 texts"};
        // Handed back exactly as it was stored.
        if (auto c = store_.latestCopy(id, k.get<std::string>())) data[k.get<std::string>()] = {{"data", c->data}, {"checksum", c->checksum}};
    }
    if (data.empty()) throw Refusal{404, "no saved game stored for this user"};
    return Json{{"Result", "OK"}, {"Data", data}};
}

Json GameApi::storeData(const Json& b) {
    int64_t id = liveUser(textUserId(b));
    const Json& items = member(b, "data");
    if (!items.is_array() || items.empty() || items.size() > MaxCopyItems) throw Refusal{400, "\"data\" must be an array of 1 to 8 items"};
    std::vector<CopyItem> copies;
    for (const auto& item : items) {
        if (!item.is_object()) throw Refusal{400, "a \"data\" item is not an object"};
        CopyItem c{text(item, "key"), text(item, "data"), text(item, "checksum")};
        if (c.key.empty() || c.key.size() > MaxKeyBytes) throw Refusal{400, "a \"key\" is empty or too long"};
        uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(c.data.data()), static_cast<uInt>(c.data.size()));
        // A copy damaged on the way is refused rather than kept as the newest.
        if (std::to_string(crc) != c.checksum) throw Refusal{400, "the checksum does not match the data"};
        copies.push_back(std::move(c));
    }
    if (!store_.storeCopies(id, copies, now())) throw Refusal{404, "unknown user id"};
    return ok();
}

Json GameApi::updateProfile(const Json& b) {
    std::string mode = text(b, "mode");
    int64_t id = textUserId(b);
    if (b.contains("g_id")) {
        std::string gid = text(b, "g_id");
        std::string name = optionalText(b, "name");
        optionalText(b, "android_notificaion_id");
        liveUser(id);
        int64_t holder = 0;
        switch (store_.bindGoogleId(id, mode, gid, name, &holder)) {
            case BindResult::Bound: return ok();
            case BindResult::NoUser: throw Refusal{404, "unknown user id"};
            case BindResult::Taken:
                return Json{{"Result", "Fail"}, {"Error", "the Google id belongs to another profile"}, {"Code", 208}, {"User Id Found", holder}};
        }
    }
    if (b.contains("XpLevel")) {
        int level = static_cast<int>(integer(b, "XpLevel", 0));
        int count = static_cast<int>(integer(b, "XpCount", 0));
        int offline = static_cast<int>(integer(b, "OfflineLevelCount", 0));
        optionalText(b, "android_notificaion_id");
        liveUser(id);
        if (!store_.updateProgress(id, mode, level, count, offline)) throw Refusal{404, "unknown user id"};
        return ok();
    }
    throw Refusal{400, "neither \"g_id\" nor \"XpLevel\" given"};
}

Json GameApi::getProfile(const Json& b) {
    optionalText(b, "mode");
    int64_t id = liveUser(integer(b, "userId"));
    auto p = store_.profile(id);
    if (!p) throw Refusal{404, "unknown user id"};
    return Json{{"Result", "OK"},
                {"Data", {{"userId", p->id}, {"XpLevel", p->xpLevel}, {"XpCount", p->xpCount}, {"OfflineLevelCount", p->offlineLevelCount}}}};
}

Json GameApi::deleteProfile(const Json& b) {
    int64_t id = liveUser(integer(b, "userId"));
    if (!store_.deleteProfile(id, now())) throw Refusal{404, "unknown user id"};
    engine::log::info("game server: profile " + std::to_string(id) + " deleted; its Google id is free");
    return ok();
}

namespace {
// The device facts of an analytics profile: every member but the head, each a text (the
// analytics profile id a number).
Json deviceFacts(const Json& b) {
    Json facts = withoutHead(b);
    for (auto it = facts.begin(); it != facts.end(); ++it)
        if (it.key() != "userId" && !it.value().is_string()) throw Refusal{400, "\"" + it.key() + "\" must be text"};
    return facts;
}
}  // namespace

Json GameApi::createAnalytics(const Json& b, ApiReply& reply) {
    std::string gameUser = text(b, "gameAliveUserId");
    Json facts = deviceFacts(b);
    std::string session = newSessionId();
    int64_t id = store_.createAnalyticsProfile(gameUser, facts.dump(), session, now());
    reply.headers["PHPSESSID"] = session;
    return Json{{"Result", "OK"}, {"userId", id}};
}

Json GameApi::updateAnalytics(const Json& b, ApiReply& reply) {
    int64_t id = integer(b, "userId", 0);
    std::string gameUser = text(b, "gameAliveUserId");
    Json facts = deviceFacts(b);
    std::string session = newSessionId();
    if (!store_.updateAnalyticsProfile(id, gameUser, facts.dump(), session, now())) throw Refusal{404, "unknown analytics user id"};
    reply.headers["PHPSESSID"] = session;
    return Json{{"Result", "OK"}, {"userId", id}};
}

Json GameApi::closeSession(const Json& b) {
    int64_t id = integer(b, "userId", 0);
    if (!store_.closeAnalyticsSession(id, now())) throw Refusal{404, "unknown analytics user id"};
    return ok();
}

Json GameApi::fireEvent(const Json& b) {
    std::string name = text(b, "eventName");
    int64_t id = integer(b, "userId", 0);
    optionalText(b, "gameAliveUserId");
    if (!store_.addAnalyticsEvent(id, name, withoutHead(b).dump(), now())) throw Refusal{404, "unknown analytics user id"};
    return ok();
}

}  // namespace gameserver
