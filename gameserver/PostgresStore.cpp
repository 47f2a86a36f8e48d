#include "gameserver/PostgresStore.h"

#include <pqxx/pqxx>

#include <random>
#include <set>
#include <stdexcept>

namespace gameserver {

// Every operation's SQL is prepared once per connection, so the database plans it once, and the
// common ones are a single statement: one round trip, committed on its own.
struct PostgresStore::Connection {
    explicit Connection(const std::string& url) : c(url) {
        for (const auto& [name, sql] : statements()) c.prepare(name, sql);
    }
    static const std::vector<std::pair<std::string, std::string>>& statements();
    pqxx::connection c;
};

const std::vector<std::pair<std::string, std::string>>& PostgresStore::Connection::statements() {
    // Keeps the newest KeptCopies of the user's key, the one inserted by the same statement
    // among them (a statement's parts share one snapshot, so the old ones keep one place less).
    static const std::string store =
        "WITH live AS (SELECT id FROM profiles WHERE id=$1 AND deleted_ms IS NULL FOR UPDATE),"
        " ins AS (INSERT INTO copies(user_id, key, data, checksum, stored_ms) SELECT id, $2, $3, $4, $5 FROM live RETURNING id),"
        " del AS (DELETE FROM copies WHERE user_id=$1 AND key=$2 AND EXISTS (SELECT 1 FROM live) AND id NOT IN"
        " (SELECT id FROM copies WHERE user_id=$1 AND key=$2 ORDER BY id DESC LIMIT " +
        std::to_string(GameStore::KeptCopies - 1) + "))"
        " SELECT count(*) FROM ins";
    static const std::vector<std::pair<std::string, std::string>> all = {
        {"live", "SELECT 1 FROM profiles WHERE id=$1 AND deleted_ms IS NULL FOR UPDATE"},
        {"trim", "DELETE FROM copies WHERE user_id=$1 AND key=$2 AND id NOT IN"
                 " (SELECT id FROM copies WHERE user_id=$1 AND key=$2 ORDER BY id DESC LIMIT $3)"},
        {"create_profile", "INSERT INTO profiles(id, mode, fb_id, created_ms) VALUES(nextval('profile_ids'), $1, $2, $3) RETURNING id"},
        {"user_state", "SELECT deleted_ms IS NULL FROM profiles WHERE id=$1"},
        {"profile", "SELECT mode, fb_id, coalesce(g_id, ''), name, xp_level, xp_count, offline_level_count FROM profiles"
                    " WHERE id=$1 AND deleted_ms IS NULL"},
        {"google_holder", "SELECT id FROM profiles WHERE g_id=$1 AND id<>$2"},
        {"bind_google", "UPDATE profiles SET mode=$1, g_id=NULLIF($2, ''), name=$3 WHERE id=$4"},
        {"progress", "UPDATE profiles SET mode=$1, xp_level=$2, xp_count=$3, offline_level_count=$4 WHERE id=$5 AND deleted_ms IS NULL"},
        {"store", store},
        {"latest_copy", "SELECT c.data, c.checksum FROM copies c JOIN profiles p ON p.id=c.user_id"
                        " WHERE c.user_id=$1 AND c.key=$2 AND p.deleted_ms IS NULL ORDER BY c.id DESC LIMIT 1"},
        {"copies", "SELECT id, key, checksum, stored_ms, octet_length(data) FROM copies WHERE user_id=$1 ORDER BY id DESC"},
        {"copy_key", "SELECT key FROM copies WHERE id=$1"},
        {"restore", "INSERT INTO copies(user_id, key, data, checksum, stored_ms) SELECT $1, key, data, checksum, $2 FROM copies WHERE id=$3"},
        {"delete_profile", "UPDATE profiles SET g_id=NULL, deleted_ms=$1 WHERE id=$2 AND deleted_ms IS NULL"},
        {"feedback", "INSERT INTO feedback(user_id, message, at_ms) SELECT id, $2, $3 FROM profiles WHERE id=$1 AND deleted_ms IS NULL"},
        {"create_analytics", "INSERT INTO analytics_profiles(game_user, details, session, created_ms, updated_ms) VALUES($1, $2, $3, $4, $4)"
                             " RETURNING id"},
        {"update_analytics", "UPDATE analytics_profiles SET game_user=$1, details=$2, session=$3, updated_ms=$4, closed_ms=NULL WHERE id=$5"},
        {"close_analytics", "UPDATE analytics_profiles SET session=NULL, closed_ms=$1 WHERE id=$2"},
        {"analytics_event", "INSERT INTO analytics_events(analytics_user, name, body, at_ms) SELECT id, $2, $3, $4 FROM analytics_profiles"
                            " WHERE id=$1"},
    };
    return all;
}

// A pooled connection for one operation; a broken one is dropped and replaced by the next take.
class PostgresStore::Lease {
public:
    explicit Lease(PostgresStore& s) : s_(s), c_(s.take()) {}
    ~Lease() {
        if (c_ && c_->c.is_open()) s_.give(std::move(c_));
        else s_.give(nullptr);
    }
    pqxx::connection& operator*() { return c_->c; }

private:
    PostgresStore& s_;
    std::unique_ptr<Connection> c_;
};

PostgresStore::PostgresStore(const std::string& url, int connections) : url_(url) {
    try {
        auto c = std::make_unique<Connection>(url_);
        pqxx::work w(c->c);
        // Several processes may start together: the schema is made under one lock.
        w.exec("SELECT pg_advisory_xact_lock(77800001)");
        w.exec("CREATE TABLE IF NOT EXISTS profiles("
               " id BIGINT PRIMARY KEY, mode TEXT NOT NULL, fb_id TEXT NOT NULL DEFAULT '', g_id TEXT UNIQUE,"
               " name TEXT NOT NULL DEFAULT '', xp_level INTEGER NOT NULL DEFAULT 1, xp_count INTEGER NOT NULL DEFAULT 0,"
               " offline_level_count INTEGER NOT NULL DEFAULT 0, created_ms BIGINT NOT NULL, deleted_ms BIGINT)");
        auto seq = w.exec("SELECT 1 FROM pg_class WHERE relname='profile_ids' AND relkind='S'");
        if (seq.empty()) {
            std::random_device rd;
            int64_t start = std::uniform_int_distribution<int64_t>(100000, 900000000)(rd);
            // Ids stay within a 32-bit integer, as the client reads them.
            w.exec("CREATE SEQUENCE profile_ids START WITH " + std::to_string(start) + " MAXVALUE 2147483647");
        }
        w.exec("CREATE TABLE IF NOT EXISTS copies("
               " id BIGSERIAL PRIMARY KEY, user_id BIGINT NOT NULL REFERENCES profiles(id), key TEXT NOT NULL,"
               " data TEXT NOT NULL, checksum TEXT NOT NULL, stored_ms BIGINT NOT NULL)");
        // A saved game is Base64 of compressed bytes: trying to compress it again, or moving a
        // few kilobytes out of the row, costs the database more than it saves.
        w.exec("ALTER TABLE copies SET (toast_tuple_target = 8160)");
        w.exec("CREATE INDEX IF NOT EXISTS copies_by_user ON copies(user_id, key, id)");
        w.exec("CREATE TABLE IF NOT EXISTS feedback("
               " id BIGSERIAL PRIMARY KEY, user_id BIGINT NOT NULL REFERENCES profiles(id), message TEXT NOT NULL, at_ms BIGINT NOT NULL)");
        w.exec("CREATE TABLE IF NOT EXISTS analytics_profiles("
               " id BIGSERIAL PRIMARY KEY, game_user TEXT NOT NULL, details TEXT NOT NULL, session TEXT,"
               " created_ms BIGINT NOT NULL, updated_ms BIGINT NOT NULL, closed_ms BIGINT)");
        w.exec("CREATE TABLE IF NOT EXISTS analytics_events("
               " id BIGSERIAL PRIMARY KEY, analytics_user BIGINT NOT NULL REFERENCES analytics_profiles(id),"
               " name TEXT NOT NULL, body TEXT NOT NULL, at_ms BIGINT NOT NULL)");
        w.commit();
        pool_.push_back(std::move(c));
        for (int i = 1; i < connections; ++i) pool_.push_back(nullptr);  // connected when first taken
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("postgresql: ") + e.what());
    }
}

