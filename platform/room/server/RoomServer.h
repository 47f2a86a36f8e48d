#pragma once
// The room server: lobby, rooms keyed by name, membership with inactive seats and rejoin tokens,
// the instantiation cache and the relay of calls, properties and streams. Single-threaded: call
// service() from one loop; every operation it runs is atomic with respect to the others.
// A message costs the same however many rooms and peers there are: rooms and peers are found by
// hash, time-outs wait in deadline order, and only peers that spoke are checked. When the server
// falls behind, an unreliable state update that a newer one of its view replaces within one
// service() is dropped; nothing else is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/room/wire/Transport.h"

namespace engine::room {

struct ServerConfig {
    double timeBase = 1000;           // server time at start, seconds
    int messagesPerSecond = 500;      // per peer; the excess is dropped
    int maxObjectsPerActor = 512;     // live networked objects one actor may own
    int abuseLimit = 32;              // rejected messages before the peer is disconnected
    int maxActor = 2000000;           // joins one room may see: view ids are actor x 1000 + n in 32 bits
    int defaultTimeoutMs = 10000;
    std::function<void(const std::string&)> log;  // one line per room event; engine log when empty
    std::function<double()> clock;                // seconds since start; the steady clock when empty
};

class RoomServer {
public:
    explicit RoomServer(ServerTransport& transport, ServerConfig cfg = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Waits up to waitMs for traffic, then handles everything that arrived.
    void service(int waitMs = 0);
    // Monotonic seconds since start plus the base.
    double serverTime() const;

    size_t roomCount() const;
    size_t peerCount() const;
    bool hasRoom(const std::string& appVersion, const std::string& name) const;
    uint64_t messagesHandled() const;
    // Unreliable state updates that a newer one of the same view replaced before they went out.
    uint64_t updatesSuperseded() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::room
