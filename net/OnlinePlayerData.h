#pragma once
// One player's profile as it travels between the clients: the ten values of the handshake calls,
// in their wire order.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Value.h"

struct OnlinePlayerData {
    std::string name;
    int photoId = 0;  // 0: the photo at photoUrl; otherwise a built-in picture
    int cups = 0;
    int totalGames = 0;
    int onlineWins = 0;
    int highestTrophies = 0;
    int cardsFound = 0;
    int highestWinStreak = 0;
    std::string photoUrl;  // may be empty
    int bgIndex = 0;

    // This player's values; sets PlayerBgIndex to games played modulo 2 first, as every send does.
    static OnlinePlayerData Own();
    engine::ValueArray toArgs() const;
    std::string describe() const;
    nlohmann::json toJson() const;
};
