#pragma once
// An in-process network for tests: deterministic (a manual clock, a seeded loss draw), with an
// injectable delay and loss. Reliable packets are never lost; unreliable ones may be.
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/room/wire/Transport.h"

namespace engine::room {

class MemoryNetwork {
public:
    MemoryNetwork();
    ~MemoryNetwork();

    double nowMs() const;
    void advance(double ms);
    void setImpairment(const Impairment& i);

    std::unique_ptr<ServerTransport> makeServer(int port);
    std::unique_ptr<ClientTransport> makeClient();

    struct Hub;

private:
    std::shared_ptr<Hub> hub_;
};

}  // namespace engine::room