PostgresStore::~PostgresStore() = default;  // Connection is complete here

std::unique_ptr<PostgresStore::Connection> PostgresStore::take() {
    std::unique_lock l(mutex_);
    idle_.wait(l, [&] { return !pool_.empty(); });
    auto c = std::move(pool_.back());
    pool_.pop_back();
    l.unlock();
    if (!c || !c->c.is_open()) {
        try {
            c = std::make_unique<Connection>(url_);
        } catch (...) {
            give(nullptr);
            throw;
        }
    }
    return c;
}

void PostgresStore::give(std::unique_ptr<Connection> c) {
    {
        std::lock_guard l(mutex_);
        pool_.push_back(std::move(c));
    }
    idle_.notify_one();
}

namespace {
bool liveIn(pqxx::work& w, int64_t id) { return !w.exec_prepared("live", id).empty(); }
}  // namespace

int64_t PostgresStore::createProfile(const std::string& mode, const std::string& fbId, int64_t nowMs) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("create_profile", mode, fbId, nowMs)[0][0].as<int64_t>();
}

UserState PostgresStore::userState(int64_t id) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    auto r = n.exec_prepared("user_state", id);
    if (r.empty()) return UserState::Unknown;
    return r[0][0].as<bool>() ? UserState::Live : UserState::Deleted;
}

