/*
 * Client and server transports that pass events through one shared in-memory hub instead of
 * sockets. A connect, send or disconnect stamps an event with a due time on a manual clock and
 * puts it in the receiver's queue, and a poll takes out what has come due. With a delay set,
 * nothing arrives until the clock is advanced far enough and the receiver polls. The hub also
 * holds the links that decide whether a send goes anywhere. It takes no lock, so transports that
 * share it must run on one thread.
 */
#include "platform/room/wire/MemoryTransport.h"

#include <algorithm>
#include <unordered_map>

namespace engine::room {

// Held by shared_ptr in the network and in each transport, so a transport keeps working after its
// MemoryNetwork is gone.
struct MemoryNetwork::Hub {
    struct Packet {
        double due;
        // Breaks ties between packets due at the same moment, so they come out in the order they
        // were posted.
        uint64_t seq;
        TransportEvent ev;
    };
    double now = 0;
    Impairment imp;
    std::mt19937 rng{1};
    uint64_t seq = 0;
    // Starts at 1 because a client takes peer 0 to mean that it has no connection.
    PeerId nextPeer = 1;
    // Each destination has its queue, so a poll costs what waits for it, not what waits for all.
    std::unordered_map<int64_t, std::vector<Packet>> queues;
    std::map<int, bool> servers;          // listening ports
    std::map<PeerId, int> links;          // client peer -> server port
    std::map<PeerId, int> timeouts;       // client peer -> ms

