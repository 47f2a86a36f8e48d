/*
 * Keeps profiles, saved-game copies, feedback and analytics in one SQLite file over a single
 * connection. An operation locks mutex_, opens a Transaction if it writes, runs Statements with
 * bound values and commits; leaving before commit() rolls back. Expected misses, such as an
 * unknown user, come back as return values, while SQLite errors are thrown as std::runtime_error.
 * Deleted profiles keep their row with deleted_ms set, so a query for a live user must test that
 * column.
 */
#include "gameserver/SqliteStore.h"

#include <random>
#include <set>
#include <stdexcept>

namespace gameserver {

namespace {
// First user id of a new database, drawn at random: a game folder that names an id of an earlier,
// wiped database is unlikely to meet a profile of the new one under that id. Ids stay within a
// 32-bit integer, as the client reads them.
int64_t firstIdBase() {
    std::random_device rd;
    return std::uniform_int_distribution<int64_t>(100000, 900000000)(rd);
}
}  // namespace

// Owns one prepared statement and finalizes it on leaving the scope. Parameters count from 1,
// columns from 0.
class SqliteStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement& bind(int i, int64_t v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may go away before step() runs.
        sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindNull(int i) {
        sqlite3_bind_null(st_, i);
        return *this;
    }
    // True while a row is there.
    bool step() {
        // The inserts, updates and deletes here run whole in this first call and end with
        // SQLITE_DONE, so false is their normal result.
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        code_ = rc;
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    int64_t integer(int c) { return sqlite3_column_int64(st_, c); }
    std::string text(int c) {
        // The text is fetched before its length, since a conversion to text can change the byte
        // count. NULL becomes an empty string.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, c))) : std::string();
    }
    int code() const { return code_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    int code_ = SQLITE_OK;
};

// BEGIN IMMEDIATE takes the write lock at once, so two processes never both read and then write.
class SqliteStore::Transaction {
public:
    // If BEGIN fails the constructor throws and no rollback follows. Transactions do not nest: a
    // second BEGIN on the connection is an error.
    explicit Transaction(SqliteStore& s) : s_(s) { s_.exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // Calls SQLite directly, since exec() throws and this may run while another exception
        // unwinds.
        if (!done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        // done_ is set only after COMMIT succeeded, so a failed commit is still rolled back.
        s_.exec("COMMIT");
        done_ = true;
    }

private:
    SqliteStore& s_;
    bool done_ = false;
};

SqliteStore::SqliteStore(const std::string& path) {
    // NOMUTEX turns off SQLite's own locking of the connection; mutex_ takes its place. A failed
    // open can still leave a handle, which is asked for its message before it is closed.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, 10000);
    // The destructor does not run for a constructor that throws, so the catch closes the
    // connection. The transaction and statements live inside the try and are gone by then;
    // sqlite3_close refuses while a statement is open.
    try {
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode a commit is in the log file before the reply goes out, so a killed server
        // keeps it; only a power cut could take the last commits before the log is synced.
        exec("PRAGMA synchronous=NORMAL");
        exec("PRAGMA foreign_keys=ON");
        Transaction t(*this);
        // g_id is NULL while no Google id is bound: UNIQUE allows many NULLs but not two empty
        // strings.
        exec("CREATE TABLE IF NOT EXISTS profiles("
             " id INTEGER PRIMARY KEY AUTOINCREMENT, mode TEXT NOT NULL, fb_id TEXT NOT NULL DEFAULT '',"
             " g_id TEXT UNIQUE, name TEXT NOT NULL DEFAULT '', xp_level INTEGER NOT NULL DEFAULT 1,"
             " xp_count INTEGER NOT NULL DEFAULT 0, offline_level_count INTEGER NOT NULL DEFAULT 0,"
             " created_ms INTEGER NOT NULL, deleted_ms INTEGER)");
        exec("CREATE TABLE IF NOT EXISTS copies("
             " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES profiles(id),"
             " key TEXT NOT NULL, data TEXT NOT NULL, checksum TEXT NOT NULL, stored_ms INTEGER NOT NULL)");
        exec("CREATE INDEX IF NOT EXISTS copies_by_user ON copies(user_id, key, id)");
        exec("CREATE TABLE IF NOT EXISTS feedback("
             " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES profiles(id),"
             " message TEXT NOT NULL, at_ms INTEGER NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS analytics_profiles("
             " id INTEGER PRIMARY KEY AUTOINCREMENT, game_user TEXT NOT NULL, details TEXT NOT NULL,"
             " session TEXT, created_ms INTEGER NOT NULL, updated_ms INTEGER NOT NULL, closed_ms INTEGER)");
        exec("CREATE TABLE IF NOT EXISTS analytics_events("
             " id INTEGER PRIMARY KEY AUTOINCREMENT, analytics_user INTEGER NOT NULL REFERENCES analytics_profiles(id),"
             " name TEXT NOT NULL, body TEXT NOT NULL, at_ms INTEGER NOT NULL)");
        // SQLite makes sqlite_sequence with the first AUTOINCREMENT table, so this follows the
        // CREATEs. A missing profiles row means no id was given out yet; a seed of 500000 makes
        // the first profile 500001. A later start finds the row and leaves it.
        Statement seeded(db_, "SELECT count(*) FROM sqlite_sequence WHERE name='profiles'");
        seeded.step();
        if (seeded.integer(0) == 0) {
            Statement seed(db_, "INSERT INTO sqlite_sequence(name, seq) VALUES('profiles', ?)");
            seed.bind(1, firstIdBase()).step();
        }
        t.commit();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteStore::~SqliteStore() {
    if (db_) sqlite3_close(db_);
}

void SqliteStore::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("sqlite: " + why);
    }
}

// The caller holds mutex_ and an open transaction, so the answer stays true until the commit.
bool SqliteStore::live(int64_t id) {
    Statement s(db_, "SELECT 1 FROM profiles WHERE id=? AND deleted_ms IS NULL");
    return s.bind(1, id).step();
}

int64_t SqliteStore::createProfile(const std::string& mode, const std::string& fbId, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    Statement s(db_, "INSERT INTO profiles(mode, fb_id, created_ms) VALUES(?, ?, ?)");
    s.bind(1, mode).bind(2, fbId).bind(3, nowMs).step();
    // Read under the same lock, as another insert on this connection would replace it.
    int64_t id = sqlite3_last_insert_rowid(db_);
    t.commit();
    return id;
}

UserState SqliteStore::userState(int64_t id) {
    std::lock_guard l(mutex_);
    Statement s(db_, "SELECT deleted_ms IS NULL FROM profiles WHERE id=?");
    if (!s.bind(1, id).step()) return UserState::Unknown;
    return s.integer(0) ? UserState::Live : UserState::Deleted;
}

std::optional<Profile> SqliteStore::profile(int64_t id) {
    std::lock_guard l(mutex_);
    Statement s(db_, "SELECT mode, fb_id, ifnull(g_id, ''), name, xp_level, xp_count, offline_level_count FROM profiles"
                     " WHERE id=? AND deleted_ms IS NULL");
    if (!s.bind(1, id).step()) return std::nullopt;
    Profile p;
    p.id = id;
    p.mode = s.text(0);
    p.fbId = s.text(1);
    p.googleId = s.text(2);
    p.name = s.text(3);
    p.xpLevel = static_cast<int>(s.integer(4));
    p.xpCount = static_cast<int>(s.integer(5));
    p.offlineLevelCount = static_cast<int>(s.integer(6));
    return p;
}

// Checks and writes under one write lock, so the Google id cannot be taken in between. An empty
// googleId unbinds. holder is written for Taken alone; a deleted profile holds no id, because
// deleteProfile() clears it.
BindResult SqliteStore::bindGoogleId(int64_t id, const std::string& mode, const std::string& googleId, const std::string& name,
                                     int64_t* holder) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    if (!live(id)) return BindResult::NoUser;
    if (!googleId.empty()) {
        // id<>? lets a user bind the id it already has, for instance to change its name.
        Statement other(db_, "SELECT id FROM profiles WHERE g_id=? AND id<>?");
        if (other.bind(1, googleId).bind(2, id).step()) {
            if (holder) *holder = other.integer(0);
            return BindResult::Taken;
        }
    }
    Statement s(db_, "UPDATE profiles SET mode=?, g_id=?, name=? WHERE id=?");
    s.bind(1, mode);
    if (googleId.empty()) s.bindNull(2);
    else s.bind(2, googleId);
    s.bind(3, name).bind(4, id).step();
    t.commit();
    return BindResult::Bound;
}

bool SqliteStore::updateProgress(int64_t id, const std::string& mode, int xpLevel, int xpCount, int offlineLevelCount) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    Statement s(db_, "UPDATE profiles SET mode=?, xp_level=?, xp_count=?, offline_level_count=? WHERE id=? AND deleted_ms IS NULL");
    s.bind(1, mode).bind(2, xpLevel).bind(3, xpCount).bind(4, offlineLevelCount).bind(5, id).step();
    // SQLite counts matched rows even when the values stay the same, so false means no live
    // profile.
    bool changed = sqlite3_changes(db_) > 0;
    t.commit();
    return changed;
}

// Keeps the newest KeptCopies rows of one user and key. With a limit of 3, ids 4, 7, 9 and 12 lose
// 4. The order is by id, as copies stored in one call share their time.
void SqliteStore::trimCopies(int64_t userId, const std::string& key) {
    Statement s(db_, "DELETE FROM copies WHERE user_id=? AND key=? AND id NOT IN"
                     " (SELECT id FROM copies WHERE user_id=? AND key=? ORDER BY id DESC LIMIT ?)");
    s.bind(1, userId).bind(2, key).bind(3, userId).bind(4, key).bind(5, static_cast<int64_t>(KeptCopies)).step();
}

// Stores all items or none. An empty list for a live user returns true and writes nothing.
bool SqliteStore::storeCopies(int64_t id, const std::vector<CopyItem>& items, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    if (!live(id)) return false;
    // A key given twice is trimmed once; its later item gets the higher id and is the one
    // latestCopy() returns.
    std::set<std::string> keys;
    for (const auto& item : items) {
        Statement s(db_, "INSERT INTO copies(user_id, key, data, checksum, stored_ms) VALUES(?, ?, ?, ?, ?)");
        s.bind(1, id).bind(2, item.key).bind(3, item.data).bind(4, item.checksum).bind(5, nowMs).step();
        keys.insert(item.key);
    }
    for (const auto& k : keys) trimCopies(id, k);
    t.commit();
    return true;
}

std::optional<StoredCopy> SqliteStore::latestCopy(int64_t id, const std::string& key) {
    std::lock_guard l(mutex_);
    Statement s(db_, "SELECT c.data, c.checksum FROM copies c JOIN profiles p ON p.id=c.user_id"
                     " WHERE c.user_id=? AND c.key=? AND p.deleted_ms IS NULL ORDER BY c.id DESC LIMIT 1");
    if (!s.bind(1, id).bind(2, key).step()) return std::nullopt;
    return StoredCopy{s.text(0), s.text(1)};
}

std::vector<CopyInfo> SqliteStore::copies(int64_t userId) {
    std::lock_guard l(mutex_);
    // The cast makes length() count bytes, not characters: "é" gives 2 instead of 1. Copies of a
    // deleted user are listed too, as profiles is not consulted.
    Statement s(db_, "SELECT id, key, checksum, stored_ms, length(CAST(data AS BLOB)) FROM copies WHERE user_id=? ORDER BY id DESC");
    s.bind(1, userId);
    std::vector<CopyInfo> out;
    while (s.step())
        out.push_back({s.integer(0), userId, s.text(1), s.text(2), s.integer(3), static_cast<size_t>(s.integer(4))});
    return out;
}

// Adds a new row rather than moving the old one, so the restored copy has the highest id and
// becomes the latest. The source may belong to another user, whose own copies stay as they are.
bool SqliteStore::restoreCopy(int64_t userId, int64_t copyId, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    if (!live(userId)) return false;
    Statement src(db_, "SELECT key FROM copies WHERE id=?");
    if (!src.bind(1, copyId).step()) return false;
    std::string key = src.text(0);
    Statement s(db_, "INSERT INTO copies(user_id, key, data, checksum, stored_ms) SELECT ?, key, data, checksum, ? FROM copies WHERE id=?");
    s.bind(1, userId).bind(2, nowMs).bind(3, copyId).step();
    // Trimming follows the insert and may remove the source: with a limit of 3 and ids 4, 7 and 9,
    // restoring 4 adds a row with its data and drops 4.
    trimCopies(userId, key);
    t.commit();
    return true;
}

// Marks the row instead of removing it, so copies and feedback keep their reference. Clearing g_id
// frees the Google id for another profile. A second call keeps the first deletion time and returns
// false.
bool SqliteStore::deleteProfile(int64_t id, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    Statement s(db_, "UPDATE profiles SET g_id=NULL, deleted_ms=? WHERE id=? AND deleted_ms IS NULL");
    s.bind(1, nowMs).bind(2, id).step();
    bool changed = sqlite3_changes(db_) > 0;
    t.commit();
    return changed;
}

bool SqliteStore::addFeedback(int64_t id, const std::string& message, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    // The foreign key alone would accept a deleted profile, whose row is still there.
    if (!live(id)) return false;
    Statement s(db_, "INSERT INTO feedback(user_id, message, at_ms) VALUES(?, ?, ?)");
    s.bind(1, id).bind(2, message).bind(3, nowMs).step();
    t.commit();
    return true;
}

// These ids run apart from the profile ids, which alone get a random start. gameUser is stored as
// text and not looked up in profiles.
int64_t SqliteStore::createAnalyticsProfile(const std::string& gameUser, const std::string& details, const std::string& session,
                                            int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    Statement s(db_, "INSERT INTO analytics_profiles(game_user, details, session, created_ms, updated_ms) VALUES(?, ?, ?, ?, ?)");
    s.bind(1, gameUser).bind(2, details).bind(3, session).bind(4, nowMs).bind(5, nowMs).step();
    int64_t id = sqlite3_last_insert_rowid(db_);
    t.commit();
    return id;
}

bool SqliteStore::updateAnalyticsProfile(int64_t id, const std::string& gameUser, const std::string& details,
                                         const std::string& session, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    // Clearing closed_ms reopens a profile whose session was closed.
    Statement s(db_, "UPDATE analytics_profiles SET game_user=?, details=?, session=?, updated_ms=?, closed_ms=NULL WHERE id=?");
    s.bind(1, gameUser).bind(2, details).bind(3, session).bind(4, nowMs).bind(5, id).step();
    bool changed = sqlite3_changes(db_) > 0;
    t.commit();
    return changed;
}

bool SqliteStore::closeAnalyticsSession(int64_t id, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    // Closing again still returns true and moves closed_ms to the new time.
    Statement s(db_, "UPDATE analytics_profiles SET session=NULL, closed_ms=? WHERE id=?");
    s.bind(1, nowMs).bind(2, id).step();
    bool changed = sqlite3_changes(db_) > 0;
    t.commit();
    return changed;
}

bool SqliteStore::addAnalyticsEvent(int64_t id, const std::string& name, const std::string& body, int64_t nowMs) {
    std::lock_guard l(mutex_);
    Transaction t(*this);
    // Turns an unknown id into false; without it the foreign key would make the insert throw. A
    // profile with a closed session still takes events.
    Statement known(db_, "SELECT 1 FROM analytics_profiles WHERE id=?");
    if (!known.bind(1, id).step()) return false;
    Statement s(db_, "INSERT INTO analytics_events(analytics_user, name, body, at_ms) VALUES(?, ?, ?, ?)");
    s.bind(1, id).bind(2, name).bind(3, body).bind(4, nowMs).step();
    t.commit();
    return true;
}

int64_t SqliteStore::count(const std::string& table) {
    // A table name cannot be a bound parameter, so it goes into the SQL as text, and only names in
    // this set get that far. Deleted profiles are counted too.
    static const std::set<std::string> tables{"profiles", "copies", "feedback", "analytics_profiles", "analytics_events"};
    if (!tables.count(table)) throw std::invalid_argument("no table " + table);
    std::lock_guard l(mutex_);
    Statement s(db_, ("SELECT count(*) FROM " + table).c_str());
    s.step();
    return s.integer(0);
}

}  // namespace gameserver