std::optional<Profile> PostgresStore::profile(int64_t id) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    auto r = n.exec_prepared("profile", id);
    if (r.empty()) return std::nullopt;
    Profile p;
    p.id = id;
    p.mode = r[0][0].as<std::string>();
    p.fbId = r[0][1].as<std::string>();
    p.googleId = r[0][2].as<std::string>();
    p.name = r[0][3].as<std::string>();
    p.xpLevel = r[0][4].as<int>();
    p.xpCount = r[0][5].as<int>();
    p.offlineLevelCount = r[0][6].as<int>();
    return p;
}

BindResult PostgresStore::bindGoogleId(int64_t id, const std::string& mode, const std::string& googleId, const std::string& name,
                                       int64_t* holder) {
    Lease c(*this);
    for (int attempt = 0;; ++attempt) {
        try {
            pqxx::work w(*c);
            if (!liveIn(w, id)) return BindResult::NoUser;
            if (!googleId.empty()) {
                auto other = w.exec_prepared("google_holder", googleId, id);
                if (!other.empty()) {
                    if (holder) *holder = other[0][0].as<int64_t>();
                    return BindResult::Taken;
                }
            }
            w.exec_prepared("bind_google", mode, googleId, name, id);
            w.commit();
            return BindResult::Bound;
        } catch (const pqxx::unique_violation&) {
            // Another process bound it between our look and our write: look again, and find it taken.
            if (attempt >= 2) throw;
        }
    }
}

bool PostgresStore::updateProgress(int64_t id, const std::string& mode, int xpLevel, int xpCount, int offlineLevelCount) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("progress", mode, xpLevel, xpCount, offlineLevelCount, id).affected_rows() > 0;
}

bool PostgresStore::storeCopies(int64_t id, const std::vector<CopyItem>& items, int64_t nowMs) {
    Lease c(*this);
    if (items.size() == 1) {
        // The game's usual store: one statement checks, inserts and trims.
        pqxx::nontransaction n(*c);
        const auto& item = items[0];
        return n.exec_prepared("store", id, item.key, item.data, item.checksum, nowMs)[0][0].as<int64_t>() > 0;
    }
    pqxx::work w(*c);
    if (!liveIn(w, id)) return false;
    for (const auto& item : items) w.exec_prepared("store", id, item.key, item.data, item.checksum, nowMs);
    w.commit();
    return true;
}

std::optional<StoredCopy> PostgresStore::latestCopy(int64_t id, const std::string& key) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    auto r = n.exec_prepared("latest_copy", id, key);
    if (r.empty()) return std::nullopt;
    return StoredCopy{r[0][0].as<std::string>(), r[0][1].as<std::string>()};
}

std::vector<CopyInfo> PostgresStore::copies(int64_t userId) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    auto r = n.exec_prepared("copies", userId);
    std::vector<CopyInfo> out;
    for (const auto& row : r)
        out.push_back({row[0].as<int64_t>(), userId, row[1].as<std::string>(), row[2].as<std::string>(), row[3].as<int64_t>(),
                       row[4].as<size_t>()});
    return out;
}

bool PostgresStore::restoreCopy(int64_t userId, int64_t copyId, int64_t nowMs) {
    Lease c(*this);
    pqxx::work w(*c);
    if (!liveIn(w, userId)) return false;
    auto src = w.exec_prepared("copy_key", copyId);
    if (src.empty()) return false;
    w.exec_prepared("restore", userId, nowMs, copyId);
    w.exec_prepared("trim", userId, src[0][0].as<std::string>(), GameStore::KeptCopies);
    w.commit();
    return true;
}

bool PostgresStore::deleteProfile(int64_t id, int64_t nowMs) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("delete_profile", nowMs, id).affected_rows() > 0;
}

bool PostgresStore::addFeedback(int64_t id, const std::string& message, int64_t nowMs) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("feedback", id, message, nowMs).affected_rows() > 0;
}

int64_t PostgresStore::createAnalyticsProfile(const std::string& gameUser, const std::string& details, const std::string& session,
                                              int64_t nowMs) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("create_analytics", gameUser, details, session, nowMs)[0][0].as<int64_t>();
}

bool PostgresStore::updateAnalyticsProfile(int64_t id, const std::string& gameUser, const std::string& details,
                                           const std::string& session, int64_t nowMs) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("update_analytics", gameUser, details, session, nowMs, id).affected_rows() > 0;
}

bool PostgresStore::closeAnalyticsSession(int64_t id, int64_t nowMs) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("close_analytics", nowMs, id).affected_rows() > 0;
}

bool PostgresStore::addAnalyticsEvent(int64_t id, const std::string& name, const std::string& body, int64_t nowMs) {
    Lease c(*this);
    pqxx::nontransaction n(*c);
    return n.exec_prepared("analytics_event", id, name, body, nowMs).affected_rows() > 0;
}

int64_t PostgresStore::count(const std::string& table) {
    static const std::set<std::string> tables{"profiles", "copies", "feedback", "analytics_profiles", "analytics_events"};
    if (!tables.count(table)) throw std::invalid_argument("no table " + table);
    Lease c(*this);
    pqxx::work w(*c);
    return w.exec("SELECT count(*) FROM " + table)[0][0].as<int64_t>();
}

}  // namespace gameserver
