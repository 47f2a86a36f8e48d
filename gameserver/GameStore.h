#pragma once
// Where the game server keeps what lasts: profiles, their saved-game copies, feedback and the
// analytics profiles, sessions and events. Every operation is one transaction of its own, so a
// server killed at any point loses no write it has answered. The server logic sees only this
// interface; each database is one back end behind it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// A user id the store has never handed out, one it has deleted, or one in use.
enum class UserState { Unknown, Deleted, Live };

struct Profile {
    int64_t id = 0;
    std::string mode, fbId, googleId, name;
    int xpLevel = 1, xpCount = 0, offlineLevelCount = 0;
};

// One kept copy of a saved game, as the client sent it.
struct CopyInfo {
    int64_t id = 0;
    int64_t userId = 0;
    std::string key;
    std::string checksum;
    int64_t storedMs = 0;
    size_t bytes = 0;
};

struct StoredCopy {
    std::string data, checksum;
};

// One item of a store request.
struct CopyItem {
    std::string key, data, checksum;
};

enum class BindResult { Bound, Taken, NoUser };

class GameStore {
public:
    // How many copies of each key a profile keeps; older ones go.
    static constexpr int KeptCopies = 10;

    virtual ~GameStore() = default;

    // A new live profile; its id is never handed out again, by this process or another.
    virtual int64_t createProfile(const std::string& mode, const std::string& fbId, int64_t nowMs) = 0;
    virtual UserState userState(int64_t id) = 0;
    // A live profile.
    virtual std::optional<Profile> profile(int64_t id) = 0;
    // Binds a Google id to a live profile. Taken: another profile holds it (its id in holder).
    virtual BindResult bindGoogleId(int64_t id, const std::string& mode, const std::string& googleId, const std::string& name,
                                    int64_t* holder) = 0;
    virtual bool updateProgress(int64_t id, const std::string& mode, int xpLevel, int xpCount, int offlineLevelCount) = 0;
    // Keeps the items as given, all or none; false when the profile is not live.
    virtual bool storeCopies(int64_t id, const std::vector<CopyItem>& items, int64_t nowMs) = 0;
    virtual std::optional<StoredCopy> latestCopy(int64_t id, const std::string& key) = 0;
    // The kept copies of a profile (live or deleted), newest first.
    virtual std::vector<CopyInfo> copies(int64_t userId) = 0;
    // Makes copy copyId (of any profile, a deleted one too) the newest copy of a live profile.
    virtual bool restoreCopy(int64_t userId, int64_t copyId, int64_t nowMs) = 0;
    // Ends a live profile: its Google id is free again, its copies stay for the operator.
    virtual bool deleteProfile(int64_t id, int64_t nowMs) = 0;
    virtual bool addFeedback(int64_t id, const std::string& message, int64_t nowMs) = 0;

    // Analytics: a profile per installation, with its session and events. details: the device
    // facts as JSON text.
    virtual int64_t createAnalyticsProfile(const std::string& gameUser, const std::string& details, const std::string& session,
                                           int64_t nowMs) = 0;
    virtual bool updateAnalyticsProfile(int64_t id, const std::string& gameUser, const std::string& details,
                                        const std::string& session, int64_t nowMs) = 0;
    virtual bool closeAnalyticsSession(int64_t id, int64_t nowMs) = 0;
    virtual bool addAnalyticsEvent(int64_t id, const std::string& name, const std::string& body, int64_t nowMs) = 0;

    // Rows of a table, for the operator and the tests ("profiles", "copies", "feedback",
    // "analytics_profiles", "analytics_events").
    virtual int64_t count(const std::string& table) = 0;
};

// Opens the store a database URL names: "sqlite:PATH" (or a bare path) or, where built in,
// "postgresql://..." / "postgres://...". Null with the reason in error when it cannot.
std::unique_ptr<GameStore> openStore(const std::string& url, std::string* error);

// The URL with any password masked, for logs.
std::string shownUrl(const std::string& url);

}  // namespace gameserver
