/*
 * Turns messages into packets and back, and refuses packets that do not fit their type. A packet
 * is one type byte followed by an encoded map of named fields. Decoding checks the size, the type
 * byte, the body and then each field against the table declared for that type, so a handler gets a
 * message whose required fields are present and of the right kind. The accessors then read fields
 * by kind and report an absent or mismatched one as null or nullopt. Encoding makes none of these
 * checks, so a bad message is first noticed by the receiver.
 */
#include "platform/room/wire/Message.h"

namespace engine::room {

using engine::Value;

namespace {

using K = FieldKind;
// Names the fourth entry of a field's row. The third is its bound, where 0 means no limit: bytes
// for a string, elements for an array, entries for a map.
constexpr bool Req = true;

// The fields of every type, declared once. Fields only one direction carries are optional here;
// the handler of that direction checks their presence.
constexpr FieldSpec helloFields[] = {{"proto", K::Int, 0, Req}, {"app", K::Str, MaxAppBytes, Req},
                                     {"user", K::Str, MaxUserBytes, Req}, {"timeout", K::Int}};
// A K::Number must travel as Float or Double, so a sender that puts a whole number here as an Int
// has its message refused.
constexpr FieldSpec timeSyncFields[] = {{"ct", K::Number, 0, Req}};
constexpr FieldSpec createFields[] = {{"name", K::Str, MaxNameBytes, Req}, {"opts", K::Map, MaxOptions}};
constexpr FieldSpec joinFields[] = {{"name", K::Str, MaxNameBytes, Req}};
constexpr FieldSpec rejoinFields[] = {{"name", K::Str, MaxNameBytes, Req}, {"token", K::Str, MaxTokenBytes}};
constexpr FieldSpec leaveFields[] = {{"inactive", K::Bool}};
constexpr FieldSpec propsFields[] = {{"props", K::Map, MaxProps, Req}};
// Both are optional, so a message can change one flag and leave the other out; boolean() keeps
// absent apart from false.
constexpr FieldSpec flagsFields[] = {{"open", K::Bool}, {"visible", K::Bool}};
// Only the outer array is checked for args. Its length has no bound here beyond the packet size,
// and the kinds of its elements are left to the handler.
constexpr FieldSpec rpcFields[] = {{"view", K::Int, 0, Req},  {"method", K::Str, MaxMethodBytes, Req},
                                   {"target", K::Int},        {"args", K::Array, 0, Req},
                                   {"sender", K::Int},        {"st", K::Number}};
constexpr FieldSpec instantiateFields[] = {{"view", K::Int, 0, Req}, {"tpl", K::Str, MaxNameBytes, Req},
                                           {"pos", K::Vec3},         {"rot", K::Vec3},
                                           {"group", K::Int},        {"data", K::Array, MaxInstData},
                                           {"takeover", K::Bool},    {"creator", K::Int},
                                           {"owner", K::Int}};
constexpr FieldSpec viewFields[] = {{"view", K::Int, 0, Req}};
constexpr FieldSpec actorFields[] = {{"actor", K::Int, 0, Req}};
constexpr FieldSpec ownershipFields[] = {{"view", K::Int, 0, Req}, {"take", K::Bool}, {"actor", K::Int}, {"owner", K::Int}};
constexpr FieldSpec serializeFields[] = {{"view", K::Int, 0, Req}, {"seq", K::Int, 0, Req}, {"data", K::Array, 0, Req},
                                         {"owner", K::Int},        {"st", K::Number}};
constexpr FieldSpec timeoutFields[] = {{"ms", K::Int, 0, Req}};
constexpr FieldSpec welcomeFields[] = {{"st", K::Number, 0, Req}};
constexpr FieldSpec rejectedFields[] = {{"cause", K::Str, MaxTextBytes}};
constexpr FieldSpec timeReplyFields[] = {{"ct", K::Number, 0, Req}, {"st", K::Number, 0, Req}};
constexpr FieldSpec roomListFields[] = {{"full", K::Bool}, {"rooms", K::Array, 0, Req}};
// Only ok is required, since one type carries both success and failure. A reader must test each
// other field for presence, even when ok is true.
constexpr FieldSpec joinResultFields[] = {
    {"ok", K::Bool, 0, Req},           {"op", K::Int},          {"code", K::Int},
    {"msg", K::Str, MaxTextBytes},     {"name", K::Str, MaxNameBytes}, {"props", K::Map, MaxProps},
    {"open", K::Bool},                 {"visible", K::Bool},    {"max", K::Int},
    {"players", K::Array, MaxPlayersListed}, {"master", K::Int}, {"actor", K::Int},
    {"nextView", K::Int},              {"token", K::Str, MaxTokenBytes}, {"st", K::Number}};
constexpr FieldSpec enteredFields[] = {{"actor", K::Int, 0, Req}, {"user", K::Str, MaxUserBytes}};
constexpr FieldSpec leftFields[] = {{"actor", K::Int, 0, Req}, {"inactive", K::Bool}};
constexpr FieldSpec refusedFields[] = {{"what", K::Str, MaxNameBytes}, {"view", K::Int}, {"owner", K::Int}};

// Must accept the same kinds as integer() and number(), or a field could pass the check and still
// read as nullopt.
bool kindMatches(const Value& v, FieldKind k) {
    switch (k) {
        case K::Int: return v.is(Value::Kind::Int) || v.is(Value::Kind::Long);
        case K::Number: return v.is(Value::Kind::Float) || v.is(Value::Kind::Double);
        case K::Bool: return v.is(Value::Kind::Bool);
        case K::Str: return v.is(Value::Kind::String);
        case K::Vec3: return v.is(Value::Kind::Vec3);
        case K::Array: return v.is(Value::Kind::Array);
        case K::Map: return v.is(Value::Kind::Map);
    }
    return false;
}

// Kinds without a length count as 0, so a bound on them would never be exceeded.
size_t sizeOf(const Value& v) {
    if (v.is(Value::Kind::String)) return v.asString().size();
    if (v.is(Value::Kind::Array)) return v.asArray().size();
    if (v.is(Value::Kind::Map)) return v.asMap().size();
    return 0;
}

// The first way the body breaks its type's fields, or empty.
std::string fieldFault(const Message& m) {
    // Strict both ways: a field the table lacks is a fault, just like a missing required one. A
    // new field must therefore be in the receiver's table before a sender uses it. JoinRoom with
    // an Int as name gives "field name of the wrong kind"; with an empty map it gives "no field
    // name".
    auto fields = messageFields(m.type);
    for (const auto& [name, value] : m.f) {
        const FieldSpec* declared = nullptr;
        for (const auto& f : fields)
            if (name == f.name) declared = &f;
        if (!declared) return "unknown field " + name;
        if (!kindMatches(value, declared->kind)) return "field " + name + " of the wrong kind";
        // A value exactly at the bound passes. Only the top level is measured, not strings or
        // arrays nested inside a map or array.
        if (declared->bound && sizeOf(value) > declared->bound)
            return "field " + name + " over " + std::to_string(declared->bound);
    }
    // Runs after the loop above, so an unknown, mistyped or oversized field is reported before a
    // missing one.
    for (const auto& f : fields)
        if (f.required && !m.f.count(f.name)) return std::string("no field ") + f.name;
    return {};
}

}  // namespace

// The spans point at the constant tables above, so they stay valid for the whole run. A type left
// out here gets an empty table, and decodeMessage then refuses it as soon as it carries a field.
std::span<const FieldSpec> messageFields(MsgType t) {
    switch (t) {
        case MsgType::Hello: return helloFields;
        case MsgType::TimeSync: return timeSyncFields;
        case MsgType::CreateRoom: case MsgType::JoinOrCreateRoom: return createFields;
        case MsgType::JoinRoom: return joinFields;
        case MsgType::RejoinRoom: return rejoinFields;
        case MsgType::LeaveRoom: return leaveFields;
        case MsgType::SetProps: case MsgType::PropsChanged: return propsFields;
        case MsgType::SetFlags: case MsgType::FlagsChanged: return flagsFields;
        case MsgType::Rpc: return rpcFields;
        case MsgType::Instantiate: return instantiateFields;
        case MsgType::Destroy: return viewFields;
        case MsgType::DestroyPlayerObjects: case MsgType::MasterSwitched: return actorFields;
        case MsgType::Ownership: return ownershipFields;
        case MsgType::Serialize: return serializeFields;
        case MsgType::SetTimeout: return timeoutFields;
        case MsgType::Welcome: return welcomeFields;
        case MsgType::Rejected: return rejectedFields;
        case MsgType::TimeSyncReply: return timeReplyFields;
        case MsgType::RoomList: return roomListFields;
        case MsgType::JoinResult: return joinResultFields;
        case MsgType::PlayerEntered: return enteredFields;
        case MsgType::PlayerLeft: return leftFields;
        case MsgType::Refused: return refusedFields;
        // These carry no fields, yet their packets still need a body, which must be an empty map.
        case MsgType::JoinLobby: case MsgType::LobbyJoined: case MsgType::LeftRoom: break;
    }
    return {};
}

// Returns null for a value that is no known type. decodeMessage uses that as its validity test, so
// a type missing here can be encoded but never decoded.
const char* msgTypeName(MsgType t) {
    switch (t) {
        case MsgType::Hello: return "Hello";
        case MsgType::TimeSync: return "TimeSync";
        case MsgType::JoinLobby: return "JoinLobby";
        case MsgType::CreateRoom: return "CreateRoom";
        case MsgType::JoinRoom: return "JoinRoom";
        case MsgType::JoinOrCreateRoom: return "JoinOrCreateRoom";
        case MsgType::RejoinRoom: return "RejoinRoom";
        case MsgType::LeaveRoom: return "LeaveRoom";
        case MsgType::SetProps: return "SetProps";
        case MsgType::SetFlags: return "SetFlags";
        case MsgType::Rpc: return "Rpc";
        case MsgType::Instantiate: return "Instantiate";
        case MsgType::Destroy: return "Destroy";
        case MsgType::DestroyPlayerObjects: return "DestroyPlayerObjects";
        case MsgType::Ownership: return "Ownership";
        case MsgType::Serialize: return "Serialize";
        case MsgType::SetTimeout: return "SetTimeout";
        case MsgType::Welcome: return "Welcome";
        case MsgType::Rejected: return "Rejected";
        case MsgType::TimeSyncReply: return "TimeSyncReply";
        case MsgType::RoomList: return "RoomList";
        case MsgType::LobbyJoined: return "LobbyJoined";
        case MsgType::JoinResult: return "JoinResult";
        case MsgType::LeftRoom: return "LeftRoom";
        case MsgType::PlayerEntered: return "PlayerEntered";
        case MsgType::PlayerLeft: return "PlayerLeft";
        case MsgType::MasterSwitched: return "MasterSwitched";
        case MsgType::PropsChanged: return "PropsChanged";
        case MsgType::FlagsChanged: return "FlagsChanged";
        case MsgType::Refused: return "Refused";
    }
    return nullptr;
}

// Rests on the order of the enum: client types must lie between Hello and SetTimeout, and server
// types outside that range. It does not test that the value names a type; decodeMessage does that.
bool isClientMessage(MsgType t) {
    return static_cast<uint8_t>(t) >= static_cast<uint8_t>(MsgType::Hello) &&
           static_cast<uint8_t>(t) <= static_cast<uint8_t>(MsgType::SetTimeout);
}

// The kind must match exactly, and null does not tell an absent field from one of another kind.
// The pointer leads into this message, so it must not outlive it or a change to that field.
const Value* Message::get(const std::string& k, Value::Kind kind) const {
    auto it = f.find(k);
    if (it == f.end() || it->second.kind() != kind) return nullptr;
    return &it->second;
}

// Takes both integer widths, so callers need not know which one the sender used. The result can
// exceed 32 bits; check its range before narrowing it.
std::optional<int64_t> Message::integer(const std::string& k) const {
    auto it = f.find(k);
    if (it == f.end()) return std::nullopt;
    if (it->second.is(Value::Kind::Int)) return it->second.asInt();
    if (it->second.is(Value::Kind::Long)) return it->second.asLong();
    return std::nullopt;
}

// Widens a Float to double. An Int is not converted and gives nullopt.
std::optional<double> Message::number(const std::string& k) const {
    auto it = f.find(k);
    if (it == f.end()) return std::nullopt;
    if (it->second.is(Value::Kind::Double)) return it->second.asDouble();
    if (it->second.is(Value::Kind::Float)) return it->second.asFloat();
    return std::nullopt;
}

std::optional<bool> Message::boolean(const std::string& k) const {
    if (auto* v = get(k, Value::Kind::Bool)) return v->asBool();
    return std::nullopt;
}

// Like get(), this lends a pointer into the message instead of copying; array() and map() do the
// same.
const std::string* Message::string(const std::string& k) const {
    auto* v = get(k, Value::Kind::String);
    return v ? &v->asString() : nullptr;
}

const engine::ValueArray* Message::array(const std::string& k) const {
    auto* v = get(k, Value::Kind::Array);
    return v ? &v->asArray() : nullptr;
}

const engine::ValueMap* Message::map(const std::string& k) const {
    auto* v = get(k, Value::Kind::Map);
    return v ? &v->asMap() : nullptr;
}

std::vector<uint8_t> encodeMessage(const Message& m) {
    ByteWriter w;
    w.u8(static_cast<uint8_t>(m.type));
    // The fields go out as one map value, the form decodeMessage expects after the type byte.
    w.value(Value(m.f));
    // A member of a local is not moved implicitly on return; without std::move the buffer would be
    // copied.
    return std::move(w.out);
}

// On failure returns nullopt and puts the reason in error if the caller gave one; on success error
// is left untouched.
std::optional<Message> decodeMessage(const uint8_t* data, size_t size, std::string* error,
                                     std::optional<MsgType>* typeOut) {
    auto fail = [&](std::string why) -> std::optional<Message> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Cleared first, so an early failure cannot leave the caller with the type of a previous
    // packet.
    if (typeOut) typeOut->reset();
    if (size > MaxPacketBytes) return fail("packet of " + std::to_string(size) + " bytes");
    // One type byte and at least one body byte are needed; this also makes the reads of data[0]
    // and data + 1 valid.
    if (size < 2) return fail("truncated");
    auto type = static_cast<MsgType>(data[0]);
    if (!msgTypeName(type)) return fail("unknown message type " + std::to_string(data[0]));
    // Set before the body is decoded, so a caller can learn which type a malformed packet claimed
    // to be.
    if (typeOut) *typeOut = type;
    std::string why;
    auto body = decodeValue(data + 1, size - 1, &why);
    if (!body) return fail(why);
    if (!body->is(Value::Kind::Map)) return fail("body is not a map");
    Message m(type);
    m.f = body->asMap();
    // The type name goes in front, as in "JoinRoom: no field name".
    if (std::string fault = fieldFault(m); !fault.empty()) return fail(std::string(msgTypeName(type)) + ": " + fault);
    return m;
}

// The first byte is tested before anything is decoded, so packets of other types cost almost
// nothing. A Serialize packet is decoded and checked in full, and a malformed one gives nullopt
// just as another type does.
std::optional<int64_t> serializedView(const uint8_t* data, size_t size) {
    if (size < 2 || static_cast<MsgType>(data[0]) != MsgType::Serialize) return std::nullopt;
    auto m = decodeMessage(data, size);
    return m ? m->integer("view") : std::nullopt;
}

}  // namespace engine::room
