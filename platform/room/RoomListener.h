/*
 * Gives code that reacts to room events an empty default for each callback, so a subclass
 * overrides just those it needs; RoomClient keeps plain pointers to its listeners, added with
 * addListener.
 */
#pragma once
// Room-service callbacks. All of them run inside RoomClient::service(), never inside an API call.
#include <string>
#include <vector>

#include "platform/engine/Value.h"
#include "platform/room/wire/RoomTypes.h"

namespace engine::room {

class RoomListener {
public:
    // Does not unregister anything: take the listener off with RoomClient::removeListener before
    // destroying it.
    virtual ~RoomListener() = default;
    virtual void onConnected() {}
    virtual void onConnectedToMaster() {}
    virtual void onJoinedLobby() {}
    virtual void onRoomListUpdate(const std::vector<RoomInfo>&) {}
    virtual void onJoinedRoom() {}
    virtual void onCreateRoomFailed(int, const std::string&) {}
    virtual void onJoinRoomFailed(int, const std::string&) {}
    virtual void onJoinRandomFailed(int, const std::string&) {}
    virtual void onLeftRoom() {}
    virtual void onPlayerEntered(const Player&) {}
    virtual void onPlayerLeft(const Player&) {}
    virtual void onMasterClientSwitched(const Player&) {}
    virtual void onRoomPropertiesChanged(const engine::ValueMap&) {}
    virtual void onDisconnected(DisconnectCause) {}
};

}  // namespace engine::room
