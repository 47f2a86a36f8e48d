#include <regex>
#include <stdexcept>

#include "gameserver/GameStore.h"
#include "gameserver/SqliteStore.h"
#ifdef KR_GAME_SERVER_POSTGRES
#include "gameserver/PostgresStore.h"
#endif

namespace gameserver {

std::unique_ptr<GameStore> openStore(const std::string& url, std::string* error) {
    try {
        if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
#ifdef KR_GAME_SERVER_POSTGRES
            return std::make_unique<PostgresStore>(url);
#else
            if (error) *error = "this build has no PostgreSQL back end (install libpqxx-dev and build again)";
            return nullptr;
#endif
        }
        std::string path = url.rfind("sqlite:", 0) == 0 ? url.substr(7) : url;
        if (path.empty()) {
            if (error) *error = "the database URL names no file";
            return nullptr;
        }
        return std::make_unique<SqliteStore>(path);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::string shownUrl(const std::string& url) {
    // scheme://user:password@host -> scheme://user:***@host; password=... in a key/value string too.
    std::string out = std::regex_replace(url, std::regex(R"(^([a-z]+://[^:/@]*):[^@]*@)"), "$1:***@");
    return std::regex_replace(out, std::regex(R"(password=[^&\s]*)"), "password=***");
}

}  // namespace gameserver
