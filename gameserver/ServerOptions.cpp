/*
 * Turns the command line into settings and works out the paths and app credentials the server
 * starts with. parse() runs first: it fills the fields and settles dataDir last, which
 * databaseUrl() and configPath() build on when their own flag was not given. readSecrets() then
 * lays the values of the settings file over built-in ones. Failures return false, with the reason
 * in error unless that pointer is null.
 */
#include "gameserver/ServerOptions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace gameserver {

namespace {
// Accepts text only when the whole of it is a decimal number from lo to hi, both included. For a
// port, "80x" fails because end stops at the x, "" because nothing was read, and "70000" by the
// range. out keeps its old value on failure.
bool number(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!end || *end || end == text || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

std::string ServerOptions::defaultDataDir() {
    // A variable set to an empty string counts as unset, as it would otherwise give a path at the
    // root. With neither variable the folder is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/kolvane-game-server";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/kolvane-game-server";
    return "kolvane-game-server";
}

std::string ServerOptions::usage(const char* self) {
    return std::string("usage: ") + self + " [flags]\n"
           "The game's own server: time and country, the welcome with the remote configuration, feedback,\n"
           "cloud saves and the account merge, and the analytics profile, sessions and events.\n"
           "  --bind HOST            address to listen on (default 127.0.0.1)\n"
           "  --port N               TCP port (default 7780; 0 picks a free one, printed as \"listening on HOST:PORT\")\n"
           "  --data-dir DIR         the server's data folder (default $XDG_DATA_HOME/kolvane-game-server,\n"
           "                         else ~/.local/share/kolvane-game-server)\n"
           "  --database URL         sqlite:FILE (default sqlite:DATA-DIR/game-server.sqlite3) or\n"
           "                         postgresql://... (the password is never logged)\n"
           "  --config FILE          the remote configuration the welcome hands out (default\n"
           "                         DATA-DIR/remote-config.json, written with the defaults when missing)\n"
           "  --settings FILE        the game's settings the app ids and secrets are read from\n"
           "                         (services.gameServer, services.analyticsServer; default the shipped ones)\n"
           "  --country CODE         the country every time reply names (default \"Default\")\n"
           "  --log FILE             append the log to FILE as well as to stderr\n"
           "  --max-body-bytes N     largest request body taken (default 1048576)\n"
           "  --read-timeout S       a client silent this long is dropped (default 5)\n"
           "  --threads N            requests served at once (default 16)\n"
           "  --list-copies USER     list the kept saved-game copies of a user and exit\n"
           "  --restore-copy USER COPY  make copy COPY (of any user) USER's newest saved game and exit\n"
           "  --help, -h             show this text\n";
}

// Works from left to right, so a repeated flag keeps its last value. --help does not stop the
// loop: a bad flag after it still fails.
bool ServerOptions::parse(int argc, char** argv, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, so "--log --port" logs to a file named
        // --port. It moves the loop's own i, and the loop's ++i then lands on the following flag.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--bind") {
            if (!value(v)) return fail("--bind needs a host");
            http.bind = v;
        } else if (a == "--port") {
            if (!value(v) || !number(v, 0, 65535, n)) return fail("--port needs a number from 0 to 65535");
            http.port = static_cast<int>(n);
        } else if (a == "--data-dir" || a == "--database" || a == "--config" || a == "--settings" || a == "--log" || a == "--country") {
            if (!value(v) || !*v) return fail(a + " needs a value");
            // country is the last arm of the chain, so a flag added to the condition above without
            // its own arm here would overwrite the country.
            std::string& into = a == "--data-dir" ? dataDir : a == "--database" ? database : a == "--config" ? config
                              : a == "--settings" ? settings : a == "--log" ? logFile : country;
            into = v;
        } else if (a == "--max-body-bytes") {
            if (!value(v) || !number(v, 1024, 64ll << 20, n)) return fail("--max-body-bytes needs a number from 1024 to 67108864");
            http.maxBodyBytes = static_cast<size_t>(n);
        } else if (a == "--read-timeout") {
            if (!value(v) || !number(v, 1, 300, n)) return fail("--read-timeout needs seconds from 1 to 300");
            http.readTimeoutSeconds = static_cast<int>(n);
        } else if (a == "--threads") {
            if (!value(v) || !number(v, 1, 512, n)) return fail("--threads needs a number from 1 to 512");
            http.threads = static_cast<int>(n);
        } else if (a == "--list-copies") {
            if (!value(v) || !number(v, 0, INT32_MAX, listCopiesOf)) return fail("--list-copies needs a user id");
        } else if (a == "--restore-copy") {
            // Both arguments must exist before either is read: for "--restore-copy 5 12" alone, i
            // is 1 and argc 4, so i + 2 = 3 passes.
            if (i + 2 >= argc || !number(argv[i + 1], 0, INT32_MAX, restoreUser) || !number(argv[i + 2], 0, INT64_MAX, restoreCopy))
                return fail("--restore-copy needs a user id and a copy id");
            i += 2;
        } else {
            return fail("unknown flag " + a);
        }
    }
    if (dataDir.empty()) dataDir = defaultDataDir();
    return true;
}

// Needs parse() to have run: with dataDir still empty the default would be
// sqlite:/game-server.sqlite3, at the root.
std::string ServerOptions::databaseUrl() const { return database.empty() ? "sqlite:" + dataDir + "/game-server.sqlite3" : database; }

std::string ServerOptions::configPath() const { return config.empty() ? dataDir + "/remote-config.json" : config; }

bool ServerOptions::readSecrets(GameApi::Options& into, std::string* error) const {
    // The same defaults the game ships.
    into.appId = 21;
    into.secretKey = "secret_0123456789abc";
    into.analyticsAppId = 8;
    into.analyticsSecretKey = "secret_fedcba9876543";
    // --settings wins over the shipped file, whose place is known only to a build that defines
    // KR_ASSET_DIR.
    std::string path = settings;
#ifdef KR_ASSET_DIR
    if (path.empty()) path = std::string(KR_ASSET_DIR) + "/settings.default.json";
#endif
    if (path.empty() || !std::filesystem::exists(path)) {
        // A missing file is an error only when --settings named it; otherwise the values set above
        // stand.
        if (!settings.empty()) {
            if (error) *error = "settings file " + settings + " does not exist";
            return false;
        }
        return true;
    }
    std::ifstream in(path);
    auto s = nlohmann::json::parse(in, nullptr, false);
    if (s.is_discarded() || !s.is_object()) {
        if (error) *error = path + " is not a JSON object";
        return false;
    }
    // Each field is taken on its own: a missing or wrongly typed one, such as an appId written as
    // a string, leaves the value already in into.
    auto read = [&](const char* name, int& appId, std::string& secret) {
        if (!s.contains("services") || !s["services"].is_object() || !s["services"].contains(name)) return;
        const auto& svc = s["services"][name];
        if (!svc.is_object()) return;
        if (svc.contains("appId") && svc["appId"].is_number_integer()) appId = svc["appId"].get<int>();
        if (svc.contains("secretKey") && svc["secretKey"].is_string()) secret = svc["secretKey"].get<std::string>();
    };
    read("gameServer", into.appId, into.secretKey);
    read("analyticsServer", into.analyticsAppId, into.analyticsSecretKey);
    return true;
}

}  // namespace gameserver
