/*
 * Plays one room member at the message level, so that a test can check what comes back and in
 * which order. Construction sends the greeting and the join request; after that nothing is taken
 * in until the test calls poll(), which decodes arrivals, appends them to the public vectors and,
 * on a successful join, stores the actor number and instantiates the peer's own view. stream() and
 * call() send numbered traffic, and a receiving peer's seqs and callArgs show gaps or reordering
 * in those numbers.
 */
#pragma once
// A client speaking the room wire directly over the in-memory network, recording what the server
// relays to it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/room/wire/MemoryTransport.h"
#include "platform/room/wire/Message.h"
#include "platform/room/wire/RoomTypes.h"

namespace roomtest {

using namespace engine::room;
using engine::Value;
using engine::ValueArray;
using engine::ValueMap;

struct WirePeer {
    std::unique_ptr<ClientTransport> net;
    int actor = 0;
    int64_t seq = 0;       // last stream update sent
    int calls = 0;         // remote calls sent
    std::vector<int64_t> seqs;  // stream updates received, in arrival order
    std::vector<int64_t> callArgs;
    std::vector<int> instantiated, destroyed;
    std::vector<std::pair<int, int>> owners;  // view, new owner
    std::vector<int64_t> props;
    std::vector<MsgType> kinds;  // every relay, in arrival order
    // Keeps the latest failure only: a later one overwrites it, and good messages do not clear it.
    std::string fault;

    WirePeer(MemoryNetwork& mem, const std::string& user, const std::string& room, const RoomOptions* opts = nullptr)
        : net(mem.makeClient()) {
        net->connect("", 1);
        send(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", user));
        Message join(MsgType::JoinOrCreateRoom);
        join.set("name", room);
        if (opts) join.set("opts", opts->toValue());
        send(join);
    }
    // Needs the actor number from JoinResult. Until poll() has seen it, actor is 0 and this gives
    // 1, the view that call() addresses.
    int streamView() const { return actor * ViewIdsPerActor + 1; }
    void send(const Message& m, uint8_t ch = ChannelReliable) { net->send(ch, encodeMessage(m)); }
    void stream() {
        // The counter rises before it is sent, so the first update carries 1.
        send(Message(MsgType::Serialize).set("view", int32_t(streamView())).set("seq", ++seq).set("data", ValueArray{Value(1.5f)}),
             ChannelUnreliable);
    }
    void call() {
        send(Message(MsgType::Rpc).set("view", int32_t(1)).set("method", "Beat").set("target", int32_t(1))
                 .set("args", ValueArray{Value(int64_t(++calls))}));
    }
    void poll() {
        std::vector<TransportEvent> evs;
        net->poll(evs);
        for (auto& e : evs) {
            if (e.type != TransportEvent::Type::Received) continue;
            std::string why;
            auto m = decodeMessage(e.data.data(), e.data.size(), &why);
            // A message that does not decode leaves its reason in fault and is missing from kinds;
            // the loop goes on with the next event.
            if (!m) {
                fault = "undecodable relay: " + why;
                continue;
            }
            kinds.push_back(m->type);
            switch (m->type) {
                case MsgType::JoinResult:
                    if (m->boolean("ok").value_or(false)) {
                        actor = static_cast<int>(m->integer("actor").value_or(0));
                        // The view id is computed from actor, so this must follow the assignment
                        // above.
                        send(Message(MsgType::Instantiate).set("view", int32_t(streamView())).set("tpl", "Unit"));
                    } else {
                        fault = "join refused";
                    }
                    break;
                case MsgType::Serialize: seqs.push_back(*m->integer("seq")); break;
                case MsgType::Rpc: callArgs.push_back(m->array("args")->at(0).asLong()); break;
                case MsgType::Instantiate: instantiated.push_back(static_cast<int>(*m->integer("view"))); break;
                case MsgType::Destroy: destroyed.push_back(static_cast<int>(*m->integer("view"))); break;
                case MsgType::Ownership:
                    owners.emplace_back(static_cast<int>(*m->integer("view")), static_cast<int>(*m->integer("owner")));
                    break;
                case MsgType::PropsChanged: props.push_back(m->map("props")->at("round").asLong()); break;
                case MsgType::Refused: fault = "refused " + *m->string("what"); break;
                default: break;
            }
        }
    }
};

}  // namespace roomtest
