/*
 * Holds the opponent's values and a few preference-backed texts in static members, so they can be
 * read without an object. SetOpponentAllValues is the way in for a peer's data: it cleans the
 * name, clamps the counts, writes the results to GloalConstants and then copies them here, leaving
 * both places in agreement. The feedback functions work as a small protocol: the text and an
 * unsent mark are stored separately, and FeedbackConfirmed clears both.
 */
#include "core/PlayerProfileManager.h"

#include <algorithm>

#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefs.h"

KR_COMPONENT(PlayerProfileManager);

namespace {
// A peer sending -5 is recorded as 0, and 2000000 as 999999.
int peerValue(int v) { return std::clamp(v, 0, PlayerProfileManager::MaxPeerValue); }
}  // namespace

void PlayerProfileManager::awake() {
    // It sits beside the game data, which lives through scene loads; the copy every later visit home
    // brings would be gone with that scene and leave the matchmaking without a record keeper.
    if (instance && instance != this) return;
    instance = this;
    // The present value is passed as the default, so a missing preference leaves the text as it
    // was.
    playerUrl = engine::Prefs::getString("playerUrl", playerUrl);
    feedbackMessageString = engine::Prefs::getString("PlayerFeedbackMessage", feedbackMessageString);
}

void PlayerProfileManager::onDestroy() {
    // Only the registered keeper clears the pointer; a duplicate destroyed with its scene leaves
    // it alone.
    if (instance == this) instance = nullptr;
}

std::string PlayerProfileManager::CleanPeerName(const std::string& name) {
    // Cutting to 1024 bytes first bounds the work on a huge name. The cut may split a character,
    // so it has to come before the UTF-8 repair.
    std::string valid = GloalConstants::MakeValidUtf8(name.substr(0, 1024));
    std::string out;
    for (size_t i = 0; i < valid.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(valid[i]);
        if (c < 0x20 || c == 0x7F) continue;
        // C1 controls U+0080..U+009F are the two bytes C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < valid.size() && static_cast<unsigned char>(valid[i + 1]) <= 0x9F) {
            ++i;
            continue;
        }
        out += valid[i];
    }
    // The length limit comes last, so removed control characters don't use up room meant for
    // visible ones.
    return GloalConstants::getMaxLimitCharcterLength(out);
}

void PlayerProfileManager::SetOpponentAllValues(const std::string& name, int cups, int photoId, int totalGames,
                                                int onlineWins, int highestTrophies, int cardsFound,
                                                int highestWinStreak, const std::string& photoUrl,
                                                int backgroundNumber) {
    using G = GloalConstants;
    if (G::instance) playerPhoto = G::instance->GetMyPhoto();
    std::string cleanName = CleanPeerName(name);
    G::opponentName = cleanName;
    G::opponentCups = peerValue(cups);
    G::opponentTotalGames = peerValue(totalGames);
    G::opponentOnlineWins = peerValue(onlineWins);
    G::opponentHighestTrophies = peerValue(highestTrophies);
    G::opponentCardFound = peerValue(cardsFound);
    G::opponentPhotoId = photoId;
    // An address over the limit is dropped, not cut, since a shortened one would point somewhere
    // else.
    G::opponentPhotoUrl = photoUrl.size() <= MaxUrlBytes ? G::MakeValidUtf8(photoUrl) : std::string();
    G::OpponentBgIndex = backgroundNumber;

    opponentName = cleanName;
    opponentCups = G::opponentCups;
    opponentTotalGames = G::opponentTotalGames;
    opponentOnlineWins = G::opponentOnlineWins;
    opponentHighestTrophies = G::opponentHighestTrophies;
    opponentCardFound = G::opponentCardFound;
    opponentHighestWinStreak = peerValue(highestWinStreak);

    G::ENEMY_CUPS = G::opponentCups;
    opponentPhoto = G::instance ? G::instance->GetOppenetPhoto(photoId) : std::string();
}

void PlayerProfileManager::PlayerUrl(const std::string& v) {
    playerUrl = v;
    engine::Prefs::setString("playerUrl", v);
}

void PlayerProfileManager::PlayerFeedbackMessage(const std::string& v) {
    feedbackMessageString = v;
    engine::Prefs::setString("PlayerFeedbackMessage", v);
}

bool PlayerProfileManager::FeedbackUnsent() { return engine::Prefs::getInt("PlayerFeedbackUnsent", 0) == 1; }

void PlayerProfileManager::FeedbackUnsent(bool unsent) {
    // Sent is stored as no key at all, which the reader's default of 0 turns into false. The save
    // follows at once, so the mark doesn't wait for a later one.
    if (unsent) engine::Prefs::setInt("PlayerFeedbackUnsent", 1);
    else engine::Prefs::deleteKey("PlayerFeedbackUnsent");
    engine::Prefs::save();
}

void PlayerProfileManager::FeedbackConfirmed(const std::string& sentText) {
    // If "A" was sent and the player has since written "B", the reply for "A" leaves both "B" and
    // its unsent mark in place.
    if (sentText != feedbackMessageString) return;  // a newer feedback waits for its own reply
    feedbackMessageString.clear();
    engine::Prefs::deleteKey("PlayerFeedbackMessage");
    FeedbackUnsent(false);
}

void PlayerProfileManager::ResetStatics() {
    // Clears memory only; the stored preferences remain and awake would read them back.
    instance = nullptr;
    myDisplayCups = 0;
    playerPhoto.clear();
    playerUrl.clear();
    feedbackMessageString.clear();
    opponentName.clear();
    opponentCups = 0;
    opponentPhoto.clear();
    opponentTotalGames = opponentOnlineWins = opponentHighestTrophies = opponentCardFound = opponentHighestWinStreak = 0;
}
