// The whole scenario in one process: a RoomServer and two RoomClients over real ENet on loopback.
#include "EnetScenario.h"

using namespace roomtest;

namespace {
struct InProcessServer {
    std::unique_ptr<ServerTransport> net = makeEnetServer("127.0.0.1", 0);
    std::unique_ptr<RoomServer> server;
    InProcessServer(const Impairment& imp = {}) {
        engine::log::setStderr(false);
        if (!net) return;
        net->setImpairment(imp);
        ServerConfig cfg;
        cfg.log = [](const std::string&) {};
        server = std::make_unique<RoomServer>(*net, cfg);
    }
    int port() const { return enetServerPort(*net); }
};
}  // namespace

TEST(RoomEnet, IntegrationScenarioOnLoopback) {
    InProcessServer s;
    ASSERT_TRUE(s.server);
    EnetPair pair;
    pair.tick = [&] { s.server->service(0); };
    pair.run(s.port());
}

TEST(RoomEnet, ScenarioSurvivesTenPercentLossAndDelayEachWay) {
    Impairment imp{10, 100, 7};
    InProcessServer s(imp);
    ASSERT_TRUE(s.server);
    EnetPair pair;
    pair.impair = imp;
    // Loss detection waits for the time-out plus retransmissions in flight.
    pair.lossWindowS = 4;
    pair.tick = [&] { s.server->service(0); };
    pair.run(s.port());
    EXPECT_GT(pair.b.roundTripTimeMs(), 150);
}
