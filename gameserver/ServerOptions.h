#pragma once
// The flags of kolvane-game-server and where each default comes from.
#include <string>

#include "gameserver/GameApi.h"
#include "gameserver/GameHttpServer.h"

namespace gameserver {

struct ServerOptions {
    GameHttpServer::Options http;
    std::string dataDir;    // the server's own folder: database and configuration
    std::string database;   // empty: sqlite: in dataDir
    std::string config;     // empty: remote-config.json in dataDir
    std::string settings;   // the game's settings file the app ids and secrets come from
    std::string logFile;
    std::string country = "Default";
    bool help = false;
    // Operator commands instead of serving.
    long long listCopiesOf = -1;
    long long restoreUser = -1, restoreCopy = -1;

    // Parses argv; false with the reason in error on a bad flag.
    bool parse(int argc, char** argv, std::string* error);
    std::string databaseUrl() const;
    std::string configPath() const;
    // The app ids and secrets from the settings file ("services.gameServer" and
    // "services.analyticsServer"), the shipped defaults where it says nothing. False when the file
    // exists but cannot be read.
    bool readSecrets(GameApi::Options& into, std::string* error) const;

    static std::string usage(const char* self);
    // $XDG_DATA_HOME/kolvane-game-server, else ~/.local/share/kolvane-game-server: beside the game's.
    static std::string defaultDataDir();
};

}  // namespace gameserver
