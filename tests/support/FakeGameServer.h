/*
 * Plays the game's remote server over HTTP for the tests, answering from a small user table that
 * lasts from one request to the next. A request is journaled first, then its head is checked, then
 * it is counted as in flight while the script or a registered route produces the answer. The
 * account routes share that table, so a game stored through one can be fetched or deleted through
 * another. Wrong request forms are recorded as violations for the test to find. The mutex m_
 * guards the tables and counters, since tests read them while requests are being served.
 */
#pragma once
// The fake game server of the end-to-end runs: checks every request's head, journals it (arrival
// order, path, raw body), and answers each route from its script. State lives as long as the
// object, so two game runs meet the same server.
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScriptedServer.h"
#include "core/CloudCopyBody.h"

// A scripted answer: status and body (an empty body with status 500 stands for a dropped reply).
struct FakeGameAnswer {
    int status = 200;
    std::string body;
};

class FakeGameServer : public ScriptedServer<FakeGameAnswer> {
public:
    using Answer = FakeGameAnswer;

    // Filled by the constructor and copied into each welcome reply, so a change made by a test
    // shows from the next welcome on.
    nlohmann::json config;  // the welcome's configuration
    static constexpr int64_t DefaultClockMs = 1772366400000LL;  // 2026-03-01T12:00:00Z
    // Stands still unless a test moves it: each time request gets the same value back.
    int64_t clockMs = DefaultClockMs;
    // The sign-in photo served at /photo.png (set before start); none: a GET there is a violation.
    std::optional<Answer> photo;
    // Whether a welcome reply handed this user id out.
    bool issued(const std::string& id) {
        // An id the client brought along counts as well, because the welcome reply repeats it and
        // records it just like a new one.
        std::lock_guard l(m_);
        return issued_.count(id) > 0;
    }
    int photoGets() {
        std::lock_guard l(m_);
        return photoGets_;
    }

    explicit FakeGameServer(std::string secretKey) : ScriptedServer(std::move(secretKey)) {
        config = nlohmann::json::parse(R"({"version":1,"cupsGapHardCapWaitTime":3,"cupsGapAllowed":[300,500,1500,3500],
            "cupsSlabs":[300,500,1000,1500],"trophyWinSlab":[{"from":0,"to":899}],"trophyWinCount":[30,26],
            "trophyLooseSlab":[{"from":0,"to":299}],"trophyLooseCount":[-7,-32],"ANALYTICS_ENABLE":false,
            "ADS_ENABLE":true,"OPPONENT_SEARCHING_TIME":40,"OPPONENT_BOAT_TIME_MIN":17,"OPPONENT_BOAT_TIME_MAX":23})");
        route("util/GetCountry.php", [this](int, const nlohmann::ordered_json&) {
            return Answer{200, nlohmann::json{{"Time", clockMs}, {"Country", "IN"}}.dump()};
        });
        route("com/tarvo/api/client/profile/WelcomeAPI.php", [this](int, const nlohmann::ordered_json& b) {
            // A missing id or "-1" means a new player, who gets the next number from 1001 up; any
            // other id is returned unchanged.
            std::string id = b.value("userId", std::string("-1"));
            if (id == "-1") id = std::to_string(nextUser_++);
            {
                // The inner block releases the lock before the reply is built.
                std::lock_guard l(m_);
                issued_.insert(id);
            }
            nlohmann::json reply = {{"Result", "OK"}, {"GlobalVersion", 1},
                                    {"Data", {{"Config", {{"Data", config}}}, {"Profile", {{"Data", {{"userId", id}, {"fb_id", nullptr}, {"g_id", nullptr}}}}}}}};
            return Answer{200, reply.dump()};
        });
        route("util/FeedBackAPI.php", [](int, const nlohmann::ordered_json&) { return Answer{200, R"({"Result":"OK"})"}; });
        routeAccounts();
    }

    // A server profile: its progress, the Google id bound to it and its cloud copy of the saved game.
    struct User {
        // These are also the values of a profile that a route creates by first writing to an
        // unknown id: level 1, with no Google id and no saved game.
        int xpLevel = 1, xpCount = 0, offlineLevelCount = 0;
        std::string googleId, savedGame;
    };
    // Pre-binds a profile, as another device left it.
    void addUser(int id, User u) {
        // Replaces a profile that already has this id. The counter for new players is not moved,
        // so an id from 1001 up may later be handed out to a new player too.
        std::lock_guard l(m_);
        users_[id] = std::move(u);
    }
    // Returns a copy, so the caller can look at it while requests go on changing the table. An
    // unknown id gives an empty optional and, unlike the [] of the routes, adds no row.
    std::optional<User> user(int id) {
        std::lock_guard l(m_);
        auto it = users_.find(id);
        return it == users_.end() ? std::nullopt : std::optional<User>(it->second);
    }

    // The request handlers use the members of this class, which are destroyed before the base. The
    // server therefore has to stop here, not in the base destructor.
    ~FakeGameServer() override { http.stop(); }

    // The most requests of a path the server was answering at one time.
    int maxInFlight(const std::string& path) {
        std::lock_guard l(m_);
        return maxInFlight_[path];
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (auto& e : journal()) out.push_back(e.path);
        return out;
    }

