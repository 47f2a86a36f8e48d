// The server's room logic over the in-memory network: join codes, seats, master, rejoin.
#include "RoomTestKit.h"

using namespace roomtest;

class ServerRooms : public MemoryRoomFixture {};

TEST_F(ServerRooms, JoinCodes) {
    add("a");
    add("b");
    add("c");
    // Clients 0 and 1 take both seats; client 2 stays outside and makes every refused attempt
    // below.
    client(0).createRoom("full", twoPlayerRoom());
    settle();
    client(1).joinRoom("full");
    settle();
    ASSERT_TRUE(client(1).inRoom());

    // Each attempt is refused and leaves the room as it was, so the cases do not depend on each
    // other. Join-or-create on an existing full room reports a join failure, not a create failure.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string expect;
    } cases[] = {
        {"join a missing room", [&] { client(2).joinRoom("nowhere"); }, "joinFailed 32758"},
        {"join a full room", [&] { client(2).joinRoom("full"); }, "joinFailed 32765"},
        {"create an existing room", [&] { client(2).createRoom("full", twoPlayerRoom()); }, "createFailed 32766"},
        {"join-or-create a full room", [&] { client(2).joinOrCreateRoom("full", twoPlayerRoom()); }, "joinFailed 32765"},
    };
    for (auto& c : cases) {
        // Two cases expect the same text, so an event left from the earlier one would let the
        // later one pass.
        rec(2).events.clear();
        c.act();
        settle();
        EXPECT_TRUE(rec(2).saw(c.expect)) << c.what;
        EXPECT_FALSE(client(2).inRoom()) << c.what;
        EXPECT_EQ(client(2).state(), ClientState::ConnectedToMaster) << c.what;
    }
}

TEST_F(ServerRooms, ClosedRoomAndAlreadyMemberCodes) {
    add("a");
    add("b");
    enter(0, "r");
    // One of the two seats is still free, so the refusal below comes from the closed flag and not
    // from a full room.
    client(0).setRoomOpen(false);
    settle();
    client(1).joinRoom("r");
    settle();
    EXPECT_TRUE(rec(1).saw("joinFailed 32764"));

    // The same user id from a second connection holds a seat already.
    add("a");
    client(2).joinRoom("r");
    settle();
    // The room is still closed, yet the answer is 32750 and not 32764: holding a seat already is
    // reported ahead of the closed flag.
    EXPECT_TRUE(rec(2).saw("joinFailed 32750"));
}

TEST_F(ServerRooms, InactiveMembersCountTowardsMaxPlayers) {
    add("a");
    add("b");
    add("c");
    enter(0);
    enter(1);
    // Passing true keeps the seat as inactive. One active and one inactive member make two of two,
    // so the third client finds the room full.
    client(1).leaveRoom(true);
    settle();
    EXPECT_TRUE(rec(0).saw("left 2 inactive"));
    client(2).joinRoom("r");
    settle();
    EXPECT_TRUE(rec(2).saw("joinFailed 32765"));
}

TEST_F(ServerRooms, EmptyRoomGoesWhenTheLastActiveMemberLeaves) {
    pairInRoom();
    // Client 0 keeps an inactive seat while client 1 is still active, which is enough for the room
    // to stay.
    client(0).leaveRoom(true);
    settle();
    EXPECT_TRUE(server->hasRoom("1", "r"));
    // Now nobody is active. The options set no empty-room time-to-live, so the room is expected to
    // be gone at once, inactive seat included.
    client(1).leaveRoom(false);
    settle();
    EXPECT_FALSE(server->hasRoom("1", "r"));
    // The inactive seat went with the room: a rejoin now finds nothing.
    client(0).disconnect();
    settle();
    // True means only that the attempt has started; the refusal arrives later as a callback.
    EXPECT_TRUE(client(0).reconnectAndRejoin());
    pumpUntil([&] { return rec(0).saw("joinFailed 32758"); });
    EXPECT_TRUE(rec(0).saw("joinFailed 32758"));
}

TEST_F(ServerRooms, MasterPassesToTheLowestActiveActorAndIsNotReturned) {
    pairInRoom();
    EXPECT_TRUE(client(0).isMasterClient());
    EXPECT_EQ(client(1).masterActor(), 1);
    client(0).disconnect();
    pumpUntil([&] { return client(1).isMasterClient(); });
    EXPECT_TRUE(client(1).isMasterClient());
    // The others must hear of the departure before they hear who the new master is.
    EXPECT_TRUE(rec(1).indexOf("left 1 inactive") < rec(1).indexOf("master 2"));

    ASSERT_TRUE(client(0).reconnectAndRejoin());
    ASSERT_TRUE(pumpUntil([&] { return client(0).inRoom(); }));
    settle();
    // The rejoin gives back the old actor number 1, not a new number 3.
    EXPECT_EQ(client(0).localActor(), 1);
    // Having the lowest number again does not bring the role back: actor 2 stays master until it
    // leaves in turn.
    EXPECT_FALSE(client(0).isMasterClient());
    EXPECT_TRUE(client(1).isMasterClient());
    EXPECT_TRUE(rec(1).saw("entered 1"));
}

