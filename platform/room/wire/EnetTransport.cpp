#include "platform/room/wire/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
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

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "platform/engine/Log.h"
#include "platform/room/wire/Message.h"
#include "platform/room/wire/ShortSlices.h"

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

int ENET_CALLBACK interceptHook(ENetHost* host, ENetEvent*);

// Limits, and the impairment hook, which finds nothing to do unless a test asked for loss or delay.
void capHost(ENetHost* h) {
    h->maximumPacketSize = MaxPacketBytes;
    h->maximumWaitingData = 4 * MaxPacketBytes;
    h->intercept = interceptHook;
}

// Loss and delay on the receiving side of a host (or of a server's hosts, which share one port),
// through ENet's intercept hook. Held datagrams are sent back to the port from a side socket,
// prefixed with their real source, and the hook restores that source before ENet reads them. Every
// datagram from the one side socket lands on the same host of a shared port, so with a delay set
// (before anyone connects) every peer lives on that host.
class Impairer {
public:
    Impairer(ENetHost* home, const Impairment& cfg) : home_(home), cfg_(cfg), rng_(cfg.seed) {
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
    int intercept(ENetHost* host) {
        ENetAddress& from = host->receivedAddress;
        if (from.host == sideAddr_.host && from.port == sideAddr_.port) {
            if (host->receivedDataLength < 6) return 1;
            std::memcpy(&from.host, host->receivedData, 4);
            std::memcpy(&from.port, host->receivedData + 4, 2);
            std::memmove(host->receivedData, host->receivedData + 6, host->receivedDataLength - 6);
            host->receivedDataLength -= 6;
            return 0;
        }
        if (std::uniform_real_distribution<double>(0, 100)(rng_) < cfg_.lossPercent) return 1;
        if (cfg_.delayMs <= 0) return 0;
        if (host->receivedDataLength + 6 > ENET_PROTOCOL_MAXIMUM_MTU) return 1;
        Held h;
        h.due = nowMs() + cfg_.delayMs;
        h.bytes.resize(6 + host->receivedDataLength);
        std::memcpy(h.bytes.data(), &from.host, 4);
        std::memcpy(h.bytes.data() + 4, &from.port, 2);
        std::memcpy(h.bytes.data() + 6, host->receivedData, host->receivedDataLength);
        held_.push_back(std::move(h));
        return 1;
    }

    void pump() {
        if (hostAddr_.port == 0) {
            // A client host's socket is bound by its first send.
            enet_socket_get_address(home_->socket, &hostAddr_);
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
    ENetHost* home_;
    Impairment cfg_;
    std::mt19937 rng_;
    ENetSocket side_;
    ENetAddress sideAddr_{}, hostAddr_{};
    std::deque<Held> held_;
};

// The hook carries no user pointer, so hosts find their impairer here.
std::mutex impairMutex;
std::map<ENetHost*, std::shared_ptr<Impairer>>& impairers() {
    static std::map<ENetHost*, std::shared_ptr<Impairer>> m;
    return m;
}
// Set once any host is impaired: the unimpaired common case takes no lock.
std::atomic<bool> anyImpaired{false};

int ENET_CALLBACK interceptHook(ENetHost* host, ENetEvent*) {
    if (!anyImpaired) return 0;
    std::lock_guard lock(impairMutex);
    auto it = impairers().find(host);
    return it == impairers().end() ? 0 : it->second->intercept(host);
}

// Hosts keep the hook all along (a server's threads read it while they run); only what it finds
// changes. The first host's port is where held datagrams go back to.
void setHostImpairment(const std::vector<ENetHost*>& hosts, const Impairment& cfg) {
    std::lock_guard lock(impairMutex);
    if (cfg.lossPercent <= 0 && cfg.delayMs <= 0) {
        for (ENetHost* h : hosts) impairers().erase(h);
        return;
    }
    auto shared = std::make_shared<Impairer>(hosts.front(), cfg);
    for (ENetHost* h : hosts) impairers()[h] = shared;
    anyImpaired = true;
}

bool pumpHost(ENetHost* host) {
    if (!anyImpaired) return false;
    std::lock_guard lock(impairMutex);
    auto it = impairers().find(host);
    if (it == impairers().end()) return false;
    it->second->pump();
    return it->second->holding();
}

void dropHost(ENetHost* host) {
    if (!anyImpaired) return;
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
    int waitHandle() const override { return host_ ? static_cast<int>(host_->socket) : -1; }
    void flush() override {
        if (host_) enet_host_flush(host_);
    }
    void setImpairment(const Impairment& i) override {
        if (host_) setHostImpairment({host_}, i);
    }

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    int timeoutMs_ = 10000;
};

// A server listens on one port through several ENet hosts whose sockets share it; the system
// spreads the peers over them by address. The hosts are split among a few I/O threads (shards):
// each waits on its own hosts' sockets, services only the hosts that received something, flushes
// only those it queued to, and gives every host holding peers its upkeep (resends, pings,
// time-outs) every few milliseconds, so a message costs a walk of a few dozen slots however many
// peers the server holds. The room logic runs on the caller's thread: poll() hands it what the
// shards received, and what it sends goes to the peer's shard as a command. Only a shard's thread
// touches its hosts and peers.
class EnetServer final : public ServerTransport {
public:
    EnetServer(std::vector<ENetHost*> hosts, size_t shardCount, size_t limit) : limit_(limit) {
        shardCount = std::clamp<size_t>(shardCount, 1, hosts.size());
        for (size_t i = 0; i < shardCount; ++i) shards_.push_back(std::make_unique<Shard>(*this, i));
        for (size_t i = 0; i < hosts.size(); ++i) {
            capHost(hosts[i]);
            shards_[i % shardCount]->addHost(hosts[i]);
            allHosts_.push_back(hosts[i]);
        }
        outbox_.resize(shardCount);
        shardOf_.reserve(limit);
        for (auto& s : shards_) s->start();
    }
    ~EnetServer() override {
        for (auto& s : shards_) s->stop();
        for (auto& box : outbox_)
            for (Command& c : box) destroyCommand(c);
        shards_.clear();
        for (ENetHost* h : allHosts_) {
            dropHost(h);
            enet_host_destroy(h);
        }
    }
    // Everything in order but the unreliable updates, which follow, a bounded batch a poll: what
    // the logic must not miss is read first however far behind the updates are.
    void poll(std::vector<TransportEvent>& out, int waitMs) override {
        handOver();
        std::vector<Inbound> in;
        {
            std::unique_lock lock(inboxMutex_);
            auto ready = [&] { return !inbox_.ordered.empty() || !inbox_.updates.empty(); };
            if (!ready() && waitMs > 0) inboxReady_.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
            in.swap(inbox_.ordered);
            for (size_t n = 0; n < UpdatesPerPoll && !inbox_.updates.empty(); ++n) {
                Inbound& u = inbox_.updates.front();
                if (u.key) {
                    auto it = inbox_.latest.find(u.key);
                    if (it != inbox_.latest.end() && it->second == inbox_.taken) inbox_.latest.erase(it);
                }
                in.push_back(std::move(u));
                inbox_.updates.pop_front();
                ++inbox_.taken;
            }
            updateBacklog_ = inbox_.updates.size();
        }
        for (Inbound& i : in) {
            if (i.event.type == TransportEvent::Type::Connected) shardOf_[i.event.peer] = i.shard;
            else if (i.event.type == TransportEvent::Type::Disconnected) shardOf_.erase(i.event.peer);
            out.push_back(std::move(i.event));
        }
    }
    uint64_t updatesSuperseded() const override { return superseded_; }
    void send(PeerId peer, uint8_t channel, const std::vector<uint8_t>& data) override {
        if (const uint16_t* shard = shardOf(peer)) post(*shard, {Command::Send, peer, channel, 0, makePacket(channel, data)});
    }
    void disconnect(PeerId peer) override {
        if (const uint16_t* shard = shardOf(peer)) post(*shard, {Command::Disconnect, peer, 0, 0, nullptr});
    }
    void setPeerTimeoutMs(PeerId peer, int ms) override {
        if (const uint16_t* shard = shardOf(peer)) post(*shard, {Command::Timeout, peer, 0, ms, nullptr});
    }
    void flush() override { handOver(); }
    void setImpairment(const Impairment& i) override { setHostImpairment(allHosts_, i); }
    int port() const { return allHosts_.front()->address.port; }

private:
    struct Command {
        enum Kind : uint8_t { Send, Disconnect, Timeout } kind;
        PeerId peer;
        uint8_t channel;
        int ms;
        ENetPacket* packet;
    };
    struct Inbound {
        TransportEvent event;
        uint16_t shard;
        bool update = false;  // an unreliable state update
        uint64_t key = 0;     // peer and view, once the logic has fallen behind; 0: not known
    };
    // What the shards received, for the room logic. Connections and reliable messages wait in
    // order; unreliable state updates in a lane of their own, where, while the logic is behind, a
    // newer update of a view from the same peer takes the older's place.
    struct Inbox {
        std::vector<Inbound> ordered;
        std::deque<Inbound> updates;
        uint64_t taken = 0;                             // updates handed out: updates[i] is number taken + i
        std::unordered_map<uint64_t, uint64_t> latest;  // key -> number of its waiting update
    };
    static constexpr size_t UpdatesPerPoll = 256;
    // Updates waiting before the shards look for the ones a newer update replaces.
    static constexpr size_t BehindAt = 512;
    static void destroyCommand(Command& c) {
        if (c.packet) enet_packet_destroy(c.packet);
        c.packet = nullptr;
    }
    // The shard holding a peer the logic has heard of and not yet lost; nullptr otherwise.
    const uint16_t* shardOf(PeerId peer) const {
        auto it = shardOf_.find(peer);
        return it == shardOf_.end() ? nullptr : &it->second;
    }
    void post(uint16_t shard, Command c) {
        if (outbox_[shard].empty()) pending_.push_back(shard);
        outbox_[shard].push_back(c);
    }
    // What the room logic queued goes to the shards, each woken once.
    void handOver() {
        for (uint16_t i : pending_) shards_[i]->give(outbox_[i]);
        pending_.clear();
    }
    void publish(std::vector<Inbound>& events) {
        // The view is read here, on the shard's thread and outside the lock, only while it pays.
        if (updateBacklog_.load() >= BehindAt)
            for (Inbound& e : events)
                if (e.update)
                    if (auto view = serializedView(e.event.data.data(), e.event.data.size()))
                        e.key = (uint64_t(e.event.peer) << 32) | uint32_t(*view);
        {
            std::lock_guard lock(inboxMutex_);
            for (Inbound& e : events) {
                if (!e.update) {
                    inbox_.ordered.push_back(std::move(e));
                    continue;
                }
                if (e.key) {
                    auto [it, fresh] = inbox_.latest.try_emplace(e.key, inbox_.taken + inbox_.updates.size());
                    if (!fresh) {
                        inbox_.updates[it->second - inbox_.taken] = std::move(e);
                        ++superseded_;
                        continue;
                    }
                }
                inbox_.updates.push_back(std::move(e));
            }
            updateBacklog_ = inbox_.updates.size();
        }
        events.clear();
        inboxReady_.notify_one();
    }
    // Past the limit a newcomer is let go at once: a host keeps spare slots so it can be told.
    bool admit() {
        size_t n = peerCount_.load();
        while (n < limit_)
            if (peerCount_.compare_exchange_weak(n, n + 1)) return true;
        return false;
    }

    class Shard {
    public:
        Shard(EnetServer& server, size_t index) : server_(server), index_(static_cast<uint16_t>(index)) {
            epoll_ = epoll_create1(EPOLL_CLOEXEC);
            wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u32 = WakeTag;
            epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
        }
        ~Shard() {
            stop();
            for (Command& c : commands_) destroyCommand(c);
            close(epoll_);
            close(wake_);
        }
        void addHost(ENetHost* h) {
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u32 = static_cast<uint32_t>(hosts_.size());
            epoll_ctl(epoll_, EPOLL_CTL_ADD, h->socket, &e);
            hosts_.push_back(h);
            hostPeers_.push_back(0);
            lastTraffic_.push_back(-1e18);
            lastService_.push_back(-1e18);
            queued_.push_back(0);
            readable_.push_back(0);
            ready_.resize(hosts_.size() + 1);
        }
        void start() { thread_ = std::thread([this] { run(); }); }
        void stop() {
            if (!thread_.joinable()) return;
            stopping_ = true;
            wake();
            thread_.join();
        }
        // Takes the room logic's commands (leaving `from` empty) and wakes the thread.
        void give(std::vector<Command>& from) {
            bool wasEmpty;
            {
                std::lock_guard lock(mutex_);
                wasEmpty = commands_.empty();
                if (wasEmpty) commands_.swap(from);
                else commands_.insert(commands_.end(), from.begin(), from.end());
            }
            from.clear();
            if (wasEmpty) wake();
        }

    private:
        static constexpr uint32_t WakeTag = 0xffffffffu;
        static constexpr double UpkeepMs = 10;
        static constexpr size_t ReadBudget = 256;
        // ENet gives up on an unanswered peer within half a minute.
        static constexpr double IdleUpkeepMs = 35000;
        // A peer's time-out as this shard keeps it: only peers whose deadline came are looked at.
        struct Slot {
            ENetPeer* peer = nullptr;
            uint16_t host = 0;        // which of this shard's hosts holds it
            int timeoutMs = 0;        // 0: none set, never reaped here
            uint32_t generation = 0;  // bumped by each new time-out, so older deadlines are skipped
        };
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
        void wake() {
            uint64_t one = 1;
            [[maybe_unused]] ssize_t r = write(wake_, &one, sizeof one);
        }
        void run() {
            askForShortSlices();
            while (!stopping_) {
                bool holding = false;
                for (ENetHost* h : hosts_) holding = pumpHost(h) || holding;
                double t = nowMs();
                int wait = std::clamp(static_cast<int>(std::ceil(nextUpkeep_ - t)), 0, holding ? 1 : static_cast<int>(UpkeepMs));
                int n = epoll_wait(epoll_, ready_.data(), static_cast<int>(ready_.size()), wait);
                for (int k = 0; k < n; ++k) {
                    uint32_t tag = ready_[static_cast<size_t>(k)].data.u32;
                    if (tag == WakeTag) {
                        uint64_t count;
                        [[maybe_unused]] ssize_t r = read(wake_, &count, sizeof count);
                    } else {
                        readable_[tag] = 1;
                    }
                }
                applyCommands();
                t = nowMs();
                bool upkeep = t >= nextUpkeep_;
                if (upkeep) nextUpkeep_ = t + UpkeepMs;
                // A bounded batch an iteration, so what the logic sends waits little; the hosts not
                // reached come first next time (their sockets are still reported ready).
                size_t read = 0;
                for (size_t k = 0; k < hosts_.size(); ++k) {
                    size_t i = (firstHost_ + k) % hosts_.size();
                    if (read >= ReadBudget) {
                        firstHost_ = i;
                        break;
                    }
                    bool readable = readable_[i];
                    readable_[i] = 0;
                    if (readable) lastTraffic_[i] = t;
                    // A host that held peers lately may still owe resends or a connection's last
                    // words; one serviced since the last upkeep has had its own.
                    bool due = upkeep && t - lastService_[i] >= UpkeepMs && (hostPeers_[i] > 0 || t - lastTraffic_[i] < IdleUpkeepMs);
                    if (!readable && !due) continue;
                    lastService_[i] = t;
                    queued_[i] = 0;  // the service sends what was queued
                    drainEvents(hosts_[i], 0, [&](ENetEvent& ev) {
                        handle(ev, static_cast<uint16_t>(i));
                        ++read;
                    });
                }
                reapSilent();
                for (size_t i = 0; i < hosts_.size(); ++i)
                    if (queued_[i]) {
                        enet_host_flush(hosts_[i]);
                        queued_[i] = 0;
                    }
                if (!events_.empty()) server_.publish(events_);
            }
        }
        void applyCommands() {
            {
                std::lock_guard lock(mutex_);
                if (commands_.empty()) return;
                working_.swap(commands_);
            }
            for (Command& c : working_) {
                auto it = peers_.find(c.peer);
                if (it == peers_.end()) {
                    destroyCommand(c);
                    continue;
                }
                Slot& s = it->second;
                switch (c.kind) {
                    case Command::Send:
                        // Refused (too large, or the peer is on its way out): the packet stays ours.
                        if (enet_peer_send(s.peer, c.channel, c.packet) != 0) enet_packet_destroy(c.packet);
                        c.packet = nullptr;
                        queued_[s.host] = 1;
                        break;
                    case Command::Disconnect:
                        enet_peer_disconnect(s.peer, 0);
                        queued_[s.host] = 1;
                        break;
                    case Command::Timeout:
                        applyTimeout(s.peer, c.ms);
                        s.timeoutMs = c.ms;
                        ++s.generation;
                        due_.push({steadyMs() + c.ms, c.peer, s.generation});
                        break;
                }
            }
            working_.clear();
        }
        void emit(TransportEvent::Type type, PeerId peer) {
            Inbound i;
            i.event.type = type;
            i.event.peer = peer;
            i.shard = index_;
            events_.push_back(std::move(i));
        }
        void forget(std::unordered_map<PeerId, Slot>::iterator it) {
            --hostPeers_[it->second.host];
            peers_.erase(it);
            --server_.peerCount_;
        }
        // ENet's own time-out backs off exponentially and can overshoot by half; a peer that has
        // sent nothing (its pings included) for its whole time-out is gone. One that spoke
        // meanwhile gets a new deadline from its last word.
        void reapSilent() {
            if (due_.empty()) return;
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
                forget(it);
                emit(TransportEvent::Type::Disconnected, d.peer);
            }
        }
        void refuse(ENetPeer* peer) {
            enet_peer_disconnect_now(peer, 0);
            ++refused_;
            double t = nowMs();
            if (t - lastRefusalLog_ < 1000.0) return;
            lastRefusalLog_ = t;
            engine::log::warning("room: refused a connection: the server is full (" + std::to_string(server_.limit_) + " peers" +
                                 (refused_ > 1 ? ", " + std::to_string(refused_) + " refused since the last notice)" : ")"));
            refused_ = 0;
        }
        void handle(ENetEvent& ev, uint16_t host) {
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    if (!server_.admit()) {
                        ev.peer->data = nullptr;
                        refuse(ev.peer);
                        break;
                    }
                    PeerId id = server_.nextId_++;
                    ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
                    Slot& s = peers_[id];
                    s.peer = ev.peer;
                    s.host = host;
                    ++hostPeers_[host];
                    emit(TransportEvent::Type::Connected, id);
                    break;
                }
                case ENET_EVENT_TYPE_DISCONNECT: {
                    auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                    auto it = id ? peers_.find(id) : peers_.end();
                    if (it == peers_.end()) break;
                    forget(it);
                    emit(TransportEvent::Type::Disconnected, id);
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE: {
                    auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                    if (id && peers_.count(id)) {
                        Inbound i;
                        i.event.peer = id;
                        i.event.channel = ev.channelID;
                        i.event.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                        i.shard = index_;
                        i.update = ev.channelID == ChannelUnreliable;
                        events_.push_back(std::move(i));
                    }
                    enet_packet_destroy(ev.packet);
                    break;
                }
                default: break;
            }
        }

        EnetServer& server_;
        uint16_t index_;
        int epoll_ = -1, wake_ = -1;
        std::thread thread_;
        std::atomic<bool> stopping_{false};
        std::mutex mutex_;
        std::vector<Command> commands_;  // from the room logic, under mutex_
        std::vector<Command> working_;
        std::vector<ENetHost*> hosts_;
        std::vector<epoll_event> ready_;
        std::vector<char> readable_;
        std::vector<uint32_t> hostPeers_;
        std::vector<double> lastTraffic_;  // ms, when each host last received
        std::vector<double> lastService_;  // ms, when each host was last serviced
        std::vector<char> queued_;         // something was queued on the host since its last send
        double nextUpkeep_ = 0;
        size_t firstHost_ = 0;
        std::unordered_map<PeerId, Slot> peers_;
        std::priority_queue<Deadline, std::vector<Deadline>, std::greater<>> due_;
        std::vector<Inbound> events_;
        uint64_t refused_ = 0;
        double lastRefusalLog_ = -1e18;
    };

    size_t limit_;
    std::atomic<size_t> peerCount_{0};
    std::atomic<PeerId> nextId_{1};
    std::vector<ENetHost*> allHosts_;
    std::vector<std::unique_ptr<Shard>> shards_;
    // The room logic's side: which shard holds each peer, and what it queued for each shard.
    std::unordered_map<PeerId, uint16_t> shardOf_;
    std::vector<std::vector<Command>> outbox_;
    std::vector<uint16_t> pending_;
    std::mutex inboxMutex_;
    std::condition_variable inboxReady_;
    Inbox inbox_;
    std::atomic<size_t> updateBacklog_{0};
    std::atomic<uint64_t> superseded_{0};
};

}  // namespace