    // Servers and clients share one key space: port 7000 becomes -7001, peer 3 stays 3. The extra
    // -1 keeps port 0 off key 0.
    static int64_t destination(bool toServer, int port, PeerId peer) {
        return toServer ? -static_cast<int64_t>(port) - 1 : static_cast<int64_t>(peer);
    }
    void post(bool toServer, int port, PeerId peer, TransportEvent ev, double extraMs = 0) {
        // The draw comes last in the test, so other events do not advance the generator, and a
        // seed loses the same unreliable packets however many reliable ones lie between.
        if (ev.type == TransportEvent::Type::Received && ev.channel == ChannelUnreliable &&
            std::uniform_real_distribution<double>(0, 100)(rng) < imp.lossPercent)
            return;
        queues[destination(toServer, port, peer)].push_back({now + imp.delayMs + extraMs, seq++, std::move(ev)});
    }
    void take(bool toServer, int port, PeerId peer, std::vector<TransportEvent>& out) {
        auto q = queues.find(destination(toServer, port, peer));
        if (q == queues.end()) return;
        auto& queue = q->second;
        // Packets still waiting go to the front; the due tail is moved out before it is erased.
        auto it = std::stable_partition(queue.begin(), queue.end(), [&](const Packet& p) { return p.due > now; });
        std::vector<Packet> due(std::make_move_iterator(it), std::make_move_iterator(queue.end()));
        queue.erase(it, queue.end());
        if (queue.empty()) queues.erase(q);
        // The delay can change between posts, so a later packet may be due first: one posted at 0
        // with delay 100 is due at 100, one posted at 10 with delay 20 at 30.
        std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
        for (auto& p : due) out.push_back(std::move(p.ev));
    }
};

namespace {

using Hub = MemoryNetwork::Hub;

TransportEvent event(TransportEvent::Type t, PeerId peer) {
    TransportEvent e;
    e.type = t;
    e.peer = peer;
    return e;
}

class MemoryServer final : public ServerTransport {
public:
    MemoryServer(std::shared_ptr<Hub> hub, int port) : hub_(std::move(hub)), port_(port) { hub_->servers[port] = true; }
    ~MemoryServer() override {
        hub_->servers.erase(port_);
        for (auto& [peer, port] : hub_->links)
            if (port == port_) hub_->post(false, 0, peer, event(TransportEvent::Type::Disconnected, peer));
    }
    void poll(std::vector<TransportEvent>& out, int) override { hub_->take(true, port_, 0, out); }
    void send(PeerId peer, uint8_t channel, const std::vector<uint8_t>& data) override {
        auto it = hub_->links.find(peer);
        // Peer ids are unique across the hub, so the port test keeps a server from writing to
        // another server's client.
        if (it == hub_->links.end() || it->second != port_) return;
        TransportEvent e = event(TransportEvent::Type::Received, peer);
        e.channel = channel;
        e.data = data;
        hub_->post(false, 0, peer, std::move(e));
    }
    void disconnect(PeerId peer) override {
        // Erasing the link first makes a second call post nothing.
        if (!hub_->links.erase(peer)) return;
        hub_->post(false, 0, peer, event(TransportEvent::Type::Disconnected, peer));
        hub_->post(true, port_, peer, event(TransportEvent::Type::Disconnected, peer));
    }
    void setPeerTimeoutMs(PeerId peer, int ms) override { hub_->timeouts[peer] = ms; }

private:
    std::shared_ptr<Hub> hub_;
    int port_;
};

class MemoryClient final : public ClientTransport {
public:
    explicit MemoryClient(std::shared_ptr<Hub> hub) : hub_(std::move(hub)) {}
    ~MemoryClient() override { disconnect(); }
    bool connect(const std::string&, int port) override {
        reset();
        peer_ = hub_->nextPeer++;
        // With no server on the port the call still returns true; the refusal arrives as a
        // Disconnected event after one delay.
        if (!hub_->servers.count(port)) {
            hub_->post(false, 0, peer_, event(TransportEvent::Type::Disconnected, peer_));
            return true;
        }
        port_ = port;
        hub_->links[peer_] = port;
        hub_->post(true, port, peer_, event(TransportEvent::Type::Connected, peer_));
        // The client hears after a round trip: with a delay of 50 the server sees the connection
        // at 50, the client at 100. A reply sent at 50 is also due at 100 but has a later seq, so
        // it follows Connected.
        hub_->post(false, 0, peer_, event(TransportEvent::Type::Connected, peer_), hub_->imp.delayMs);
        return true;
    }
    void send(uint8_t channel, const std::vector<uint8_t>& data) override {
        if (!linked()) return;
        TransportEvent e = event(TransportEvent::Type::Received, peer_);
        e.channel = channel;
        e.data = data;
        hub_->post(true, port_, peer_, std::move(e));
    }
    void poll(std::vector<TransportEvent>& out) override {
        if (peer_) hub_->take(false, 0, peer_, out);
    }
    // Keeps peer_, so poll can still fetch the Disconnected event; reset() clears it and the
    // client hears nothing more.
    void disconnect() override {
        if (!linked()) return;
        hub_->links.erase(peer_);
        hub_->post(true, port_, peer_, event(TransportEvent::Type::Disconnected, peer_));
        hub_->post(false, 0, peer_, event(TransportEvent::Type::Disconnected, peer_));
    }
    void reset() override {
        if (!linked()) return;
        // The server only notices when its time-out runs out.
        hub_->links.erase(peer_);
        // The time-out comes on top of the delay: with the default and a delay of 50, the server
        // sees Disconnected 10050 ms later.
        int ms = hub_->timeouts.count(peer_) ? hub_->timeouts[peer_] : 10000;
        hub_->post(true, port_, peer_, event(TransportEvent::Type::Disconnected, peer_), ms);
        peer_ = 0;
    }
    void setTimeoutMs(int) override {}
    double roundTripMs() const override { return 2 * hub_->imp.delayMs; }

private:
    // Asks the hub, so a disconnect by the server stops the client's sends at once, before the
    // event reaches it.
    bool linked() const { return peer_ && hub_->links.count(peer_); }
    std::shared_ptr<Hub> hub_;
    PeerId peer_ = 0;
    int port_ = 0;
};

}  // namespace

MemoryNetwork::MemoryNetwork() : hub_(std::make_shared<Hub>()) {}
MemoryNetwork::~MemoryNetwork() = default;
double MemoryNetwork::nowMs() const { return hub_->now; }
void MemoryNetwork::advance(double ms) { hub_->now += ms; }
void MemoryNetwork::setImpairment(const Impairment& i) {
    hub_->imp = i;
    // Reseeding restarts the loss sequence; packets already queued keep their due times.
    hub_->rng.seed(i.seed);
}
std::unique_ptr<ServerTransport> MemoryNetwork::makeServer(int port) { return std::make_unique<MemoryServer>(hub_, port); }
std::unique_ptr<ClientTransport> MemoryNetwork::makeClient() { return std::make_unique<MemoryClient>(hub_); }

}  // namespace engine::room
