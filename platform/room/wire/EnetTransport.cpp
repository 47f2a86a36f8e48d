#include "platform/room/wire/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <unordered_map>

#include <time.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/room/wire/Message.h"

namespace engine::room {
namespace {

void initEnet() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (enet_initialize() != 0) engine::log::error("room: ENet failed to initialise");
        std::atexit(enet_deinitialize);
    });
}

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void capHost(ENetHost* h) {
    h->maximumPacketSize = MaxPacketBytes;
    h->maximumWaitingData = 4 * MaxPacketBytes;
}

// Loss and delay on the receiving side of a host, through ENet's intercept hook. Held datagrams are
// sent back to the host's own socket from a side socket, prefixed with their real source, and the
// hook restores that source before ENet reads them.
class Impairer {
public:
    Impairer(ENetHost* host, const Impairment& cfg) : host_(host), cfg_(cfg), rng_(cfg.seed) {
        side_ = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
        ENetAddress a{};
        enet_address_set_host_ip(&a, "127.0.0.1");
        a.port = 0;
        enet_socket_bind(side_, &a);
        enet_socket_get_address(side_, &sideAddr_);
        sideAddr_.host = a.host;
    }
    ~Impairer() { enet_socket_destroy(side_); }

    // 1: consumed, 0: let ENet read it.
    int intercept() {
        ENetAddress& from = host_->receivedAddress;
        if (from.host == sideAddr_.host && from.port == sideAddr_.port) {
            if (host_->receivedDataLength < 6) return 1;
            std::memcpy(&from.host, host_->receivedData, 4);
            std::memcpy(&from.port, host_->receivedData + 4, 2);
            std::memmove(host_->receivedData, host_->receivedData + 6, host_->receivedDataLength - 6);
            host_->receivedDataLength -= 6;
            return 0;
        }
        if (std::uniform_real_distribution<double>(0, 100)(rng_) < cfg_.lossPercent) return 1;
        if (cfg_.delayMs <= 0) return 0;
        if (host_->receivedDataLength + 6 > ENET_PROTOCOL_MAXIMUM_MTU) return 1;
        Held h;
        h.due = nowMs() + cfg_.delayMs;
        h.bytes.resize(6 + host_->receivedDataLength);
        std::memcpy(h.bytes.data(), &from.host, 4);
        std::memcpy(h.bytes.data() + 4, &from.port, 2);
        std::memcpy(h.bytes.data() + 6, host_->receivedData, host_->receivedDataLength);
        held_.push_back(std::move(h));
        return 1;
    }

    void pump() {
        if (hostAddr_.port == 0) {
            // A client host's socket is bound by its first send.
            enet_socket_get_address(host_->socket, &hostAddr_);
            if (hostAddr_.host == ENET_HOST_ANY) hostAddr_.host = sideAddr_.host;
            if (hostAddr_.port == 0) return;
        }
        double t = nowMs();
        while (!held_.empty() && held_.front().due <= t) {
            ENetBuffer b;
            b.data = held_.front().bytes.data();
            b.dataLength = held_.front().bytes.size();
            enet_socket_send(side_, &hostAddr_, &b, 1);
            held_.pop_front();
        }
    }
    bool holding() const { return !held_.empty(); }

private:
    struct Held {
        double due;
        std::vector<uint8_t> bytes;
    };
    ENetHost* host_;
    Impairment cfg_;
    std::mt19937 rng_;
    ENetSocket side_;
    ENetAddress sideAddr_{}, hostAddr_{};
    std::deque<Held> held_;
};

// The hook carries no user pointer, so hosts find their impairer here.
std::mutex impairMutex;
std::map<ENetHost*, std::unique_ptr<Impairer>>& impairers() {
    static std::map<ENetHost*, std::unique_ptr<Impairer>> m;
    return m;
}

int ENET_CALLBACK interceptHook(ENetHost* host, ENetEvent*) {
    std::lock_guard lock(impairMutex);
    auto it = impairers().find(host);
    return it == impairers().end() ? 0 : it->second->intercept();
}

void setHostImpairment(ENetHost* host, const Impairment& cfg) {
    std::lock_guard lock(impairMutex);
    if (cfg.lossPercent <= 0 && cfg.delayMs <= 0) {
        impairers().erase(host);
        host->intercept = nullptr;
        return;
    }
    impairers()[host] = std::make_unique<Impairer>(host, cfg);
    host->intercept = interceptHook;
}

bool pumpHost(ENetHost* host) {
    std::lock_guard lock(impairMutex);
    auto it = impairers().find(host);
    if (it == impairers().end()) return false;
    it->second->pump();
    return it->second->holding();
}

