// The matchmaking controller in whole flows: the handshake from both seats, the held dispatch into
// the battle scene, the relax sequence, the bot timer and the failed joins.
#include "MatchFlowFixture.h"

using engine::Value;
using engine::room::RpcTarget;

namespace {
engine::ValueArray profile(const std::string& name, int cups, int games) {
    return OnlinePlayerData{name, 3, cups, games, 1, cups, 9, 2, "", games % 2}.toArgs();
}
}  // namespace

// First in: the creator answers the joiner's profile with its own and starts 1 s after the
// joiner's start signal, as master.
TEST_F(MatchFlow, CreatorAnswersTheJoinerAndStartsOneSecondAfterTheSignal) {
    GloalConstants::MY_CUPS = 400;
    GloalConstants::MY_TOTAL_GAMES = 7;
    makeLauncher()->ConnectToPhotonNew();
    ASSERT_TRUE(framesUntil([&] { return game->inRoom(); }));
    std::string room = game->currentRoom()->name;
    Peer& joiner = addPeer("joiner");
    joiner.client->joinRoom(room);
    pumpNetwork(0.2);
    peerCall(joiner, "sendPlayerData", RpcTarget::Others, profile("Ann", 410, 3));
    ASSERT_TRUE(framesUntil([&] { return !joiner.launcher.calls.empty(); }));
    EXPECT_EQ(joiner.launcher.calls[0], "receivedPlayerData");
    EXPECT_EQ(joiner.launcher.received.cups, 400);
    EXPECT_EQ(joiner.launcher.received.bgIndex, 1) << "7 games played: background 1";
    EXPECT_FALSE(PhotonLauncher::nowGameConnected) << "the creator never sets it";
    peerCall(joiner, "OnGameStart", RpcTarget::All, {Value("Hello there!")});
    ASSERT_TRUE(framesUntil([&] { return stepTime("got OnGameStart") >= 0; }));
    double signal = stepTime("got OnGameStart");
    ASSERT_TRUE(framesUntil([&] { return !loads.empty(); }));
    EXPECT_EQ(loads, std::vector<int>{2});
    EXPECT_NEAR(now() - signal, 1.0, 0.05);
    EXPECT_TRUE(GloalConstants::isMasterClient);
    EXPECT_TRUE(GloalConstants::isOpponentConnected);
}

// Second in: the joiner closes and hides the room, sends first, and gives the start signal to both.
// The battle scene takes a second to load, and the master's battle start sent meanwhile still
// reaches it once its views are there.
TEST_F(MatchFlow, JoinerClosesTheRoomSignalsBothAndGetsTheBattleStartAfterASlowLoad) {
    GloalConstants::MY_CUPS = 400;
    Peer& creator = enterCreatorsRoom();
    ASSERT_FALSE(creator.launcher.calls.empty());
    EXPECT_TRUE(launcherIn("their-room"));
    EXPECT_EQ(creator.launcher.calls[0], "sendPlayerData");
    EXPECT_FALSE(game->currentRoom()->open);
    EXPECT_FALSE(game->currentRoom()->visible);
    peerCall(creator, "receivedPlayerData", RpcTarget::Others, profile("Bob", 420, 8));
    ASSERT_TRUE(framesUntil([&] { return creator.launcher.calls.size() >= 2; }));
    EXPECT_EQ(creator.launcher.calls[1], "OnGameStart");

    BattleStartCount battle;
    onLoad = [&](int index) {
        if (index != 2) return;
        // The master is quicker: its battle start goes out while this client is still loading.
        creator.client->registerSceneView(2)->rpc("StartGameProcess", RpcTarget::Others);
        pumpNetwork(1.0);
        EXPECT_TRUE(game->dispatchPaused());
        game->registerSceneView(2)->addRpcTable(&battle.table);
    };
    ASSERT_TRUE(framesUntil([&] { return !loads.empty(); }));
    EXPECT_FALSE(GloalConstants::isMasterClient);
    frames(2);
    EXPECT_FALSE(game->dispatchPaused());
    EXPECT_EQ(battle.started, 1);
}

