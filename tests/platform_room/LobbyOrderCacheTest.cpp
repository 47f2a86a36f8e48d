// Lobby list rules, ordering of the reliable stream, the instantiation cache and streams.
#include <map>

#include "RoomTestKit.h"

using namespace roomtest;

namespace {
// The list algorithm the matchmaking keeps: removal entries drop a room, others replace it.
struct KeptList : Recorder {
    // Keyed by name, so a room listed again overwrites its old entry, and a removal for a name not
    // held here changes nothing.
    std::map<std::string, RoomInfo> rooms;
    void onRoomListUpdate(const std::vector<RoomInfo>& l) override {
        // The recorder has to see the update too: the first test looks up the "list" and
        // "joinedLobby" events on this same object.
        Recorder::onRoomListUpdate(l);
        for (auto& r : l) {
            if (r.removedFromList()) rooms.erase(r.name);
            else rooms[r.name] = r;
        }
    }
};
}  // namespace

// Adds no set-up of its own, so each test adds its clients and their index follows the order of
// the add calls.
class RoomLobby : public MemoryRoomFixture {};

TEST_F(RoomLobby, FullListComesBeforeJoinedLobbyAndDeltasFollow) {
    add("a");
    add("b");
    RoomOptions o = twoPlayerRoom();
    // The kinds matter as much as the values: cup is 64-bit and must still be a Long when it comes
    // out of the lobby list. The key secret is left out of lobbyPropNames below, so it must stay
    // inside the room.
    o.customProps = {{"version", Value(int32_t(1))}, {"friend", Value(int32_t(0))}, {"cup", Value(int64_t(140))},
                     {"secret", Value("hidden")}};
    o.lobbyPropNames = {"version", "friend", "cup"};
    enter(0, "r1", o);

    KeptList kept;
    client(1).addListener(&kept);
    client(1).joinLobby();
    EXPECT_EQ(client(1).state(), ClientState::JoiningLobby);  // at once
    ASSERT_TRUE(pumpUntil([&] { return client(1).inLobby(); }));
    // An event that never came has a negative index, which would pass the less-than check on its
    // own, so the list is first required to be present.
    int list = kept.indexOf("list r1/1"), joined = kept.indexOf("joinedLobby");
    ASSERT_GE(list, 0);
    EXPECT_LT(list, joined);
    ASSERT_EQ(kept.rooms.count("r1"), 1u);
    EXPECT_EQ(kept.rooms["r1"].customProps.count("secret"), 0u);
    EXPECT_EQ(kept.rooms["r1"].customProps["cup"].kind(), Value::Kind::Long);

    // The steps build on each other and their order counts: each closing or hiding is undone by
    // the next step, and the last one leaves r1 without players. Client 2 exists only once the
    // first step has run, and the code after the loop relies on it.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool listed;
    } steps[] = {
        {"a second room appears", [&] { add("c"); enter(2, "r2"); }, true},
        {"r1 closes", [&] { client(0).setRoomOpen(false); }, false},
        {"r1 opens again", [&] { client(0).setRoomOpen(true); }, true},
        {"r1 hides", [&] { client(0).setRoomVisible(false); }, false},
        {"r1 shows again", [&] { client(0).setRoomVisible(true); }, true},
        {"r1 empties", [&] { client(0).leaveRoom(false); }, false},
    };
    // One listener lives through all the steps, so its map is the sum of the first list and each
    // delta since; a missed removal or return shows up as a wrong count for r1.
    for (auto& s : steps) {
        s.act();
        settle();
        EXPECT_EQ(kept.rooms.count("r1") == 1, s.listed) << s.what;
    }
    // The removals of r1 must not have touched its neighbour.
    EXPECT_EQ(kept.rooms.count("r2"), 1u);

    // A lobby-visible property change reaches the list; none reaches a client inside a room.
    client(2).setCustomProperties({{"cup", Value(int64_t(200))}});
    settle();
    client(0).joinOrCreateRoom("r3", twoPlayerRoom());
    settle();
    // Client 0 is in r3 by now, so only events past this mark were received inside a room. Closing
    // r2 is then a change that the lobby would hear about.
    size_t before = rec(0).events.size();
    client(2).setRoomOpen(false);
    settle();
    // rfind with position 0 can match only at the start of the text, so a result of 0 means the
    // event begins with "list".
    for (size_t i = before; i < rec(0).events.size(); ++i) EXPECT_NE(rec(0).events[i].rfind("list", 0), 0u);
}

// The watcher is in the lobby before the room exists, so the room and its count of 2 out of 2 can
// reach it only through later updates. Being full, unlike being closed, does not take a room off
// the list.
TEST_F(RoomLobby, AFullOpenRoomIsListedWithItsCount) {
    add("a");
    add("b");
    add("c");
    KeptList kept;
    client(2).addListener(&kept);
    client(2).joinLobby();
    settle();
    enter(0);
    enter(1);
    EXPECT_EQ(kept.rooms["r"].playerCount, 2);
    EXPECT_EQ(kept.rooms["r"].maxPlayers, 2);
}