TEST_F(ServerRooms, RejoinIgnoresTheClosedAndInvisibleFlags) {
    pairInRoom();
    client(1).setRoomOpen(false);
    client(1).setRoomVisible(false);
    client(0).disconnect();
    settle();
    ASSERT_TRUE(client(0).reconnectAndRejoin());
    ASSERT_TRUE(pumpUntil([&] { return client(0).inRoom(); }));
    EXPECT_EQ(client(0).localActor(), 1);
    // The returning client sees the room as closed, which shows that the flag was in force while
    // it was let in.
    EXPECT_FALSE(client(0).currentRoom()->open);
    EXPECT_TRUE(client(1).inRoom());
}

TEST_F(ServerRooms, RejoinWithoutAValidTokenIsRefused) {
    // A raw link speaks the protocol directly, so the token can be forged.
    pairInRoom();
    client(1).dropConnectionForTest();
    settle();
    auto raw = net.makeClient();
    raw->connect("", 1);
    auto sendRaw = [&](const Message& m) { raw->send(ChannelReliable, encodeMessage(m)); };
    // Gives the link time to come up before anything is sent on it.
    pump(5);
    // User and app version are those of the real seat holder, so the token is the one thing wrong
    // with the rejoin.
    sendRaw(Message(MsgType::Hello).set("proto", int32_t(ProtocolVersion)).set("app", "1").set("user", "b"));
    sendRaw(Message(MsgType::RejoinRoom).set("name", "r").set("token", "guess"));
    pump(20);
    std::vector<TransportEvent> evs;
    raw->poll(evs);
    // Becomes true only for a join result that says ok is false and carries the rejoin code; a
    // result without an ok field counts as accepted.
    bool refused = false;
    for (auto& e : evs)
        if (auto m = decodeMessage(e.data.data(), e.data.size()); m && m->type == MsgType::JoinResult)
            refused = !m->boolean("ok").value_or(true) && m->integer("code") == ErrorCode::RejoinRefused;
    EXPECT_TRUE(refused);
    for (auto& l : serverLog) EXPECT_EQ(l.find("guess"), std::string::npos) << "a token reached the log: " << l;
}

TEST_F(ServerRooms, AStaleConnectionIsReplacedByTheRejoin) {
    pairInRoom();
    // Client 1's link dies silently; the server still counts it active until its time-out.
    client(1).dropConnectionForTest();
    // Settling takes 20 ms, well short of the server's time-out, so client 0 has not been told of
    // any departure yet.
    settle();
    EXPECT_FALSE(rec(0).saw("left 2 inactive"));
    ASSERT_TRUE(client(1).reconnectAndRejoin());
    // The budget is 2000 steps instead of 5000, so the rejoin has to replace the old link rather
    // than wait for it to time out.
    ASSERT_TRUE(pumpUntil([&] { return client(1).inRoom(); }, 2000));
    EXPECT_EQ(client(1).localActor(), 2);
    EXPECT_TRUE(rec(0).saw("entered 2"));
    // The old link's late time-out changes nothing.
    pump(11000);
    EXPECT_TRUE(client(1).inRoom());
    // If the old link's time-out were still tied to the seat, it would mark actor 2 inactive here
    // although its new link is alive.
    EXPECT_FALSE(client(0).currentRoom()->players.at(2).inactive);
}

TEST_F(ServerRooms, HelloWithAnotherProtocolOrAppVersionIsTurnedAway) {
    add("a");
    ClientSettings s;
    s.port = 1;
    s.appVersion = "2";
    // Not connected by add(), which would use the default settings; the other app version has to
    // be in place first.
    add("b", false);
    client(1).connect(s, "b");
    pumpUntil([&] { return client(1).isConnectedAndReady(); });
    client(0).createRoom("r", twoPlayerRoom());
    settle();
    // Rooms of another app version are invisible and unreachable.
    client(1).joinRoom("r");
    settle();
    // The same code as for a room that does not exist, so the client learns nothing of rooms under
    // another version.
    EXPECT_TRUE(rec(1).saw("joinFailed 32758"));

    auto raw = net.makeClient();
    raw->connect("", 1);
    pump(3);
    raw->send(ChannelReliable, encodeMessage(Message(MsgType::Hello).set("proto", int32_t(99)).set("app", "1").set("user", "x")));
    pump(10);
    std::vector<TransportEvent> evs;
    raw->poll(evs);
    // Both are required: the peer is told of the rejection, and its link is then closed.
    bool rejected = false, closed = false;
    for (auto& e : evs) {
        if (e.type == TransportEvent::Type::Disconnected) closed = true;
        if (auto m = decodeMessage(e.data.data(), e.data.size()); m && m->type == MsgType::Rejected) rejected = true;
    }
    EXPECT_TRUE(rejected);
    EXPECT_TRUE(closed);
}
