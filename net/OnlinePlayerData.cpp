/*
 * Gathers the local player's stored profile into one value and renders it three ways: as
 * positional arguments for a remote call, as a line of text, and as JSON with short keys. Own
 * reads GloalConstants; the other methods read just the struct's fields.
 */
#include "net/OnlinePlayerData.h"

#include "core/GloalConstants.h"

OnlinePlayerData OnlinePlayerData::Own() {
    // Set before it is copied into bgIndex below, so both hold the same value: 7 games give 1, 8
    // games give 0.
    GloalConstants::PlayerBgIndex = GloalConstants::GetMY_TOTAL_GAMES() % 2;
    OnlinePlayerData d;
    d.name = GloalConstants::getMyName();
    d.photoId = GloalConstants::getMYPhotoID();
    d.cups = GloalConstants::getMyCups();
    d.totalGames = GloalConstants::GetMY_TOTAL_GAMES();
    d.onlineWins = GloalConstants::GetMy_WINS();
    d.highestTrophies = GloalConstants::getMY_HIGHEST_TROPHY_OR_CUP();
    d.cardsFound = GloalConstants::FOUND_CARDS;
    d.highestWinStreak = GloalConstants::GetMY_HIGHEST_WIN_STREAK();
    d.photoUrl = GloalConstants::getMyPhotoUrl().value_or("");
    d.bgIndex = GloalConstants::PlayerBgIndex;
    return d;
}

engine::ValueArray OnlinePlayerData::toArgs() const {
    using engine::Value;
    // The receiver can tell these values apart only by position, so both ends must agree on any
    // change to the order.
    return {Value(name),       Value(int32_t(photoId)),         Value(int32_t(cups)),
            Value(int32_t(totalGames)), Value(int32_t(onlineWins)), Value(int32_t(highestTrophies)),
            Value(int32_t(cardsFound)), Value(int32_t(highestWinStreak)), Value(photoUrl),
            Value(int32_t(bgIndex))};
}

std::string OnlinePlayerData::describe() const {
    return name + " " + std::to_string(photoId) + " " + std::to_string(cups) + " " + std::to_string(totalGames) + " " +
           std::to_string(onlineWins) + " " + std::to_string(highestTrophies) + " " + std::to_string(cardsFound) + " " +
           std::to_string(highestWinStreak) + " \"" + photoUrl + "\" " + std::to_string(bgIndex);
}

nlohmann::json OnlinePlayerData::toJson() const {
    return {{"name", name},         {"photo", photoId},     {"cups", cups},
            {"games", totalGames},  {"wins", onlineWins},   {"highest", highestTrophies},
            {"cards", cardsFound},  {"streak", highestWinStreak}, {"url", photoUrl},
            {"bg", bgIndex}};
}