// The master may be in its battle before this client has left matchmaking (its second of waiting
// ran sooner, or this device is slow): its battle start and its side, sent then, wait for this
// client's battle scene instead of falling on the matchmaking scene. A start signal followed by
// no battle (the player left matchmaking) lets the held messages go.
TEST_F(MatchFlow, WhatTheMasterSendsFromItsBattleBeforeThisClientLeavesMatchmakingWaitsForTheBattleScene) {
    GloalConstants::MY_CUPS = 400;
    Peer& creator = enterCreatorsRoom();
    // What the room creates on this client is built the way the game builds it: an object of its own.
    game->setSpawner(
        [](engine::room::View& v) {
            auto* go = engine::GameObject::create(v.templateName());
            go->addComponent<engine::room::NetworkView>()->bind(&v);
            return true;
        },
        [](engine::room::View& v) {
            if (v.gameObject) engine::destroy(v.gameObject);
        });
    BattleStartCount battle;
    onLoad = [&](int index) {
        if (index == 2) game->registerSceneView(2)->addRpcTable(&battle.table);
    };

    peerCall(creator, "receivedPlayerData", RpcTarget::Others, profile("Bob", 420, 8));
    ASSERT_TRUE(framesUntil([&] { return creator.launcher.calls.size() >= 2; }));
    ASSERT_TRUE(framesUntil([&] { return stepTime("got OnGameStart") >= 0; }));
    // The master's battle is up at once: its start call and its hero go out.
    creator.client->registerSceneView(2)->rpc("StartGameProcess", RpcTarget::Others);
    creator.client->instantiate("Hero", {-5, 0, 0}, {});
    frames(10);
    EXPECT_TRUE(loads.empty()) << "still in matchmaking";
    EXPECT_TRUE(game->dispatchPaused());
    ASSERT_TRUE(framesUntil([&] { return !loads.empty(); }));
    frames(2);
    EXPECT_FALSE(game->dispatchPaused());
    EXPECT_EQ(battle.started, 1) << "the battle start reached the battle scene";
    auto* hero = engine::GameObject::find("Hero");
    ASSERT_NE(hero, nullptr) << "the master's hero was built in the battle scene";
    EXPECT_FALSE(hero->isDestroying());

    // Another signal, and the player leaves matchmaking before the battle.
    loads.clear();
    MatchSummary::Reset();
    makeLauncher();
    peerCall(creator, "OnGameStart", RpcTarget::Others, {Value("Hello there!")});
    ASSERT_TRUE(framesUntil([&] { return stepTime("got OnGameStart") >= 0; }));
    EXPECT_TRUE(game->dispatchPaused());
    engine::SceneManager::loadScene(1);
    frames(2);
    EXPECT_FALSE(game->dispatchPaused()) << "no battle comes to take the hold over";
    frames(75);
    EXPECT_EQ(loads, std::vector<int>{1});
}

// Other rooms existed but none near: after 3 s the creator leaves its room and takes the first
// open room whatever its trophies.
TEST_F(MatchFlow, RelaxSequenceTakesAnyRoomAfterTheWait) {
    GloalConstants::MY_CUPS = 100;
    Peer& far = addPeer("far");
    peerEnters(far, "far-room", 0, 5000);
    makeLauncher()->ConnectToPhotonNew();
    ASSERT_TRUE(framesUntil([&] { return game->inRoom(); }));
    EXPECT_FALSE(launcherIn("far-room"));
    double entered = now();
    ASSERT_TRUE(framesUntil([&] { return launcherIn("far-room"); }, 6));
    EXPECT_NEAR(now() - entered, 3.0, 0.3);
    EXPECT_TRUE(framesUntil([&] { return !far.launcher.calls.empty(); }));
}

// A bot timer of an earlier room still runs after the relax sequence moved the player on: the
// first one to expire while the player is alone starts the bot match.
TEST_F(MatchFlow, BotTimerOfTheFirstRoomStillFiresAfterTheMove) {
    GloalConstants::MY_CUPS = 100;
    GloalConstants::OPPONENT_BOAT_TIME_MIN = GloalConstants::OPPONENT_BOAT_TIME_MAX = 34;  // 6 s in a room
    MenuSearchingTarvoent::randomBaotTime = 34;
    Peer& far = addPeer("far");
    peerEnters(far, "far-room", 0, 5000);
    makeLauncher()->ConnectToPhotonNew();
    ASSERT_TRUE(framesUntil([&] { return game->inRoom(); }));
    double entered = now();
    std::string first = game->currentRoom()->name;
    far.client->setRoomOpen(false);  // gone from the lobby before the relax sequence looks again
    ASSERT_TRUE(framesUntil([&] { return game->inRoom() && game->currentRoom()->name != first; }, 6));
    ASSERT_TRUE(framesUntil([&] { return GloalConstants::isOpponentBoatMode; }, 8));
    EXPECT_NEAR(now() - entered, 6.0, 0.1);
    EXPECT_EQ(stepCount("relax"), 1);
}

// Alone past the bot time: the room is closed, the client leaves the service without going home,
// and the loading scene starts the bot battle 2 s later. Friend rooms have no bot.
TEST_F(MatchFlow, BotFallbackOnlyOutsideFriendRooms) {
    GloalConstants::OPPONENT_BOAT_TIME_MIN = GloalConstants::OPPONENT_BOAT_TIME_MAX = 39;
    MenuSearchingTarvoent::randomBaotTime = 39;
    makeLauncher()->ConnectToPhotonNew();
    ASSERT_TRUE(framesUntil([&] { return game->inRoom(); }));
    double entered = now();
    ASSERT_TRUE(framesUntil([&] { return GloalConstants::isOpponentBoatMode; }, 3));
    EXPECT_NEAR(now() - entered, 1.0, 0.05);
    EXPECT_TRUE(LoadingScene::IS_OFFLINE_MODE);
    EXPECT_TRUE(PhotonSuperclass::isOffline);
    ASSERT_TRUE(framesUntil([&] { return !loads.empty(); }, 3));
    EXPECT_EQ(loads, std::vector<int>{3}) << "the disconnect must not go home";
    EXPECT_NEAR(now() - entered, 3.0, 0.05);
}