private:
    static Answer ok() { return Answer{200, R"({"Result":"OK"})"}; }
    // The routes differ in the form of the id: get and delete profile want a number, storage and
    // profile updates a text. Each helper returns -1 for the other's form, so "1001" in quotes
    // does not pass as a number.
    static int numericId(const nlohmann::ordered_json& b) {
        return b.contains("userId") && b["userId"].is_number_integer() ? b["userId"].get<int>() : -1;
    }
    static int textId(const nlohmann::ordered_json& b) {
        if (!b.contains("userId") || !b["userId"].is_string()) return -1;
        // stoi throws on text without a leading number and on a number too large for an int; both
        // end as -1.
        try {
            return std::stoi(b["userId"].get<std::string>());
        } catch (...) {
            return -1;
        }
    }

    // Store, fetch, the two profile updates, get and delete profile, over the users table. Each
    // route checks the form its body must have and journals a violation otherwise.
    void routeAccounts() {
        route("com/tarvo/api/client/storage/StoreData.php", [this](int, const nlohmann::ordered_json& b) {
            const auto& d = b.value("data", nlohmann::ordered_json());
            if (!d.is_array() || d.size() != 1 || d[0].value("key", "") != "gameData") {
                violation("StoreData: the data array is not one gameData item");
                return Answer{200, R"({"Result":"Fail","Error":"data"})"};
            }
            std::string data = d[0].value("data", ""), sum = d[0].value("checksum", "");
            // Decoded without a checksum, so that the checksum can be judged on its own below,
            // over the Base64 text as it was sent.
            auto text = CloudCopyBody::Decode(data, std::nullopt);
            uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
            // A wrong checksum is only recorded and the copy is still stored, whereas a copy that
            // does not decode is refused.
            if (std::to_string(crc) != sum) violation("StoreData: the checksum is not the CRC-32 of the Base64 text");
            if (!text || nlohmann::json::parse(*text, nullptr, false).is_discarded()) {
                violation("StoreData: the copy does not decode to JSON");
                return Answer{200, R"({"Result":"Fail","Error":"data"})"};
            }
            std::lock_guard l(m_);
            int id = textId(b);
            // The profile keeps just the latest copy, while stores_ keeps each one, so a test can
            // also see how often the game was saved.
            users_[id].savedGame = *text;
            stores_.push_back({id, *text});
            return ok();
        });
        route("com/tarvo/api/client/storage/FetchDataMultiple.php", [this](int, const nlohmann::ordered_json& b) {
            std::lock_guard l(m_);
            auto it = users_.find(textId(b));
            // A profile without a saved game is answered just like an unknown one.
            if (it == users_.end() || it->second.savedGame.empty()) return Answer{200, R"({"Result":"Fail","Error":"none"})"};
            // The real server escapes every slash; the parsed text then holds a backslash before each.
            std::string escaped;
            for (char c : CloudCopyBody::Encode(it->second.savedGame).data) {
                // The literal is two backslashes, so "a/b" travels as a\\/b and the client's JSON
                // parser turns it into a\/b.
                if (c == '/') escaped += "\\\\";
                escaped += c;
            }
            return Answer{200, R"({"Result":"OK","Data":{"gameData":{"data":")" + escaped + R"("}}})"};
        });
        route("com/tarvo/api/client/profile/UpdateProfile.php", [this](int, const nlohmann::ordered_json& b) {
            std::lock_guard l(m_);
            int id = textId(b);
            // A body with a Google id is treated as a binding only, and any progress fields in it
            // are ignored.
            if (b.contains("g_id")) {
                std::string g = b.value("g_id", "");
                // An id held by another profile is refused with that profile's number, and nothing
                // changes. An empty id skips this check and clears the binding, and binding the
                // same id to the same profile again succeeds.
                for (auto& [other, u] : users_)
                    if (other != id && !g.empty() && u.googleId == g)
                        return Answer{200, R"({"Result":"Fail","Error":"Google id already bound","Code":208,"User Id Found":)" +
                                               std::to_string(other) + "}"};
                users_[id].googleId = g;
            } else if (b.contains("XpLevel")) {
                User& u = users_[id];
                // A progress field that is left out becomes 0; it does not keep its old value.
                u.xpLevel = b.value("XpLevel", 0);
                u.xpCount = b.value("XpCount", 0);
                u.offlineLevelCount = b.value("OfflineLevelCount", 0);
            }
            return ok();
        });
        route("com/tarvo/api/client/profile/GetProfile.php", [this](int, const nlohmann::ordered_json& b) {
            int id = numericId(b);
            if (id < 0) violation("GetProfile: userId is not a number");
            std::lock_guard l(m_);
            auto it = users_.find(id);
            if (it == users_.end()) return Answer{200, R"({"Result":"Fail","Error":"no such user"})"};
            nlohmann::ordered_json d = {{"userId", id}, {"XpLevel", it->second.xpLevel}, {"XpCount", it->second.xpCount},
                                        {"OfflineLevelCount", it->second.offlineLevelCount}};
            return Answer{200, nlohmann::ordered_json{{"Result", "OK"}, {"Data", d}}.dump()};
        });
        route("com/tarvo/api/client/profile/DeleteProfile.php", [this](int, const nlohmann::ordered_json& b) {
            int id = numericId(b);
            if (id < 0) violation("DeleteProfile: userId is not a number");
            std::lock_guard l(m_);
            // Deleting an unknown profile changes nothing and is still answered with OK.
            users_.erase(id);
            return ok();
        });
    }