void dropHost(ENetHost* host) {
    std::lock_guard lock(impairMutex);
    impairers().erase(host);
}

ENetPacket* makePacket(uint8_t channel, const std::vector<uint8_t>& data) {
    return enet_packet_create(data.data(), data.size(), channel == ChannelReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

// The events waiting on the host. One service does the socket work (reading up to a few hundred
// datagrams, waiting at most waitMs) and hands out one event; the rest it queued need no more I/O.
// Each service walks every peer slot, so another round follows only when the last one came back
// with a full read (the socket likely holds more), and a few rounds at most: under a steady stream
// the socket never runs dry, and what was read must be handled and answered first.
constexpr int MaxServiceRounds = 4;
constexpr int FullRead = 128;
template <class Fn>
void drainEvents(ENetHost* host, int waitMs, Fn&& fn) {
    ENetEvent ev;
    int r = enet_host_service(host, &ev, static_cast<enet_uint32>(std::max(0, waitMs)));
    int rounds = 1, inRound = 0;
    while (r > 0) {
        fn(ev);
        ++inRound;
        r = enet_host_check_events(host, &ev);
        if (r == 0 && rounds < MaxServiceRounds && inRound >= FullRead) {
            r = enet_host_service(host, &ev, 0);
            ++rounds;
            inRound = 0;
        }
    }
}

void applyTimeout(ENetPeer* peer, int ms) {
    enet_peer_timeout(peer, 32, static_cast<enet_uint32>(ms), static_cast<enet_uint32>(ms));
    // Pings keep the link busy enough that a silent peer is noticed close to the time-out.
    enet_peer_ping_interval(peer, static_cast<enet_uint32>(std::max(100, ms / 10)));
}

class EnetClient final : public ClientTransport {
public:
    EnetClient() {
        initEnet();
        host_ = enet_host_create(nullptr, 1, 2, 0, 0);
        if (host_) capHost(host_);
    }
    ~EnetClient() override {
        if (peer_) enet_peer_disconnect_now(peer_, 0);
        if (host_) {
            dropHost(host_);
            enet_host_destroy(host_);
        }
    }
    bool connect(const std::string& host, int port) override {
        if (!host_) return false;
        if (peer_) enet_peer_reset(peer_);
        ENetAddress a{};
        if (enet_address_set_host(&a, host.c_str()) != 0) {
            engine::log::warning("room: cannot resolve host " + host);
            return false;
        }
        a.port = static_cast<enet_uint16>(port);
        peer_ = enet_host_connect(host_, &a, 2, 0);
        if (peer_) applyTimeout(peer_, timeoutMs_);
        return peer_ != nullptr;
    }
    void send(uint8_t channel, const std::vector<uint8_t>& data) override {
        if (!peer_ || peer_->state != ENET_PEER_STATE_CONNECTED) return;
        ENetPacket* packet = makePacket(channel, data);
        if (enet_peer_send(peer_, channel, packet) != 0) {
            // A refused packet stays ours to free.
            enet_packet_destroy(packet);
            engine::log::warning("room: a packet could not be queued");
        }
    }
    void poll(std::vector<TransportEvent>& out) override {
        if (!host_) return;
        pumpHost(host_);
        drainEvents(host_, 0, [&](ENetEvent& ev) {
            TransportEvent t;
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT: t.type = TransportEvent::Type::Connected; out.push_back(std::move(t)); break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    if (ev.peer == peer_) peer_ = nullptr;
                    t.type = TransportEvent::Type::Disconnected;
                    out.push_back(std::move(t));
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    t.channel = ev.channelID;
                    t.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                    enet_packet_destroy(ev.packet);
                    out.push_back(std::move(t));
                    break;
                default: break;
            }
        });
    }
    void disconnect() override {
        if (!peer_) return;
        enet_peer_disconnect(peer_, 0);
        enet_host_flush(host_);
    }
    void reset() override {
        if (peer_) enet_peer_reset(peer_);
        peer_ = nullptr;
    }
    void setTimeoutMs(int ms) override {
        timeoutMs_ = ms;
        if (peer_) applyTimeout(peer_, ms);
    }
    double roundTripMs() const override { return peer_ ? peer_->roundTripTime : 0; }
    void flush() override {
        if (host_) enet_host_flush(host_);
    }
    void setImpairment(const Impairment& i) override {
        if (host_) setHostImpairment(host_, i);
    }

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    int timeoutMs_ = 10000;
};

class EnetServer final : public ServerTransport {
public:
    EnetServer(ENetHost* h, size_t limit) : host_(h), limit_(limit) {
        capHost(h);
        peers_.reserve(limit);
    }
    ~EnetServer() override {
        dropHost(host_);
        enet_host_destroy(host_);
    }
    void poll(std::vector<TransportEvent>& out, int waitMs) override {
        if (pumpHost(host_)) waitMs = std::min(waitMs, 1);
        // Each service of the host walks every peer slot, however few peers spoke. Under steady
        // traffic the next one waits a few times what the last cycle cost, so that one walk serves
        // a batch of messages rather than one; after a quiet spell the first message goes at once.
        if (busy_) {
            double pause = std::min({lastService_ + PaceFactor * cycleCost_ - nowMs(), MaxPauseMs, double(waitMs)});
            if (pause > MinPauseMs) {
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(pause));
                waitMs = std::max(0, waitMs - static_cast<int>(std::ceil(pause)));
            }
        }
        if (waitMs > 0) {
            enet_uint32 cond = ENET_SOCKET_WAIT_RECEIVE;
            enet_socket_wait(host_->socket, &cond, static_cast<enet_uint32>(waitMs));
        }
        lastService_ = nowMs();
        double cpu = cpuMs();
        size_t before = out.size();
        drainEvents(host_, 0, [&](ENetEvent& ev) { handle(ev, out); });
        reapSilent(out);
        busy_ = out.size() != before;
        cycleCost_ = cpuMs() - cpu;
    }
    void send(PeerId peer, uint8_t channel, const std::vector<uint8_t>& data) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        // Refused (too large, or the peer is on its way out): the packet stays ours to free.
        ENetPacket* packet = makePacket(channel, data);
        if (enet_peer_send(it->second.peer, channel, packet) != 0) enet_packet_destroy(packet);
    }
    void disconnect(PeerId peer) override {
        auto it = peers_.find(peer);
        if (it != peers_.end()) enet_peer_disconnect(it->second.peer, 0);
    }
    void setPeerTimeoutMs(PeerId peer, int ms) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        applyTimeout(it->second.peer, ms);
        it->second.timeoutMs = ms;
        ++it->second.generation;
        due_.push({steadyMs() + ms, peer, it->second.generation});
    }
    void flush() override {
        double cpu = cpuMs();
        enet_host_flush(host_);
        cycleCost_ += cpuMs() - cpu;
    }
    void setImpairment(const Impairment& i) override { setHostImpairment(host_, i); }
    int port() const { return host_->address.port; }

