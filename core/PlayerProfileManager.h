#pragma once
// The current opponent's profile values for the match and result screens, the player's match
// picture, and two texts kept as preference entries (a player address, the last feedback).
// Everything from the peer is bounded before it is kept: it reaches the HUD and the trophy rules.
#include <string>

#include "platform/engine/Component.h"

class PlayerProfileManager : public engine::Component {
public:
    static inline PlayerProfileManager* instance = nullptr;
    static inline int myDisplayCups = 0;
    static inline std::string playerPhoto;  // sprite name
    static inline std::string playerUrl;
    static inline std::string feedbackMessageString;
    static inline std::string opponentName;
    static inline int opponentCups = 0;
    static inline std::string opponentPhoto;  // sprite name
    static inline int opponentTotalGames = 0, opponentOnlineWins = 0, opponentHighestTrophies = 0,
                      opponentCardFound = 0, opponentHighestWinStreak = 0;

    // Peer trophies and statistics are kept within this range.
    static constexpr int MaxPeerValue = 999999;
    static constexpr size_t MaxUrlBytes = 2048;

    void awake() override;
    void onDestroy() override;
    static PlayerProfileManager* GetInstance() { return instance; }

    void SetOpponentAllValues(const std::string& name, int cups, int photoId, int totalGames, int onlineWins,
                              int highestTrophies, int cardsFound, int highestWinStreak, const std::string& photoUrl,
                              int backgroundNumber);
    // A peer's name as it may be shown: valid UTF-8, no control characters, at most NameMaxLimit characters.
    static std::string CleanPeerName(const std::string& name);

    static const std::string& PlayerPhoto() { return playerPhoto; }
    static void PlayerPhoto(const std::string& v) { playerPhoto = v; }
    static const std::string& OpponentName() { return opponentName; }
    static void OpponentName(const std::string& v) { opponentName = v; }
    static int OpponentCups() { return opponentCups; }
    static void OpponentCups(int v) { opponentCups = v; }
    static int MyDisplayCups() { return myDisplayCups; }
    static void MyDisplayCups(int v) { myDisplayCups = v; }
    static int OpponentTotalGames() { return opponentTotalGames; }
    static void OpponentTotalGames(int v) { opponentTotalGames = v; }
    static int OpponentOnlineWins() { return opponentOnlineWins; }
    static void OpponentOnlineWins(int v) { opponentOnlineWins = v; }
    static int OpponentHighestTrophies() { return opponentHighestTrophies; }
    static void OpponentHighestTrophies(int v) { opponentHighestTrophies = v; }
    static int OpponentCardFound() { return opponentCardFound; }
    static void OpponentCardFound(int v) { opponentCardFound = v; }
    static int OpponentHighestWinStreak() { return opponentHighestWinStreak; }
    static void OpponentHighestWinStreak(int v) { opponentHighestWinStreak = v; }
    static const std::string& OpponentPhoto() { return opponentPhoto; }
    static void OpponentPhoto(const std::string& v) { opponentPhoto = v; }
    static const std::string& PlayerUrl() { return playerUrl; }
    static void PlayerUrl(const std::string& v);
    static const std::string& PlayerFeedbackMessage() { return feedbackMessageString; }
    static void PlayerFeedbackMessage(const std::string& v);
    // A feedback counts as sent only once the server has said OK: until then it stays marked
    // (preference "PlayerFeedbackUnsent") and goes out again at the next start.
    static bool FeedbackUnsent();
    static void FeedbackUnsent(bool unsent);
    // The server took the text sent: it no longer waits in the preferences, unless a newer one does.
    static void FeedbackConfirmed(const std::string& sentText);

    // Tests: every static back to its start value.
    static void ResetStatics();
};
