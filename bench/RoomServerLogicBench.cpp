// The room server's own logic per message, without sockets: rooms of two wire clients on the
// in-memory network, where the same 200 clients speak each step (a stream update each, a remote
// call every tenth step) and the other rooms sit idle. The server's CPU per handled message
// (ns_per_msg) should not move with the number of rooms.
#include <benchmark/benchmark.h>

#include <time.h>

#include "platform/engine/Log.h"
#include "platform/room/server/RoomServer.h"
#include "platform/room/wire/MemoryTransport.h"
#include "platform/room/wire/Message.h"
#include "platform/room/wire/RoomTypes.h"

namespace {
using namespace engine::room;
using engine::Value;
using engine::ValueArray;

// Returns the CPU seconds used by the calling thread, so time it spends waiting or switched out is
// not counted. Only the difference between two readings taken on the same thread means anything.
double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One client end. The transport must be set before send or drain is called. The actor stays 0
// until a successful join, and from then on it fixes the client's view id.
struct Wire {
    std::unique_ptr<ClientTransport> net;
    int actor = 0;
    int64_t seq = 0;
    std::vector<TransportEvent> in;
    void send(const Message& m, uint8_t ch = ChannelReliable) { net->send(ch, encodeMessage(m)); }
    void drain() {
        in.clear();
        net->poll(in);
        for (auto& e : in) {
            // Once the actor is known, later events are polled away without being decoded, which
            // keeps the clients' share of a step small.
            if (actor || e.type != TransportEvent::Type::Received) continue;
            auto m = decodeMessage(e.data.data(), e.data.size());
            if (m && m->type == MsgType::JoinResult && m->boolean("ok").value_or(false)) {
                actor = static_cast<int>(m->integer("actor").value_or(0));
                // The same formula gives the view in the stream updates below, so the object has
                // to be instantiated under this id before the measured loop starts.
                send(Message(MsgType::Instantiate).set("view", int32_t(actor * ViewIdsPerActor + 1)).set("tpl", "Unit"));
            }
        }
    }
};

void BM_RoomServerLogic(benchmark::State& state) {
    engine::log::setStderr(false);
    const int rooms = static_cast<int>(state.range(0));
    constexpr int Speakers = 200;
    MemoryNetwork mem;
    auto serverNet = mem.makeServer(1);
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    // Server time follows the simulated network, so it moves only when mem.advance is called and
    // not with the speed of the machine.
    cfg.clock = [&mem] { return mem.nowMs() / 1000.0; };
    RoomServer server(*serverNet, cfg);
    // The speakers are the first 200 clients, so at least 100 rooms are needed to keep the index
    // in range. With 200 rooms, rooms 0 to 99 speak and 100 to 199 are idle.
    std::vector<Wire> clients(static_cast<size_t>(2 * rooms));
    for (size_t i = 0; i < clients.size(); ++i) {
        clients[i].net = mem.makeClient();
        clients[i].net->connect("", 1);
        clients[i].send(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", std::string("u").append(std::to_string(i))));
        clients[i].send(Message(MsgType::JoinOrCreateRoom).set("name", "room-" + std::to_string(i / 2)));
    }
    // Joining takes several rounds: the server answers, drain reads the answer and sends
    // Instantiate, and the server sees that in a later round. All of it happens before anything is
    // counted.
    for (int i = 0; i < 5; ++i) {
        server.service(0);
        for (auto& c : clients) c.drain();
        mem.advance(1);
    }
    double cpu = 0;
    uint64_t handled = 0;
    int step = 0;
    for (auto _ : state) {
        for (int i = 0; i < Speakers; ++i) {
            Wire& c = clients[static_cast<size_t>(i)];
            c.send(Message(MsgType::Serialize).set("view", int32_t(c.actor * ViewIdsPerActor + 1)).set("seq", ++c.seq)
                       .set("data", ValueArray{Value(1.0f), Value(2.0f)}),
                   ChannelUnreliable);
            // Steps 0, 10, 20 and so on carry 400 messages and the others 200, which averages 220
            // per step.
            if (step % 10 == 0)
                c.send(Message(MsgType::Rpc).set("view", int32_t(1)).set("method", "Stamp").set("target", int32_t(1))
                           .set("args", ValueArray{Value(0.5)}));
        }
        // The counter is cumulative, so the difference gives what this one service call handled.
        uint64_t before = server.messagesHandled();
        // Only the service call lies between the two readings. Encoding, draining and advancing
        // the network stay out of ns_per_msg, though the benchmark's own time column includes
        // them.
        double t = cpuNow();
        server.service(0);
        cpu += cpuNow() - t;
        handled += server.messagesHandled() - before;
        for (int i = 0; i < Speakers; ++i) clients[static_cast<size_t>(i)].drain();
        mem.advance(2);
        ++step;
    }
    // Seconds per message, scaled to nanoseconds: 0.044 s over 440000 messages gives 100. The
    // check avoids dividing by zero when nothing was handled.
    state.counters["ns_per_msg"] = handled ? cpu / static_cast<double>(handled) * 1e9 : 0;
    state.counters["rooms"] = rooms;
}
BENCHMARK(BM_RoomServerLogic)->Arg(200)->Arg(1000)->Arg(2000)->Iterations(2000)->Unit(benchmark::kMicrosecond);
}  // namespace
