#pragma once
// The ENet transports. Only this file's .cpp includes ENet.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/room/wire/Transport.h"

namespace engine::room {

std::unique_ptr<ClientTransport> makeEnetClient();

// The server's peer limit at most (what one ENet host addresses, less the slot that turns a
// connection past the limit away).
constexpr size_t MaxServerPeers = 4094;
// What this machine's memory holds at the worst a peer may queue, within MaxServerPeers.
size_t defaultPeerLimit();

// Binds host:port (port 0 picks a free one); nullptr and a log line when it cannot. A connection
// past maxPeers (0: defaultPeerLimit()) is let go at once, with a log line.
std::unique_ptr<ServerTransport> makeEnetServer(const std::string& bindHost, int port, size_t maxPeers = 0);
// The port an ENet server transport actually listens on.
int enetServerPort(const ServerTransport& t);

}  // namespace engine::room
