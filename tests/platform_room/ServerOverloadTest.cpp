// A server that falls behind: 999 busy rooms stream faster than it is served, one quiet room plays
// its match beside them. Only state updates that a newer one of the same view replaced may be
// dropped; calls, instantiation, destruction, ownership and properties all arrive, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/room/server/RoomServer.h"
#include "WirePeer.h"

namespace {

using namespace roomtest;

TEST(RoomServerOverload, DropsOnlySupersededUpdatesWhileFallingBehind) {
    engine::log::setStderr(false);
    constexpr int BusyRooms = 999;
    MemoryNetwork mem;
    auto serverNet = mem.makeServer(1);
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    cfg.clock = [&mem] { return mem.nowMs() / 1000.0; };
    RoomServer server(*serverNet, cfg);

    std::vector<std::unique_ptr<WirePeer>> busy;
    for (int i = 0; i < 2 * BusyRooms; ++i)
        busy.push_back(std::make_unique<WirePeer>(mem, "busy-" + std::to_string(i), "busy-" + std::to_string(i / 2)));
    WirePeer a(mem, "quiet-a", "quiet"), b(mem, "quiet-b", "quiet");
    // Busy clients only record, so they read every few steps.
    auto pollAll = [&](int t) {
        if (t % 5 == 0)
            for (auto& p : busy) p->poll();
        a.poll();
        b.poll();
    };
    for (int i = 0; i < 20; ++i) {
        server.service(0);
        pollAll(0);
        mem.advance(1);
    }
    ASSERT_EQ(server.roomCount(), size_t(BusyRooms + 1));
    for (auto& p : busy) ASSERT_GT(p->actor, 0) << p->fault;
    ASSERT_EQ(a.actor, 1);
    ASSERT_EQ(b.actor, 2);

    // Busy clients stream every 3 ms and call every 20 ms, within their message rate; the server is
    // served only every 10 ms, so each of its passes finds several updates of every view.
    const int quietObjects = 10, quietCalls = 30;
    for (int t = 0; t < 120; ++t) {
        if (t % 3 == 0)
            for (auto& p : busy) p->stream();
        if (t % 20 == 0)
            for (auto& p : busy) p->call();
        if (t % 4 == 0 && a.calls < quietCalls) a.call();
        if (t % 10 == 0 && t / 10 < quietObjects)
            a.send(Message(MsgType::Instantiate).set("view", int32_t(a.streamView() + 1 + t / 10)).set("tpl", "Unit"));
        if (t % 12 == 5) a.send(Message(MsgType::SetProps).set("props", ValueMap{{"round", Value(int64_t(t / 12))}}));
        if (t == 100) a.send(Message(MsgType::Ownership).set("view", int32_t(a.streamView() + 1)).set("take", false).set("actor", int32_t(2)));
        if (t == 105) a.send(Message(MsgType::Destroy).set("view", int32_t(a.streamView() + 2)));
        if (t % 3 == 1) a.stream();
        if (t % 10 == 0) server.service(0);
        pollAll(t);
        mem.advance(1);
    }
    for (int i = 0; i < 30; ++i) {
        server.service(0);
        pollAll(0);
        mem.advance(1);
    }

    // The quiet room got every reliable message, in order.
    EXPECT_EQ(b.fault, "");
    std::vector<int64_t> calls;
    for (int i = 1; i <= quietCalls; ++i) calls.push_back(i);
    EXPECT_EQ(b.callArgs, calls);
    std::vector<int> views{a.streamView()};
    for (int i = 0; i < quietObjects; ++i) views.push_back(a.streamView() + 1 + i);
    EXPECT_EQ(b.instantiated, views);
    EXPECT_EQ(b.props, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(b.owners, (std::vector<std::pair<int, int>>{{a.streamView() + 1, 2}}));
    EXPECT_EQ(a.owners, b.owners);
    EXPECT_EQ(b.destroyed, std::vector<int>{a.streamView() + 2});

    // Busy rooms: every call arrives in order; stream updates only thin out, newest last.
    uint64_t dropped = 0;
    for (size_t i = 0; i < busy.size(); ++i) {
        WirePeer& me = *busy[i];
        WirePeer& other = *busy[i ^ 1];
        ASSERT_EQ(me.fault, "") << "client " << i;
        ASSERT_EQ(me.callArgs.size(), size_t(other.calls)) << "client " << i;
        for (size_t k = 0; k < me.callArgs.size(); ++k) ASSERT_EQ(me.callArgs[k], int64_t(k + 1)) << "client " << i;
        ASSERT_FALSE(me.seqs.empty()) << "client " << i;
        ASSERT_TRUE(std::is_sorted(me.seqs.begin(), me.seqs.end())) << "client " << i;
        ASSERT_TRUE(std::adjacent_find(me.seqs.begin(), me.seqs.end()) == me.seqs.end()) << "client " << i;
        ASSERT_EQ(me.seqs.back(), other.seq) << "client " << i << ": the newest update must arrive";
        dropped += static_cast<uint64_t>(other.seq) - me.seqs.size();
    }
    // The quiet room's own stream thins out the same way.
    ASSERT_FALSE(b.seqs.empty());
    EXPECT_EQ(b.seqs.back(), a.seq);
    dropped += static_cast<uint64_t>(a.seq) - b.seqs.size();
    // Every missing update is one the server replaced with a newer one, and there were such.
    EXPECT_EQ(dropped, server.updatesSuperseded());
    EXPECT_GT(dropped, uint64_t(BusyRooms));
}

// A destroy or a new owner does not overtake the last update held for that view.
TEST(RoomServerOverload, HeldUpdateGoesOutBeforeItsViewChanges) {
    engine::log::setStderr(false);
    MemoryNetwork mem;
    auto serverNet = mem.makeServer(1);
    ServerConfig cfg;
    cfg.log = [](const std::string&) {};
    cfg.clock = [&mem] { return mem.nowMs() / 1000.0; };
    RoomServer server(*serverNet, cfg);
    WirePeer a(mem, "a", "r"), b(mem, "b", "r");
    for (int i = 0; i < 10; ++i) {
        server.service(0);
        a.poll();
        b.poll();
        mem.advance(1);
    }
    ASSERT_EQ(b.instantiated, std::vector<int>{a.streamView()});
    a.stream();
    a.stream();
    a.send(Message(MsgType::Ownership).set("view", int32_t(a.streamView())).set("take", false).set("actor", int32_t(2)));
    a.stream();  // from the old owner after the transfer: not relayed
    server.service(0);
    b.poll();
    EXPECT_EQ(b.seqs, std::vector<int64_t>{2});
    EXPECT_EQ(b.owners.size(), 1u);
    auto at = [&](MsgType t) { return std::find(b.kinds.begin(), b.kinds.end(), t) - b.kinds.begin(); };
    EXPECT_LT(at(MsgType::Serialize), at(MsgType::Ownership));
    EXPECT_EQ(server.updatesSuperseded(), 1u);
}

}  // namespace
