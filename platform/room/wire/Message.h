#pragma once
// One protocol message: a type byte and a body of named, typed fields. The same form goes both
// ways; the fields each type may carry, with their kinds and bounds, are declared once in
// messageFields() and checked by decodeMessage, so handlers read fields that are already checked.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Value.h"
#include "platform/room/wire/Codec.h"

namespace engine::room {

constexpr int ProtocolVersion = 1;
constexpr size_t MaxPacketBytes = 64 * 1024;

// Bounds of the fields (strings in bytes, arrays in items, maps in entries).
constexpr size_t MaxNameBytes = 64;    // room and template names
constexpr size_t MaxUserBytes = 64;
constexpr size_t MaxAppBytes = 32;
constexpr size_t MaxMethodBytes = 64;
constexpr size_t MaxTokenBytes = 64;
constexpr size_t MaxTextBytes = 256;   // causes and messages the server writes
constexpr size_t MaxProps = 32;
constexpr size_t MaxOptions = 16;
constexpr size_t MaxInstData = 16;
constexpr size_t MaxPlayersListed = 64;

enum class MsgType : uint8_t {
    // client -> server
    Hello = 1,
    TimeSync,
    JoinLobby,
    CreateRoom,
    JoinRoom,
    JoinOrCreateRoom,
    RejoinRoom,
    LeaveRoom,
    SetProps,  // a null value removes the key
    SetFlags,
    Rpc,
    Instantiate,
    Destroy,
    DestroyPlayerObjects,
    Ownership,
    Serialize,  // channel 1; final ones on channel 0
    SetTimeout,
    // server -> client
    Welcome = 64,
    Rejected,
    TimeSyncReply,
    RoomList,  // rooms: maps of name, open, visible, count, max, props
    LobbyJoined,
    JoinResult,  // the failure form (code, msg) or the room snapshot
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    MasterSwitched,
    PropsChanged,
    FlagsChanged,
    Refused,  // a request the server turned down
    // Rpc, Instantiate, Destroy, Ownership and Serialize are relayed with the same types, plus
    // sender/st (Rpc), creator/owner (Instantiate), owner (Ownership), owner/st (Serialize).
};

// What a field holds: Int takes int and long, Number float and double.
enum class FieldKind : uint8_t { Int, Number, Bool, Str, Vec3, Array, Map };
struct FieldSpec {
    const char* name;
    FieldKind kind;
    size_t bound = 0;  // Str, Array, Map: the most bytes, items or entries; 0: only the packet cap
    bool required = false;
};
// The fields a type may carry, in both directions; a field not listed is malformed.
std::span<const FieldSpec> messageFields(MsgType t);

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
// Rejects unknown types, oversized packets, malformed bodies and bodies that break their type's
// fields, with the reason in error. type, when given, is set whenever the type byte is known, so a
// receiver can answer a request it has to turn down.
std::optional<Message> decodeMessage(const uint8_t* data, size_t size, std::string* error = nullptr,
                                     std::optional<MsgType>* type = nullptr);
// The view a well-formed Serialize message updates; nothing for any other bytes.
std::optional<int64_t> serializedView(const uint8_t* data, size_t size);

}  // namespace engine::room