// Every test starts with two clients in one room: client 0 is actor 1 and client 1 is actor 2.
// Calls that arrive at client 0 land in targetA, those at client 1 in targetB.
class RoomStream : public MemoryRoomFixture {
protected:
    CallTarget targetA, targetB;
    void SetUp() override {
        MemoryRoomFixture::SetUp();
        // Must come before the loop, which sets spawners on the clients added here.
        pairInRoom();
        // Both clients attach the call target to every view they build.
        for (int i = 0; i < 2; ++i) {
            // The lambda copies this pointer, so each client keeps its own target after the loop
            // variable is gone.
            CallTarget* t = i == 0 ? &targetA : &targetB;
            client(i).setSpawner([t](View& v) { v.addRpcTable(&t->table); return v.templateName() != "Unknown"; }, nullptr);
        }
    }
};

TEST_F(RoomStream, APropertyWrittenBeforeLeavingArrivesBeforePlayerLeft) {
    // Nothing is pumped between the write and the leave, so both are under way together and only
    // the stream's ordering keeps the property ahead of the departure.
    client(1).setCustomProperties({{"WIN_LOOSE_OCCURED", Value(true)}});
    client(1).leaveRoom(false);
    settle();
    int props = rec(0).indexOf("props WIN_LOOSE_OCCURED=true"), left = rec(0).indexOf("left 2");
    ASSERT_GE(props, 0);
    EXPECT_LT(props, left);
    EXPECT_TRUE(client(0).currentRoom()->customProperties.at("WIN_LOOSE_OCCURED").asBool());
}

TEST_F(RoomStream, CreationArrivesBeforeCallsAndAllLoopsBackEvenWhenAlone) {
    // The creation and both calls go out without a pump in between. Client 1 can run Ping only if
    // its copy of the view was built first. Others skips the sender, so targetA sees just the
    // Damage call.
    View* v = client(0).instantiate("Hero", {1, 2, 0}, {}, 0, {Value(1.5f)});
    v->rpc("Ping", RpcTarget::Others);
    v->rpc("Damage", RpcTarget::All, {Value(50.0f)});
    // The sender's own copy waits for the next service, like everyone else's.
    EXPECT_TRUE(targetA.calls.empty());
    settle();
    EXPECT_EQ(targetB.calls, (std::vector<std::string>{"Ping from 1", "Damage 50f"}));
    EXPECT_EQ(targetA.calls, (std::vector<std::string>{"Damage 50f"}));

    client(1).leaveRoom(false);
    settle();
    // Without this the earlier "Damage 50f" would still be in the list compared below.
    targetA.calls.clear();
    v->rpc("Damage", RpcTarget::All, {Value(10.0f)});
    settle();
    EXPECT_EQ(targetA.calls, (std::vector<std::string>{"Damage 10f"}));
}

TEST_F(RoomStream, RemoteCallsAreCheckedAgainstTheDeclaredTypes) {
    View* v = client(0).instantiate("Hero", {}, {});
    settle();
    v->rpc("Damage", RpcTarget::Others, {Value(5.0)});                          // double widens to float
    v->rpc("Damage", RpcTarget::Others, {Value(true)});                         // bool is not a number
    v->rpc("Damage", RpcTarget::Others, {});                                    // count
    v->rpc("Nope", RpcTarget::Others, {});                                      // not exposed
    v->rpc("Spawn", RpcTarget::Others, {Value(int64_t(3)), Value(int32_t(140)), Value(1.5f)});  // all widen
    v->rpc("Spawn", RpcTarget::Others, {Value("3"), Value(int32_t(140)), Value(1.5f)});         // string is not a number
    settle();
    // Two of the six calls get through. Spawn comes after three refused calls, so a refusal drops
    // that call alone and the ones behind it still run.
    EXPECT_EQ(targetB.calls, (std::vector<std::string>{"Damage 5f", "Spawn 3 140 1.5d"}));
}

