#pragma once
// One protocol message: a type byte and a body of named, typed fields. The same form goes both
// ways; which fields a type carries is written next to each type.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Value.h"
#include "platform/room/wire/Codec.h"

namespace engine::room {

constexpr int ProtocolVersion = 1;
constexpr size_t MaxPacketBytes = 64 * 1024;

enum class MsgType : uint8_t {
    // client -> server
    Hello = 1,          // proto:int app:str user:str timeout:int
    TimeSync,           // ct:double
    JoinLobby,          //
    CreateRoom,         // name:str opts:map
    JoinRoom,           // name:str
    JoinOrCreateRoom,   // name:str opts:map
    RejoinRoom,         // name:str token:str
    LeaveRoom,          // inactive:bool
    SetProps,           // props:map (null removes a key)
    SetFlags,           // open:bool? visible:bool?
    Rpc,                // view:int method:str target:int args:array
    Instantiate,        // view:int tpl:str pos:vec3 rot:vec3 group:int data:array takeover:bool
    Destroy,            // view:int
    DestroyPlayerObjects,  // actor:int
    Ownership,          // view:int take:bool actor:int
    Serialize,          // view:int seq:int data:array (channel 1; final ones on channel 0)
    SetTimeout,         // ms:int
    // server -> client
    Welcome = 64,       // st:double
    Rejected,           // cause:str
    TimeSyncReply,      // ct:double st:double
    RoomList,           // full:bool rooms:array of map{name open visible count max props}
    LobbyJoined,        //
    JoinResult,         // ok:bool code:int msg:str op:int | snapshot fields (see RoomClient)
    LeftRoom,           //
    PlayerEntered,      // actor:int user:str
    PlayerLeft,         // actor:int inactive:bool
    MasterSwitched,     // actor:int
    PropsChanged,       // props:map
    FlagsChanged,       // open:bool visible:bool
    Refused,            // what:str view:int owner:int (a request the server turned down)
    // Rpc, Instantiate, Destroy, Ownership and Serialize are relayed with the same types, plus
    // sender/st (Rpc), creator/owner (Instantiate), owner (Ownership, Serialize).
};

const char* msgTypeName(MsgType t);
bool isClientMessage(MsgType t);

struct Message {
    MsgType type = MsgType::Hello;
    engine::ValueMap f;

    Message() = default;
    explicit Message(MsgType t) : type(t) {}
    Message& set(const std::string& k, engine::Value v) { f[k] = std::move(v); return *this; }

    bool has(const std::string& k) const { return f.count(k) != 0; }
    const engine::Value* get(const std::string& k, engine::Value::Kind kind) const;
    // Typed reads; ints widen from int32 to int64 and back when in range, floats from float to double.
    std::optional<int64_t> integer(const std::string& k) const;
    std::optional<double> number(const std::string& k) const;
    std::optional<bool> boolean(const std::string& k) const;
    const std::string* string(const std::string& k) const;
    const engine::ValueArray* array(const std::string& k) const;
    const engine::ValueMap* map(const std::string& k) const;
};

std::vector<uint8_t> encodeMessage(const Message& m);
// Rejects unknown types, oversized packets and malformed bodies, with the reason in error.
std::optional<Message> decodeMessage(const uint8_t* data, size_t size, std::string* error = nullptr);

}  // namespace engine::room
