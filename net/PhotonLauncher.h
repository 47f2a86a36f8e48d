#pragma once
// The matchmaking controller of scene 5: connects to the room service, keeps the lobby's room list,
// joins a room of a player with a similar trophy count (or makes one and waits), runs the profile
// handshake, and starts the online battle or, when nobody comes in time, the bot match.
// Face: the loading dispatch starts and ends online matchmaking.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/OnlinePlayerData.h"
#include "platform/engine/Component.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomListener.h"

namespace engine {
class Text;
}
class MenuSearchingTarvoent;

class PhotonLauncher : public engine::Component, public engine::room::RoomListener {
public:
    using RoomInfo = engine::room::RoomInfo;

    engine::Ref<engine::GameObject> pleaseWaitPanel;  // may be absent
    engine::Ref<engine::Text> pleaseWaitText;         // may be absent
    engine::Ref<MenuSearchingTarvoent> menuSearchingTarvoent;
    std::vector<RoomInfo> roomInfoList;
    engine::CoroutineHandle connectToPhoton, joinRoomPhoton, disconnectEnumarator, leaveRoom;
    bool createCorr = false;
    int maxPlayers = 0;
    engine::CoroutineHandle matchMakingCorr;

    static inline bool nowGameConnected = false;
    static constexpr int versionNumber = 3;
    static constexpr const char* GameVersion = "1";
    // A friend room's creator whose join is refused (not for being full) tries again this often,
    // this far apart, then shows the room-full popup.
    static constexpr int FriendRetryLimit = 10;
    static constexpr float FriendRetryDelay = 1.0f;
    int friendRetries = 0;

    // The match start's steps on the battle's side, installed by the battle controller and the unit
    // base once they exist: pick the background again, restart the battle clock, zero both crown
    // counts, choose the wave table of a level.
    struct BattleSide {
        std::function<void()> ResetBgImage, Reset, ResetCrowns;
        std::function<void(int)> SetCurrentLevel;
    };
    static inline BattleSide battle;

    // The room client in use: the game's own, or the one a test gives.
    static engine::room::RoomClient& Client();
    static inline engine::room::RoomClient* clientForTests = nullptr;
    // This run's name on the room service: drawn once per process, so two games on one machine
    // (sharing one data folder) are two members.
    static const std::string& UserId();

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // Connecting and leaving.
    void ConnectToPhotonNew();
    void disconnectPhoton();
    void DisconnectPhotonNew();
    void LeaveRoomNew();
    void LeaveRoomNewMatchmaking();
    void fourceLeaveGame();
    static void DisconnectStatic();
    void Reconnect();
    void goToCharactorSelectionScreen();

    // Choosing a room.
    void JoinNCreateRoomAndConnect();
    void completeJoin(bool again);
    void joinOrCreateRoom(const std::string& name, int playWithFriend);
    std::optional<size_t> getRoomAvailable();
    std::optional<size_t> getRoomAvailableAgain();

    // The lobby list and the scans on their own (the list as given, the tables as given).
    static void UpdateRoomList(std::vector<RoomInfo>& list, const std::vector<RoomInfo>& update);
    static std::optional<size_t> ClosestWithTrophies(const std::vector<RoomInfo>& list, int64_t myCups,
                                                     const std::vector<int>& slabs, const std::vector<int>& gaps,
                                                     bool& createCorr);
    static std::optional<size_t> FirstOpenRoom(const std::vector<RoomInfo>& list);
    static std::string getRandomName();
    static engine::room::RoomOptions RoomSettings(int playWithFriend, int64_t cups, int maxPlayers);

    // Room-service events.
    void onConnectedToMaster() override;
    void onJoinedLobby() override;
    void onRoomListUpdate(const std::vector<RoomInfo>& update) override;
    void onJoinedRoom() override;
    void onPlayerEntered(const engine::room::Player& p) override;
    void onPlayerLeft(const engine::room::Player& p) override;
    void onLeftRoom() override;
    void onCreateRoomFailed(int code, const std::string& message) override;
    void onJoinRoomFailed(int code, const std::string& message) override;
    void onJoinRandomFailed(int code, const std::string& message) override;
    void onDisconnected(engine::room::DisconnectCause cause) override;

    // The handshake.
    void sendPlayerData(std::string name, int photoId, int cups, int totalGames, int onlineWins, int highestTrophies,
                        int cardsFound, int highestWinStreak, std::string photoUrl, int bgIndex);
    void receivedPlayerData(std::string name, int photoId, int cups, int totalGames, int onlineWins,
                            int highestTrophies, int cardsFound, int highestWinStreak, std::string photoUrl,
                            int bgIndex);
    void OnGameStart(std::string text);
    void GameStar();

    // The bot match.
    void OnClickLevelBtn();

    // Incoming room messages wait from here until the battle scene has been built and its views
    // registered, so nothing sent meanwhile (the battle start, the heroes) finds no receiver.
    static void HoldDispatchUntilBattleScene();

private:
    engine::Coroutine ConnectSequence();
    engine::Coroutine joinRoomPhotonNew();
    engine::Coroutine corrMatchMaking();
    engine::Coroutine LeaveRoomNewImpl();
    engine::Coroutine DisconnectSequence();
    engine::Coroutine WaitTimeForBoatHero();
    engine::Coroutine WaitForGameStart();
    engine::Coroutine WaitForFoundEffect();
    engine::Coroutine RetryFriendRoom();
    void callJoinRoomNew();
    void joinListed(size_t index);
    std::string friendRoomCode() const;
    void sendProfile(const char* method);
    void showOpponent(const OnlinePlayerData& d);
    void stop(engine::CoroutineHandle& h);

    // The start signal holds the room's messages until the battle scene; set until the battle load
    // takes the hold over, so a launcher that goes without a battle (the player left) lets them go.
    bool startHeld_ = false;
};