private:
    struct Slot {
        ENetPeer* peer = nullptr;
        int timeoutMs = 0;        // 0: none set, never reaped here
        uint32_t generation = 0;  // bumped by each new time-out, so older deadlines are skipped
    };
    // When a peer's silence is next worth checking; a peer has one live entry at a time.
    struct Deadline {
        int64_t at;
        PeerId peer;
        uint32_t generation;
        bool operator>(const Deadline& o) const { return at > o.at; }
    };
    static int64_t steadyMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // ENet's own time-out backs off exponentially and can overshoot by half; a peer that has sent
    // nothing (its pings included) for its whole time-out is gone. Only peers whose deadline came
    // are looked at: one that spoke meanwhile gets a new deadline from its last word.
    void reapSilent(std::vector<TransportEvent>& out) {
        int64_t now = steadyMs();
        enet_uint32 enetNow = enet_time_get();
        while (!due_.empty() && due_.top().at <= now) {
            Deadline d = due_.top();
            due_.pop();
            auto it = peers_.find(d.peer);
            if (it == peers_.end() || it->second.generation != d.generation || it->second.timeoutMs <= 0) continue;
            ENetPeer* peer = it->second.peer;
            int32_t silent = static_cast<int32_t>(enetNow - peer->lastReceiveTime);
            if (peer->state != ENET_PEER_STATE_CONNECTED || silent <= it->second.timeoutMs) {
                due_.push({now + std::max(1, it->second.timeoutMs - std::max(0, silent) + 1), d.peer, d.generation});
                continue;
            }
            enet_peer_reset(peer);
            peers_.erase(it);
            TransportEvent t;
            t.type = TransportEvent::Type::Disconnected;
            t.peer = d.peer;
            out.push_back(std::move(t));
        }
    }
    // Past the limit a newcomer is let go at once: ENet keeps one spare slot so it can be told.
    void refuse(ENetPeer* peer) {
        enet_peer_disconnect_now(peer, 0);
        ++refused_;
        double t = nowMs();
        if (t - lastRefusalLog_ < 1000.0) return;
        lastRefusalLog_ = t;
        engine::log::warning("room: refused a connection: the server is full (" + std::to_string(limit_) + " peers" +
                             (refused_ > 1 ? ", " + std::to_string(refused_) + " refused since the last notice)" : ")"));
        refused_ = 0;
    }
    void handle(ENetEvent& ev, std::vector<TransportEvent>& out) {
        TransportEvent t;
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                if (peers_.size() >= limit_) {
                    ev.peer->data = nullptr;
                    refuse(ev.peer);
                    break;
                }
                PeerId id = nextId_++;
                ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                peers_[id].peer = ev.peer;
                t.type = TransportEvent::Type::Connected;
                t.peer = id;
                out.push_back(std::move(t));
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                if (!id || !peers_.erase(id)) break;
                t.type = TransportEvent::Type::Disconnected;
                t.peer = id;
                out.push_back(std::move(t));
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                if (id && peers_.count(id)) {
                    t.peer = id;
                    t.channel = ev.channelID;
                    t.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                    out.push_back(std::move(t));
                }
                enet_packet_destroy(ev.packet);
                break;
            }
            default: break;
        }
    }
    // The cost is CPU time, so a busy machine's preemption does not stretch the pause.
    static constexpr double PaceFactor = 2;
    static constexpr double MinPauseMs = 0.05;
    static constexpr double MaxPauseMs = 1;
    static double cpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
    }
    ENetHost* host_;
    size_t limit_;
    bool busy_ = false;         // the last poll brought something
    double lastService_ = 0;    // ms, when the last poll's service began
    double cycleCost_ = 0;      // CPU ms spent in ENet by the last poll and the flush after it
    std::unordered_map<PeerId, Slot> peers_;
    std::priority_queue<Deadline, std::vector<Deadline>, std::greater<>> due_;
    PeerId nextId_ = 1;
    uint64_t refused_ = 0;
    double lastRefusalLog_ = -1e18;
};

}  // namespace

