// Seats and rooms expire on the server's clock: an inactive seat after the room's player
// time-to-live, a room with nobody active after its empty time-to-live, and not a step before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/room/server/RoomServer.h"
#include "WirePeer.h"

namespace {

using namespace roomtest;

struct ExpiryCase {
    const char* name;
    int playerTtlMs, emptyTtlMs;
    bool bothLeave;
    double seatGoneS;  // when the first seat has expired; < 0: never
    double roomGoneS;  // when the room is gone; < 0: never
};

class ServerExpiry : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(ServerExpiry, SeatsAndRoomsGoWhenDue) {
    const ExpiryCase& c = GetParam();
    engine::log::setStderr(false);
    MemoryNetwork mem;
    auto serverNet = mem.makeServer(1);
    std::vector<std::string> log;
    ServerConfig cfg;
    cfg.log = [&](const std::string& l) { log.push_back(l); };
    cfg.clock = [&mem] { return mem.nowMs() / 1000.0; };
    RoomServer server(*serverNet, cfg);
    RoomOptions o;
    o.playerTtlMs = c.playerTtlMs;
    o.emptyRoomTtlMs = c.emptyTtlMs;
    WirePeer a(mem, "a", "r", &o), b(mem, "b", "r", &o);
    // A neighbour room that never expires, so the due one is not the only one there.
    WirePeer n(mem, "n", "other");
    auto run = [&](double untilS) {
        while (mem.nowMs() < untilS * 1000.0) {
            server.service(0);
            a.poll();
            b.poll();
            n.poll();
            mem.advance(10);
        }
    };
    run(0.1);
    ASSERT_EQ(a.actor, 1);
    ASSERT_EQ(b.actor, 2);
    double left = mem.nowMs() / 1000.0;
    a.net->disconnect();
    if (c.bothLeave) b.net->disconnect();
    auto seatGone = [&] {
        return std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("seat expired") != std::string::npos; });
    };
    auto check = [&](double at, const char* when) {
        run(left + at);
        double t = at;
        if (c.seatGoneS >= 0) EXPECT_EQ(seatGone(), t >= c.seatGoneS) << when << " " << t << " s";
        else EXPECT_FALSE(seatGone()) << when << " " << t << " s";
        bool roomThere = server.hasRoom("1", "r");
        if (c.roomGoneS >= 0) EXPECT_EQ(roomThere, t < c.roomGoneS) << when << " " << t << " s";
        else EXPECT_TRUE(roomThere) << when << " " << t << " s";
    };
    double last = std::max(c.seatGoneS, c.roomGoneS);
    for (double due : {c.seatGoneS, c.roomGoneS}) {
        if (due < 0) continue;
        check(due - 0.15, "before");
        check(due + 0.25, "after");
    }
    check(std::max(last, 0.0) + 5, "long after");
    EXPECT_TRUE(server.hasRoom("1", "other"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerExpiry,
    ::testing::Values(ExpiryCase{"SeatExpiresRoomStaysForItsActiveMember", 2000, 0, false, 2.0, -1},
                      ExpiryCase{"EmptyRoomOutlivesItsLastMemberByItsTimeToLive", 0, 3000, true, -1, 3.0},
                      ExpiryCase{"NoEmptyTimeToLiveEndsTheRoomWithItsLastActiveMember", 1000, 0, true, -1, 0.0},
                      ExpiryCase{"EmptyRoomWithInactiveSeatsWaitsItsTimeToLive", 3000, 1000, true, -1, 1.0}),
    [](const ::testing::TestParamInfo<ExpiryCase>& i) { return std::string(i.param.name); });

}  // namespace
