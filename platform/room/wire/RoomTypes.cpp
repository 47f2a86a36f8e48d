/*
 * Turns room options into a keyed value map and back, and gives client states and disconnect
 * causes their printed names. toValue and fromValue share the same eight string keys, so a key
 * changed on one side must change on the other, or that option falls back to its default when
 * read.
 */
#include "platform/room/wire/RoomTypes.h"

namespace engine::room {

using engine::Value;

Value RoomOptions::toValue() const {
    engine::ValueArray names;
    for (auto& n : lobbyPropNames) names.emplace_back(n);
    return Value(engine::ValueMap{{"max", Value(int32_t(maxPlayers))},
                                  {"pttl", Value(int32_t(playerTtlMs))},
                                  {"ettl", Value(int32_t(emptyRoomTtlMs))},
                                  {"cleanup", Value(cleanupOnLeave)},
                                  {"props", Value(customProps)},
                                  {"lobby", Value(std::move(names))},
                                  {"open", Value(open)},
                                  {"visible", Value(visible)}});
}

RoomOptions RoomOptions::fromValue(const engine::ValueMap& m) {
    RoomOptions o;
    // A missing key or a value of another kind leaves the field at its RoomOptions default: a map
    // holding only max = 4 gives maxPlayers 4, playerTtlMs MaxTtlMs and open true.
    auto num = [&](const char* k, int& out) {
        auto it = m.find(k);
        if (it != m.end() && it->second.is(Value::Kind::Int)) out = it->second.asInt();
    };
    auto flag = [&](const char* k, bool& out) {
        auto it = m.find(k);
        if (it != m.end() && it->second.is(Value::Kind::Bool)) out = it->second.asBool();
    };
    num("max", o.maxPlayers);
    num("pttl", o.playerTtlMs);
    num("ettl", o.emptyRoomTtlMs);
    flag("cleanup", o.cleanupOnLeave);
    flag("open", o.open);
    flag("visible", o.visible);
    if (auto it = m.find("props"); it != m.end() && it->second.is(Value::Kind::Map)) o.customProps = it->second.asMap();
    // Items that are not strings are skipped, so the list can be shorter than the array; order and
    // duplicates are kept.
    if (auto it = m.find("lobby"); it != m.end() && it->second.is(Value::Kind::Array))
        for (auto& n : it->second.asArray())
            if (n.is(Value::Kind::String)) o.lobbyPropNames.push_back(n.asString());
    return o;
}

const char* clientStateName(ClientState s) {
    switch (s) {
        case ClientState::PeerCreated: return "PeerCreated";
        case ClientState::Connecting: return "Connecting";
        case ClientState::ConnectedToMaster: return "ConnectedToMaster";
        case ClientState::JoiningLobby: return "JoiningLobby";
        case ClientState::JoinedLobby: return "JoinedLobby";
        case ClientState::Joining: return "Joining";
        case ClientState::Joined: return "Joined";
        case ClientState::Leaving: return "Leaving";
        case ClientState::Disconnecting: return "Disconnecting";
        case ClientState::Disconnected: return "Disconnected";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Without a default
    // label, compilers can warn when a new state has no case.
    return "?";
}

// The text can differ from the enumerator, as ConnectionLost gives "ClientTimeout", so neither can
// be derived from the other.
const char* disconnectCauseName(DisconnectCause c) {
    switch (c) {
        case DisconnectCause::None: return "None";
        case DisconnectCause::ClientRequest: return "DisconnectByClientLogic";
        case DisconnectCause::ConnectFailed: return "ExceptionOnConnect";
        case DisconnectCause::ConnectionLost: return "ClientTimeout";
        case DisconnectCause::Rejected: return "ServerRejected";
        case DisconnectCause::OfflineMode: return "OfflineMode";
    }
    return "?";
}

}  // namespace engine::room
