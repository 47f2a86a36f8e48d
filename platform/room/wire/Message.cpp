#include "platform/room/wire/Message.h"

namespace engine::room {

using engine::Value;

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

bool isClientMessage(MsgType t) {
    return static_cast<uint8_t>(t) >= static_cast<uint8_t>(MsgType::Hello) &&
           static_cast<uint8_t>(t) <= static_cast<uint8_t>(MsgType::SetTimeout);
}

const Value* Message::get(const std::string& k, Value::Kind kind) const {
    auto it = f.find(k);
    if (it == f.end() || it->second.kind() != kind) return nullptr;
    return &it->second;
}

std::optional<int64_t> Message::integer(const std::string& k) const {
    auto it = f.find(k);
    if (it == f.end()) return std::nullopt;
    if (it->second.is(Value::Kind::Int)) return it->second.asInt();
    if (it->second.is(Value::Kind::Long)) return it->second.asLong();
    return std::nullopt;
}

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
    w.value(Value(m.f));
    return std::move(w.out);
}

std::optional<Message> decodeMessage(const uint8_t* data, size_t size, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Message> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (size > MaxPacketBytes) return fail("packet of " + std::to_string(size) + " bytes");
    if (size < 2) return fail("truncated");
    auto type = static_cast<MsgType>(data[0]);
    if (!msgTypeName(type)) return fail("unknown message type " + std::to_string(data[0]));
    std::string why;
    auto body = decodeValue(data + 1, size - 1, &why);
    if (!body) return fail(why);
    if (!body->is(Value::Kind::Map)) return fail("body is not a map");
    Message m(type);
    m.f = body->asMap();
    return m;
}

}  // namespace engine::room
