#pragma once
// The ENet transports. Only this file's .cpp includes ENet.
#include <memory>
#include <string>

#include "platform/room/wire/Transport.h"

namespace engine::room {

std::unique_ptr<ClientTransport> makeEnetClient();

// Binds host:port (port 0 picks a free one); nullptr and a log line when it cannot.
std::unique_ptr<ServerTransport> makeEnetServer(const std::string& bindHost, int port, size_t maxPeers = 4000);
// The port an ENet server transport actually listens on.
int enetServerPort(const ServerTransport& t);

}  // namespace engine::room
