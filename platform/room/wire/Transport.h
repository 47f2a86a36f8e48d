#pragma once
// What the room layer needs of a datagram transport: channel 0 reliable and ordered, channel 1
// unreliable and sequenced. ENet serves real play; the in-memory one serves deterministic tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::room {

using PeerId = uint32_t;

enum Channel : uint8_t { ChannelReliable = 0, ChannelUnreliable = 1 };

struct TransportEvent {
    enum class Type { Connected, Disconnected, Received } type = Type::Received;
    PeerId peer = 0;
    uint8_t channel = 0;
    std::vector<uint8_t> data;
};

// Test and developer knob: drop a share of incoming datagrams and hold the rest back.
struct Impairment {
    double lossPercent = 0;
    double delayMs = 0;
    uint32_t seed = 1;
};

class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    // Starts connecting; a Connected or Disconnected event follows from poll().
    virtual bool connect(const std::string& host, int port) = 0;
    virtual void send(uint8_t channel, const std::vector<uint8_t>& data) = 0;
    // Non-blocking: appends what arrived since the last call.
    virtual void poll(std::vector<TransportEvent>& out) = 0;
    // Tells the server at once and closes.
    virtual void disconnect() = 0;
    // Drops the connection without a word to the server (a lost network).
    virtual void reset() = 0;
    virtual void setTimeoutMs(int ms) = 0;
    virtual double roundTripMs() const = 0;
    // Pushes queued packets out now rather than at the next poll.
    virtual void flush() {}
    virtual void setImpairment(const Impairment&) {}
    // A socket that is readable when poll() has something to read; -1 when there is none.
    virtual int waitHandle() const { return -1; }
};

class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    virtual void poll(std::vector<TransportEvent>& out, int waitMs) = 0;
    virtual void send(PeerId peer, uint8_t channel, const std::vector<uint8_t>& data) = 0;
    virtual void disconnect(PeerId peer) = 0;
    virtual void setPeerTimeoutMs(PeerId peer, int ms) = 0;
    // Pushes queued packets out now (ENet otherwise sends on the next poll).
    virtual void flush() {}
    virtual void setImpairment(const Impairment&) {}
    // Unreliable state updates this transport let go because a newer one of the same view from
    // the same peer arrived before the server read the older.
    virtual uint64_t updatesSuperseded() const { return 0; }
};

}  // namespace engine::room
