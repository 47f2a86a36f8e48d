// Fuzzes the server's message decoder and handlers: the input is split into datagrams and fed to a
// room server as if one greeted peer had sent them, after a second peer set up a room.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/room/wire/Message.h"
#include "platform/room/server/RoomServer.h"

namespace {
using namespace engine::room;

class FeedTransport final : public ServerTransport {
public:
    std::vector<TransportEvent> pending;
    void poll(std::vector<TransportEvent>& out, int) override {
        for (auto& e : pending) out.push_back(std::move(e));
        pending.clear();
    }
    void send(PeerId, uint8_t, const std::vector<uint8_t>&) override {}
    void disconnect(PeerId) override {}
    void setPeerTimeoutMs(PeerId, int) override {}
    void feed(PeerId peer, std::vector<uint8_t> data, uint8_t ch = ChannelReliable) {
        TransportEvent e;
        e.peer = peer;
        e.channel = ch;
        e.data = std::move(data);
        pending.push_back(std::move(e));
    }
    void connect(PeerId peer) {
        TransportEvent e;
        e.type = TransportEvent::Type::Connected;
        e.peer = peer;
        pending.push_back(std::move(e));
    }
};

std::vector<uint8_t> hello(const char* user) {
    Message m(MsgType::Hello);
    m.set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", user);
    return encodeMessage(m);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodeMessage(data, size);
    FeedTransport t;
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    RoomServer server(t, cfg);
    t.connect(1);
    t.connect(2);
    t.feed(1, hello("a"));
    t.feed(2, hello("b"));
    t.feed(1, encodeMessage(Message(MsgType::JoinOrCreateRoom).set("name", "r")));
    t.feed(2, encodeMessage(Message(MsgType::JoinOrCreateRoom).set("name", "r")));
    // Datagrams: a length byte, then that many bytes; the channel from the length's top bit.
    size_t i = 0;
    while (i < size) {
        size_t n = data[i] & 0x7f;
        uint8_t ch = data[i] >> 7;
        ++i;
        n = std::min(n == 0 ? size - i : n, size - i);
        t.feed(2, std::vector<uint8_t>(data + i, data + i + n), ch);
        i += n;
    }
    server.service(0);
    return 0;
}