public:
    struct Stored {
        int userId;
        std::string savedGame;
    };
    // Every store that arrived, in arrival order.
    std::vector<Stored> stores() {
        std::lock_guard l(m_);
        return stores_;
    }

private:
    bool get(const httplib::Request& req, httplib::Response& res) override {
        if (req.path != "/photo.png" || !photo) return false;
        // Only photos actually served are counted; the other GET requests have already left with
        // false.
        std::lock_guard l(m_);
        ++photoGets_;
        res.status = photo->status;
        res.set_content(photo->body, "image/png");
        return true;
    }

    void handle(const httplib::Request& req, httplib::Response& res) override {
        std::string path = req.path.substr(1);
        // Parsing does not throw here: a broken body becomes a discarded value, which is not an
        // object and so fails the head check.
        auto body = nlohmann::ordered_json::parse(req.body, nullptr, false);
        // Done before any check, so refused requests appear in the journal too.
        const int n = arrive(path, req.body);
        // The ordered JSON type keeps the keys as they were sent, which lets this demand appId
        // first and secretKey second. The size test comes early because the later terms read the
        // second key.
        bool headOk = body.is_object() && body.size() >= 2 && body.begin().key() == "appId" &&
                      body["appId"].is_number_integer() && body["appId"] == 21 && std::next(body.begin()).key() == "secretKey" &&
                      body["secretKey"] == secret && req.get_header_value("Content-Type") == "application/json";
        if (!headOk) {
            violation("bad head on " + path + ": " + req.body.substr(0, 80));
            res.set_content(R"({"Result":"Fail","Error":"auth"})", "application/json");
            return;
        }
        {
            std::lock_guard l(m_);
            // The count goes up before it is compared, so two overlapping requests to one path
            // leave a maximum of 2.
            maxInFlight_[path] = std::max(maxInFlight_[path], ++inFlight_[path]);
        }
        // Takes the request off the count on every way out, including the 404 and an exception. It
        // locks for itself, so it must not be destroyed while this function holds m_.
        struct Done {
            FakeGameServer* f;
            std::string path;
            ~Done() {
                std::lock_guard l(f->m_);
                --f->inFlight_[path];
            }
        } done{this, path};
        std::optional<Answer> a = answer(path, n, body);
        // Neither the script nor a route knew the path.
        if (!a) {
            res.status = 404;
            return;
        }
        res.status = a->status;
        res.set_content(a->body, "application/json");
    }

    int nextUser_ = 1001;
    std::map<int, User> users_;
    int photoGets_ = 0;
    std::map<std::string, int> inFlight_, maxInFlight_;
    std::vector<Stored> stores_;
    std::set<std::string> issued_;
};