TEST_F(RoomStream, CacheReplaysInOrderWithCurrentOwnersAndTheCounterGoesOn) {
    // The last argument allows ownership to be taken over; the next test passes false and sees the
    // request refused.
    View* a = client(0).instantiate("Hero", {1, 0, 0}, {}, 0, {Value(1.5f), Value(2.5), Value(), Value(true)}, true);
    View* b = client(0).instantiate("Tower", {2, 0, 0}, {});
    View* gone = client(0).instantiate("Arrow", {}, {});
    // The ids are copied now because the views themselves go away with the destroy and the
    // disconnect below.
    int aId = a->id(), bId = b->id(), goneId = gone->id();
    settle();
    client(0).destroy(gone);
    client(1).view(aId)->requestOwnership();
    EXPECT_TRUE(client(1).view(aId)->isMine());  // at once
    settle();
    EXPECT_EQ(client(0).view(aId)->ownerActor(), 2);

    client(0).disconnect();
    settle();
    EXPECT_EQ(client(0).views().size(), 0u);  // cleaned up locally, nothing sent
    // The owner's departure leaves its objects standing for the others, since its seat is kept for
    // a rejoin.
    EXPECT_NE(client(1).view(bId), nullptr);
    std::vector<int> replay;
    // Replaces the fixture's spawner to note the order in which views are rebuilt during the
    // rejoin.
    client(0).setSpawner([&](View& v) { replay.push_back(v.id()); return true; }, nullptr);
    ASSERT_TRUE(client(0).reconnectAndRejoin());
    ASSERT_TRUE(pumpUntil([&] { return client(0).inRoom(); }));
    settle();
    // Creation order, without the destroyed arrow.
    EXPECT_EQ(replay, (std::vector<int>{aId, bId}));
    View* back = client(0).view(aId);
    ASSERT_NE(back, nullptr);
    // Actor 1 created this view, but the replay must carry the owner at the time of the rejoin,
    // which is actor 2.
    EXPECT_EQ(back->ownerActor(), 2);
    EXPECT_EQ(back->templateName(), "Hero");
    EXPECT_EQ(back->instantiationData()[0].kind(), Value::Kind::Float);
    EXPECT_EQ(back->instantiationData()[1].kind(), Value::Kind::Double);
    EXPECT_TRUE(back->instantiationData()[2].isNull());
    View* next = client(0).instantiate("Arrow", {}, {});
    EXPECT_GT(next->id(), goneId);  // the counter went on, past every id used before
    EXPECT_NE(next->id(), aId);
    EXPECT_NE(next->id(), bId);
}

TEST_F(RoomStream, DestroyAndOwnershipRules) {
    View* mine = client(1).instantiate("Unit", {}, {});
    View* locked = client(1).instantiate("Unit", {}, {}, 0, {}, false);
    int mineId = mine->id(), lockedId = locked->id();
    settle();
    // Not the owner, and the owner is here: refused locally, nothing changes anywhere.
    EXPECT_FALSE(client(0).destroy(client(0).view(mineId)));
    // This view was created with takeover switched off, so both sides must still name actor 2 as
    // owner after the request has had time to travel.
    client(0).view(lockedId)->requestOwnership();
    settle();
    EXPECT_NE(client(0).view(mineId), nullptr);
    EXPECT_EQ(client(0).view(lockedId)->ownerActor(), 2);
    EXPECT_EQ(client(1).view(lockedId)->ownerActor(), 2);

    // The owner went inactive: the master may now clean its objects up, and a rejoin does not bring them back.
    client(1).disconnect();
    settle();
    // The same destroy call was refused above; being master while the owner is inactive is what
    // makes it succeed now.
    ASSERT_TRUE(client(0).isMasterClient());
    EXPECT_TRUE(client(0).destroy(client(0).view(mineId)));
    settle();
    ASSERT_TRUE(client(1).reconnectAndRejoin());
    ASSERT_TRUE(pumpUntil([&] { return client(1).inRoom(); }));
    settle();
    EXPECT_EQ(client(1).view(mineId), nullptr);
    EXPECT_NE(client(1).view(lockedId), nullptr);
}

TEST_F(RoomStream, OnlyTheOwnerStreamsAndOldUpdatesAreDropped) {
    View* v = client(0).instantiate("Hero", {}, {});
    FloatStream out, in;
    v->syncMode = SyncMode::Unreliable;
    v->addObserved(&out);
    settle();
    View* copy = client(1).view(v->id());
    ASSERT_NE(copy, nullptr);
    copy->addObserved(&in);
    copy->syncMode = SyncMode::Unreliable;  // the copy is not the owner: it must not send
    for (int i = 1; i <= 5; ++i) {
        out.value = float(i);
        pump(100);
    }
    ASSERT_FALSE(in.received.empty());
    // Unreliable updates may be skipped or repeated, so the test asks only that no older value
    // follows a newer one: 1, 2, 2, 5 would pass and 1, 3, 2 would not.
    EXPECT_TRUE(std::is_sorted(in.received.begin(), in.received.end()));
    EXPECT_EQ(in.received.back(), 5.0f);
    // The copy has streaming switched on as well, so anything received here would mean that a
    // non-owner had sent.
    EXPECT_TRUE(out.received.empty());
}

TEST_F(RoomStream, OnChangeSendsTheLastValueOnceMoreReliably) {
    net.setImpairment({100, 0, 1});  // every unreliable packet is lost
    View* v = client(0).instantiate("Hero", {}, {});
    FloatStream out, in;
    v->syncMode = SyncMode::UnreliableOnChange;
    v->addObserved(&out);
    settle();
    // The copy exists despite the loss because creation travels reliably. Attaching only now keeps
    // whatever arrived during the settle out of the list.
    client(1).view(v->id())->addObserved(&in);
    out.value = 7;
    pump(500);
    // The value changes once and its unreliable sends are lost, so the single 7 can only have come
    // from the reliable repeat, and it must not be sent again while the value rests.
    EXPECT_EQ(in.received, (std::vector<float>{7.0f}));
}