std::unique_ptr<ClientTransport> makeEnetClient() { return std::make_unique<EnetClient>(); }

constexpr int ServerSocketBuffer = 8 << 20;

size_t defaultPeerLimit() {
    // Each peer may hold up to its incoming cap and as much again queued out; a quarter of the
    // memory goes to that at worst, within what one ENet host can address.
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    double memory = pages > 0 && pageSize > 0 ? double(pages) * double(pageSize) : 1024.0 * 1024 * 1024;
    double perPeer = 8.0 * MaxPacketBytes;
    return static_cast<size_t>(std::clamp(memory / 4 / perPeer, 64.0, double(MaxServerPeers)));
}

std::unique_ptr<ServerTransport> makeEnetServer(const std::string& bindHost, int port, size_t maxPeers) {
    initEnet();
    ENetAddress a{};
    if (enet_address_set_host_ip(&a, bindHost.c_str()) != 0 && enet_address_set_host(&a, bindHost.c_str()) != 0) {
        engine::log::error("room: cannot use bind address " + bindHost);
        return nullptr;
    }
    a.port = static_cast<enet_uint16>(port);
    size_t limit = maxPeers ? std::min(maxPeers, MaxServerPeers) : defaultPeerLimit();
    if (maxPeers > MaxServerPeers)
        engine::log::warning("room: a peer limit of " + std::to_string(maxPeers) + " is past what one host holds; using " +
                             std::to_string(MaxServerPeers));
    // One slot more than the limit, so a connection past it can be answered rather than ignored.
    ENetHost* h = enet_host_create(&a, limit + 1, 2, 0, 0);
    if (!h) {
        engine::log::error("room: cannot listen on " + bindHost + ":" + std::to_string(port));
        return nullptr;
    }
    if (port == 0) {
        ENetAddress bound{};
        enet_socket_get_address(h->socket, &bound);
        h->address.port = bound.port;
    }
    // A server that loses the processor for a few milliseconds must not lose what came meanwhile:
    // a dropped reliable datagram costs a retransmission time-out. The system caps the size asked.
    enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, ServerSocketBuffer);
    enet_socket_set_option(h->socket, ENET_SOCKOPT_SNDBUF, ServerSocketBuffer);
    engine::log::info("room: accepting up to " + std::to_string(limit) + " peers");
    return std::make_unique<EnetServer>(h, limit);
}

int enetServerPort(const ServerTransport& t) {
    auto* s = dynamic_cast<const EnetServer*>(&t);
    return s ? s->port() : 0;
}

}  // namespace engine::room