std::unique_ptr<ClientTransport> makeEnetClient() { return std::make_unique<EnetClient>(); }

constexpr int ServerSocketBuffer = 8 << 20;
constexpr size_t MaxServerHosts = 128;
constexpr size_t PeersPerHost = 64;

size_t defaultPeerLimit() {
    // Each peer may hold up to its incoming cap and as much again queued out; a quarter of the
    // memory goes to that at worst, within MaxServerPeers.
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    double memory = pages > 0 && pageSize > 0 ? double(pages) * double(pageSize) : 1024.0 * 1024 * 1024;
    double perPeer = 8.0 * MaxPacketBytes;
    return static_cast<size_t>(std::clamp(memory / 4 / perPeer, 64.0, double(MaxServerPeers)));
}

namespace {
// Sending and receiving datagrams is most of a relay's cost: half the cores share it (eight at
// most), so a flood is read off the sockets before a quiet room's datagrams wait long behind it.
size_t ioThreads() { return std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8); }

// Whether nobody holds the address (a second server on the port would otherwise share it); port 0
// is replaced by a free one.
bool claimPort(ENetAddress& a) {
    ENetSocket probe = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (probe == ENET_SOCKET_NULL) return false;
    bool ok = enet_socket_bind(probe, &a) == 0;
    ENetAddress bound{};
    if (ok && enet_socket_get_address(probe, &bound) == 0) a.port = bound.port;
    enet_socket_destroy(probe);
    return ok && a.port != 0;
}

