#pragma once
// The battle scene's room-service callbacks and the app's pause: disconnects on pause, shows the
// reconnect panel, rejoins the same room on retry, restores a result decided meanwhile or checks
// that the opponent is still there, notices the opponent leave and come back, and abandons a battle
// that has not finished loading. The bot match shows the same panel when the network is gone.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomListener.h"

class PhotonCallbacks : public engine::Component, public engine::room::RoomListener {
public:
    static inline PhotonCallbacks* instance = nullptr;
    static inline bool isDisconnectedShown = false;

    bool wasApplicationPaused = false;
    bool isDisconnected = false;
    engine::Ref<engine::GameObject> reconnectPanel;
    engine::Ref<engine::GameObject> objMenuFeching;
    bool isProperlyConnected = true;
    bool isDisconnecting = false;
    bool checkDisconnect = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // The reconnect panel's retry.
    void reconnectTryAgain();
    // Restores a result the room kept while this client was away; true when there was one (or
    // this client's result is already fixed, which a stored one must not overwrite).
    static bool checkForResult();
    void OnSelfDisconnectAtLoadTime(bool isopponent);
    void OnDisconnectInBoatMode();
    void OnDisconnectInBoatModeOnPause();

    void onDisconnected(engine::room::DisconnectCause cause) override;
    void onJoinedLobby() override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(int code, const std::string& message) override;
    void onLeftRoom() override;
    void onPlayerLeft(const engine::room::Player& p) override;
    void onPlayerEntered(const engine::room::Player& p) override;

private:
    engine::room::RoomClient* client_ = nullptr;  // the client it listens to
    bool panelShowing() const;
    void showPanel(bool on);
    void showIndicator(bool on);
    static void refreshHud();
    static bool onlineMatch();
};
