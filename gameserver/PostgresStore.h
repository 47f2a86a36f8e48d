#pragma once
// The shared back end: PostgreSQL, for several stateless server processes over one database. Each
// operation is one transaction, most of them a single prepared statement, on a connection of a
// small pool; ids come from one sequence and the Google id is unique in the table, so no two
// processes hand out the same id or bind one Google id twice.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gameserver/GameStore.h"

namespace gameserver {

class PostgresStore : public GameStore {
public:
    // url: a libpq connection string or URI. Throws std::runtime_error when it cannot connect.
    explicit PostgresStore(const std::string& url, int connections = 16);
    ~PostgresStore() override;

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
    class Lease;
    struct Connection;  // a libpqxx connection
    std::unique_ptr<Connection> take();
    void give(std::unique_ptr<Connection> c);

    std::string url_;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<std::unique_ptr<Connection>> pool_;
};

}  // namespace gameserver