ENetHost* makeSharedPortHost(const ENetAddress& a, size_t slots, int socketBuffer) {
    ENetHost* h = enet_host_create(nullptr, slots, 2, 0, 0);
    if (!h) return nullptr;
    int one = 1;
    if (setsockopt(h->socket, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0 || enet_socket_bind(h->socket, &a) != 0) {
        enet_host_destroy(h);
        return nullptr;
    }
    h->address = a;
    // A server that loses the processor for a few milliseconds must not lose what came meanwhile:
    // a dropped reliable datagram costs a retransmission time-out. The system caps the size asked.
    enet_socket_set_option(h->socket, ENET_SOCKOPT_RCVBUF, socketBuffer);
    enet_socket_set_option(h->socket, ENET_SOCKOPT_SNDBUF, socketBuffer);
    return h;
}
}  // namespace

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
        engine::log::warning("room: a peer limit of " + std::to_string(maxPeers) + " is past what the server holds; using " +
                             std::to_string(MaxServerPeers));
    // A few dozen peers a host. The system's spread is uneven, so each host has room for twice its
    // share; a single host keeps one slot more than the limit, so a connection past it can be
    // answered rather than ignored.
    size_t hostCount = std::clamp<size_t>(limit / PeersPerHost, 1, MaxServerHosts);
    size_t slots = hostCount == 1 ? limit + 1 : std::min<size_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID, 2 * ((limit + hostCount - 1) / hostCount) + 8);
    int socketBuffer = std::max<int>(256 << 10, ServerSocketBuffer / static_cast<int>(hostCount));
    std::vector<ENetHost*> hosts;
    bool ok = claimPort(a);
    for (size_t i = 0; ok && i < hostCount; ++i) {
        ENetHost* h = makeSharedPortHost(a, slots, socketBuffer);
        ok = h != nullptr;
        if (h) hosts.push_back(h);
    }
    if (!ok) {
        for (ENetHost* h : hosts) enet_host_destroy(h);
        engine::log::error("room: cannot listen on " + bindHost + ":" + std::to_string(port));
        return nullptr;
    }
    engine::log::info("room: accepting up to " + std::to_string(limit) + " peers");
    return std::make_unique<EnetServer>(std::move(hosts), ioThreads(), limit);
}

int enetServerPort(const ServerTransport& t) {
    auto* s = dynamic_cast<const EnetServer*>(&t);
    return s ? s->port() : 0;
}

}  // namespace engine::room
