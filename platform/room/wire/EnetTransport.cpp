#include "platform/room/wire/EnetTransport.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>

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

// Every event waiting on the host. One service does the socket work (reading up to a few hundred
// datagrams, waiting at most waitMs) and hands out one event; the rest it queued need no more I/O,
// and a service per event would walk every peer's send queues each time.
template <class Fn>
void drainEvents(ENetHost* host, int waitMs, Fn&& fn) {
    ENetEvent ev;
    int r = enet_host_service(host, &ev, static_cast<enet_uint32>(std::max(0, waitMs)));
    while (r > 0) {
        fn(ev);
        r = enet_host_check_events(host, &ev);
        if (r == 0) r = enet_host_service(host, &ev, 0);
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
    explicit EnetServer(ENetHost* h) : host_(h) { capHost(h); }
    ~EnetServer() override {
        dropHost(host_);
        enet_host_destroy(host_);
    }
    void poll(std::vector<TransportEvent>& out, int waitMs) override {
        if (pumpHost(host_)) waitMs = std::min(waitMs, 1);
        drainEvents(host_, waitMs, [&](ENetEvent& ev) { handle(ev, out); });
        reapSilent(out);
    }
    void send(PeerId peer, uint8_t channel, const std::vector<uint8_t>& data) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        // Refused (too large, or the peer is on its way out): the packet stays ours to free.
        ENetPacket* packet = makePacket(channel, data);
        if (enet_peer_send(it->second, channel, packet) != 0) enet_packet_destroy(packet);
    }
    void disconnect(PeerId peer) override {
        auto it = peers_.find(peer);
        if (it != peers_.end()) enet_peer_disconnect(it->second, 0);
    }
    void setPeerTimeoutMs(PeerId peer, int ms) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        applyTimeout(it->second, ms);
        timeouts_[peer] = ms;
    }
    void flush() override { enet_host_flush(host_); }
    void setImpairment(const Impairment& i) override { setHostImpairment(host_, i); }
    int port() const { return host_->address.port; }

private:
    // ENet's own time-out backs off exponentially and can overshoot by half; a peer that has sent
    // nothing (its pings included) for its whole time-out is gone.
    void reapSilent(std::vector<TransportEvent>& out) {
        enet_uint32 now = enet_time_get();
        std::vector<PeerId> gone;
        for (auto& [id, peer] : peers_) {
            auto t = timeouts_.find(id);
            if (t != timeouts_.end() && peer->state == ENET_PEER_STATE_CONNECTED &&
                static_cast<int32_t>(now - peer->lastReceiveTime) > t->second)
                gone.push_back(id);
        }
        for (PeerId id : gone) {
            enet_peer_reset(peers_[id]);
            peers_.erase(id);
            timeouts_.erase(id);
            TransportEvent t;
            t.type = TransportEvent::Type::Disconnected;
            t.peer = id;
            out.push_back(std::move(t));
        }
    }
    void handle(ENetEvent& ev, std::vector<TransportEvent>& out) {
        TransportEvent t;
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                PeerId id = nextId_++;
                ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                peers_[id] = ev.peer;
                t.type = TransportEvent::Type::Connected;
                t.peer = id;
                out.push_back(std::move(t));
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                timeouts_.erase(id);
                if (!peers_.erase(id)) break;
                t.type = TransportEvent::Type::Disconnected;
                t.peer = id;
                out.push_back(std::move(t));
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                if (peers_.count(id)) {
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
    ENetHost* host_;
    std::map<PeerId, ENetPeer*> peers_;
    std::map<PeerId, int> timeouts_;
    PeerId nextId_ = 1;
};

}  // namespace

std::unique_ptr<ClientTransport> makeEnetClient() { return std::make_unique<EnetClient>(); }

std::unique_ptr<ServerTransport> makeEnetServer(const std::string& bindHost, int port, size_t maxPeers) {
    initEnet();
    ENetAddress a{};
    if (enet_address_set_host_ip(&a, bindHost.c_str()) != 0 && enet_address_set_host(&a, bindHost.c_str()) != 0) {
        engine::log::error("room: cannot use bind address " + bindHost);
        return nullptr;
    }
    a.port = static_cast<enet_uint16>(port);
    ENetHost* h = enet_host_create(&a, maxPeers, 2, 0, 0);
    if (!h) {
        engine::log::error("room: cannot listen on " + bindHost + ":" + std::to_string(port));
        return nullptr;
    }
    if (port == 0) {
        ENetAddress bound{};
        enet_socket_get_address(h->socket, &bound);
        h->address.port = bound.port;
    }
    return std::make_unique<EnetServer>(h);
}

int enetServerPort(const ServerTransport& t) {
    auto* s = dynamic_cast<const EnetServer*>(&t);
    return s ? s->port() : 0;
}

}  // namespace engine::room
