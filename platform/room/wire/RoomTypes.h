#pragma once
// Shapes shared by the room client and server: options, list entries, players, codes and states.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace engine::room {

namespace ErrorCode {
constexpr int Ok = 0;
constexpr int NotConnected = -1;
constexpr int BadRequest = -2;
constexpr int RejoinRefused = 32749;   // no inactive seat with that user and token
constexpr int AlreadyMember = 32750;   // the user holds a seat already, active or inactive
constexpr int RoomNotFound = 32758;
constexpr int RoomClosed = 32764;
constexpr int RoomFull = 32765;
constexpr int RoomExists = 32766;
}  // namespace ErrorCode

// Join operations, as the server reports which one a result answers.
enum class JoinOp : int32_t { Create = 0, Join = 1, JoinOrCreate = 2, Rejoin = 3 };

constexpr int MaxTtlMs = 2147483647;
// Instantiated view ids of actor a lie in [a * ViewIdsPerActor + 1, a * ViewIdsPerActor + ViewIdsPerActor - 1];
// scene views use 1 .. ViewIdsPerActor - 1.
constexpr int ViewIdsPerActor = 1000;

struct RoomOptions {
    int maxPlayers = 2;
    int playerTtlMs = MaxTtlMs;
    int emptyRoomTtlMs = 0;
    bool cleanupOnLeave = false;
    engine::ValueMap customProps;
    std::vector<std::string> lobbyPropNames;
    bool open = true;
    bool visible = true;

    engine::Value toValue() const;
    static RoomOptions fromValue(const engine::ValueMap& m);
};

struct RoomInfo {
    std::string name;
    bool open = true;
    bool visible = true;
    int playerCount = 0;
    int maxPlayers = 0;
    engine::ValueMap customProps;  // lobby-visible keys only
    // A list entry with playerCount 0 (or closed, or invisible) removes the room from a kept list.
    bool removedFromList() const { return playerCount == 0 || !open || !visible; }
};

struct Player {
    int actor = 0;
    std::string userId{};
    bool inactive = false;
};

enum class RpcTarget : int32_t { All = 0, Others = 1 };
enum class SyncMode { Off, Unreliable, UnreliableOnChange };

enum class ClientState {
    PeerCreated,        // no connection made yet
    Connecting,
    ConnectedToMaster,
    JoiningLobby,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
    Disconnected,       // the low-level connection is fully closed
};
const char* clientStateName(ClientState s);

enum class DisconnectCause { None, ClientRequest, ConnectFailed, ConnectionLost, Rejected, OfflineMode };
const char* disconnectCauseName(DisconnectCause c);

}  // namespace engine::room
