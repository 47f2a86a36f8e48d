#pragma once
// The embedded back end: one SQLite file in WAL mode, each operation one immediate transaction,
// committed to the log before it is answered. Several processes may share the file; SQLite serialises their writes.
#include <sqlite3.h>

#include <mutex>
#include <string>

#include "gameserver/GameStore.h"

namespace gameserver {

class SqliteStore : public GameStore {
public:
    // Opens (and creates when missing) the database file; throws std::runtime_error when it cannot.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int64_t createProfile(const std::string& mode, const std::string& fbId, int64_t nowMs) override;
    UserState userState(int64_t id) override;
    std::optional<Profile> profile(int64_t id) override;
    BindResult bindGoogleId(int64_t id, const std::string& mode, const std::string& googleId, const std::string& name,
                            int64_t* holder) override;
    bool updateProgress(int64_t id, const std::string& mode, int xpLevel, int xpCount, int offlineLevelCount) override;
    bool storeCopies(int64_t id, const std::vector<CopyItem>& items, int64_t nowMs) override;
    std::optional<StoredCopy> latestCopy(int64_t id, const std::string& key) override;
    std::vector<CopyInfo> copies(int64_t userId) override;
    bool restoreCopy(int64_t userId, int64_t copyId, int64_t nowMs) override;
    bool deleteProfile(int64_t id, int64_t nowMs) override;
    bool addFeedback(int64_t id, const std::string& message, int64_t nowMs) override;
    int64_t createAnalyticsProfile(const std::string& gameUser, const std::string& details, const std::string& session,
                                   int64_t nowMs) override;
    bool updateAnalyticsProfile(int64_t id, const std::string& gameUser, const std::string& details, const std::string& session,
                                int64_t nowMs) override;
    bool closeAnalyticsSession(int64_t id, int64_t nowMs) override;
    bool addAnalyticsEvent(int64_t id, const std::string& name, const std::string& body, int64_t nowMs) override;
    int64_t count(const std::string& table) override;

private:
    class Statement;
    class Transaction;
    void exec(const char* sql);
    bool live(int64_t id);
    void trimCopies(int64_t userId, const std::string& key);

    sqlite3* db_ = nullptr;
    std::mutex mutex_;  // one connection, one operation at a time
};

}  // namespace gameserver