TEST_F(MatchFlow, FriendRoomWaitsWithoutBot) {
    GloalConstants::OPPONENT_BOAT_TIME_MIN = GloalConstants::OPPONENT_BOAT_TIME_MAX = 39;
    MenuSearchingTarvoent::randomBaotTime = 39;
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    MenuPlayWithFriend::IS_CREATE_ROOM = true;
    GloalConstants::MY_PLAY_WITH_FRIEND_ROOM_CODE = 123456;
    makeLauncher()->ConnectToPhotonNew();
    ASSERT_TRUE(framesUntil([&] { return game->inRoom(); }));
    EXPECT_TRUE(launcherIn("123456"));
    EXPECT_EQ(game->currentRoom()->customProperties.at("friend"), Value(int32_t(1)));
    seconds(3);
    EXPECT_TRUE(launcherIn("123456"));
    EXPECT_FALSE(GloalConstants::isOpponentBoatMode);
    EXPECT_TRUE(loads.empty());
}

// The code's room is closed (its match runs): a joiner's search ends; the creator tries again a
// second apart, ten times, then shows the popup.
TEST_F(MatchFlow, RefusedFriendJoinsEndTheJoinerAndBackOffTheCreator) {
    Peer& holder = addPeer("holder");
    peerEnters(holder, "777777", 1, 0);
    holder.client->setRoomOpen(false);
    pumpNetwork(0.1);
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    MenuPlayWithFriend::STR_JOIN_ROOM_CODE = "777777";
    makeLauncher()->ConnectToPhotonNew();
    ASSERT_TRUE(framesUntil([&] { return !loads.empty(); }));
    EXPECT_EQ(stepCount("joinFailed 32764"), 1);
    EXPECT_EQ(loads, std::vector<int>{1});
}

TEST_F(MatchFlow, RefusedFriendCreatorBacksOffThenShowsThePopup) {
    Peer& holder = addPeer("holder");
    peerEnters(holder, "777777", 1, 0);
    holder.client->setRoomOpen(false);
    pumpNetwork(0.1);
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    MenuPlayWithFriend::IS_CREATE_ROOM = true;
    GloalConstants::MY_PLAY_WITH_FRIEND_ROOM_CODE = 777777;
    makeLauncher();
    auto* screen = makeScreen();
    ASSERT_TRUE(framesUntil([&] { return screen->menuRoomFull->activeSelf(); }, 15));
    EXPECT_EQ(stepCount("joinFailed 32764"), PhotonLauncher::FriendRetryLimit + 1);
    std::vector<double> at;
    for (auto& e : MatchSummary::Get()["steps"])
        if (e["step"] == "joinFailed 32764") at.push_back(e["t"]);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], PhotonLauncher::FriendRetryDelay - 0.01) << "retry " << i;
    EXPECT_TRUE(loads.empty());
}

// Full (32765) only happens against an open room that already has two members.
TEST_F(MatchFlow, FullFriendRoomShowsThePopup) {
    Peer& a = addPeer("a");
    Peer& b = addPeer("b");
    peerEnters(a, "555555", 1, 0);
    peerEnters(b, "555555", 1, 0);
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    MenuPlayWithFriend::STR_JOIN_ROOM_CODE = "555555";
    makeLauncher();
    auto* screen = makeScreen();
    ASSERT_TRUE(framesUntil([&] { return screen->menuRoomFull->activeSelf(); }));
    EXPECT_EQ(stepCount("joinFailed 32765"), 1);
    EXPECT_TRUE(loads.empty());
}

// In random mode a failed join takes another listed room, or makes one.
TEST_F(MatchFlow, RandomJoinFailureRescansOrCreates) {
    GloalConstants::MY_CUPS = 100;
    makeLauncher()->ConnectToPhotonNew();
    ASSERT_TRUE(framesUntil([&] { return game->inRoom(); }));
    std::string own = game->currentRoom()->name;
    launcher->LeaveRoomNew();
    ASSERT_TRUE(framesUntil([&] { return game->inLobby(); }));
    Peer& other = addPeer("other");
    peerEnters(other, "far-one", 0, 9000);
    launcher->roomInfoList = {};
    launcher->onJoinRoomFailed(engine::room::ErrorCode::RoomNotFound, "gone");
    ASSERT_TRUE(framesUntil([&] { return game->inRoom(); }));
    EXPECT_EQ(game->currentRoom()->name.size(), 44u) << "nothing listed: a new room";
    EXPECT_NE(game->currentRoom()->name, own);
}
