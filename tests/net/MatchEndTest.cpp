// The end of an online match between two room clients: the result and its end sequence, the result
// kept in the room, the presence check after a rejoin, the failed rejoin, the return of the
// opponent, and the rematch.
#include "combat/PlayerProperties.h"
#include "net/MatchSummary.h"
#include "net/ReconnectSync.h"
#include "tests/net/MatchEndFixture.h"

namespace {

using engine::Value;

TEST_F(MatchEnd, TheFlagNamesTheLoserAndABattleEndsOnce) {
    // game is master: a flag of true means the master lost.
    struct Case {
        // The rule behind the table: the hero wins exactly when master and flag differ. A client
        // that is not master and gets true learns that the master lost, so it has won.
        bool master, flag, heroWin;
    } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        // This flag is the latch that makes a result final. Left set from the case before, it
        // would turn the next announcement into one that changes nothing.
        GloalConstants::isWinLoseOccured = false;
        GloalConstants::isMasterClient = c.master;
        hub->WonLoseOccured(c.flag);
        EXPECT_EQ(GloalConstants::IsHeroWin, c.heroWin) << c.master << c.flag;
        EXPECT_TRUE(LoadingScene::IsGameOver);
        hub->WonLoseOccured(!c.flag);  // a second announcement changes nothing
        EXPECT_EQ(GloalConstants::IsHeroWin, c.heroWin);
    }
}

TEST_F(MatchEnd, EqualCrownsCountAsWonAndTheScreenShowsADrawAfterTheSequence) {
    EnemyMovement::HERO_STAR_COUNT = 1;
    EnemyMovement::ENEMY_STAR_COUNT = 1;
    hub->WonLoseOccured(true);  // this (master) client announced as the loser
    EXPECT_FALSE(GloalConstants::IsHeroWin);
    // At 0.6 s the crowns have been compared: 1 to 1 is not behind, so IsHeroWin turns from false
    // to true although the flag named this client as the loser.
    seconds(0.6);
    EXPECT_TRUE(GloalConstants::IsHeroWin);  // the crowns decide after 0.5 s
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // This makes 3.6 s in total, just past 0.5 + 2 + 1 = 3.5 s. Other tests here wait 3.6 s for
    // the same sum, so a longer sequence needs a change there as well.
    seconds(3.0);  // 2 s, then 1 s, and no interstitial
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(screen->isDraw);
    EXPECT_EQ(peerHub.count("SenderConfirmRematch"), 1);
    // The screen stored the result for the opponent, from the opponent's side.
    EXPECT_TRUE(peerSees().at("WIN_LOOSE_OCCURED").asBool());
    EXPECT_EQ(intProp(peerSees(), "HERO_STAR_COUNT"), 1);
}

TEST_F(MatchEnd, TheResultScreenWritesTheResultAsTheOpponentReadsIt) {
    EnemyMovement::HERO_STAR_COUNT = 3;
    EnemyMovement::ENEMY_STAR_COUNT = 1;
    // The fractions show that health is cut, not rounded: 412.9 is stored as 412 and 17.5 as 17.
    // The sides swap too, so this client's 3 crowns are stored as the enemy's.
    HeroMovement::SELF_HERO_HEALTH = 412.9f;
    HeroMovement::ENEMY_HERO_HEALTH = 17.5f;
    hub->WonLoseOccured(false);
    seconds(3.6);
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(screen->isWin);
    const auto& p = peerSees();
    EXPECT_EQ(intProp(p, "HERO_STAR_COUNT"), 1);
    EXPECT_EQ(intProp(p, "ENEMY_STAR_COUNT"), 3);
    EXPECT_EQ(intProp(p, "SELF_HERO_HEALTH"), 17);
    EXPECT_EQ(intProp(p, "ENEMY_HERO_HEALTH"), 412);
}

TEST_F(MatchEnd, AnAdThatNeverClosesHoldsTheResultAtMostThirtySeconds) {
    AdMobSdkManager manager;  // not in the scene: nothing of its own clears the flag
    AdMobSdkManager* ads = &manager;
    AdMobSdkManager::Instance = ads;
    ads->ISAdVisible = true;  // an ad that never reports its close
    hub->setWonLose(true);
    seconds(20);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    // 20 + 12 = 32 s, past the limit of thirty. The flag is then down although no ad reported its
    // close, so the wait itself clears it.
    seconds(12);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_FALSE(ads->ISAdVisible);
    // The manager lives on this test's stack, so the static pointer must not outlast it. The
    // checks above are EXPECT, so this line runs even when one of them fails.
    AdMobSdkManager::Instance = nullptr;
}

TEST_F(MatchEnd, CheckForResultRestoresAStoredResultOnceAndNeverOverAFixedOne) {
    EXPECT_FALSE(PhotonCallbacks::checkForResult());  // nothing stored
    EXPECT_FALSE(GloalConstants::isWinLoseOccured);
    peerStoresResult(0, 3, 120, 800);
    ASSERT_TRUE(PhotonCallbacks::checkForResult());
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 0);
    EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 3);
    EXPECT_EQ(HeroMovement::SELF_HERO_HEALTH, 120);
    EXPECT_EQ(HeroMovement::ENEMY_HERO_HEALTH, 800);
    EXPECT_TRUE(GloalConstants::isWinLoseOccured);
    EXPECT_TRUE(MenuWinLose::DisableReMatchForcefully);
    EXPECT_EQ(enemyCrowns->text, "3");  // the top bar shows the restored crowns
    // A later read (say when the opponent leaves) of a write meant for the opponent changes nothing.
    peerStoresResult(3, 0, 800, 120);
    // True means that a result is stored, not that it was applied: the latch set by the first call
    // keeps 0 to 3 although the room now says 3 to 0.
    EXPECT_TRUE(PhotonCallbacks::checkForResult());
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 0);
    EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 3);
}

TEST_F(MatchEnd, PresenceCheck) {
    struct Case {
        const char* name;
        bool answers, resultArrives, bot;
        bool forfeit;
    } cases[] = {
        {"answered", true, false, false, false},
        {"no answer", false, false, false, true},
        {"the result arrives during the wait", false, true, false, false},
        {"bot match", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GloalConstants::isWinLoseOccured = false;
        GloalConstants::isOpponentBoatMode = c.bot;
        EnemyMovement::HERO_STAR_COUNT = EnemyMovement::ENEMY_STAR_COUNT = 0;
        // A forfeit in the case before leaves true in the room, while the check further down
        // expects false unless this case forfeits too.
        peer->setCustomProperties({{"WIN_LOOSE_OCCURED", Value(false)}});
        peerHub.answerPresence = c.answers;
        hub->CheckOpponentIsPresent();
        frames(5);
        EXPECT_TRUE(peerHub.count("AreYouThere") > 0);
        if (c.resultArrives)  // the opponent won 2-0; its screen has not written the room yet
            peerCall("ReciveWonLoseOccuredDone", {Value(true), Value(2), Value(0), Value(500.f), Value(0.f)});
        seconds(2.2);
        // A forfeit gives the enemy 3 crowns, a number no other case here reaches: the result that
        // arrives during the wait has 2.
        EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT == 3, c.forfeit);
        EXPECT_EQ(peerSees().at("WIN_LOOSE_OCCURED").asBool(), c.forfeit);
        EXPECT_EQ(GloalConstants::isWinLoseOccured, c.forfeit || c.resultArrives);
        if (c.resultArrives) {
            // The call carries the sender's own crowns first, so its 2 becomes the enemy count
            // here: the receiver swaps the sides, unlike a read of the stored result.
            EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 2);
            EXPECT_FALSE(GloalConstants::IsHeroWin);
        }
        if (c.forfeit) { EXPECT_FALSE(GloalConstants::IsHeroWin); }
        seconds(4);  // let the end sequence run out
        screen->gameObject()->setActive(false);
    }
}

TEST_F(MatchEnd, AClientWithAFixedResultDoesNotAnswerThePresenceCheck) {
    GloalConstants::isWinLoseOccured = true;
    peerCall("AreYouThere");
    frames(10);
    EXPECT_EQ(peerHub.count("YesIAmHere"), 0);
    GloalConstants::isWinLoseOccured = false;
    peerCall("AreYouThere");
    frames(10);
    EXPECT_EQ(peerHub.count("YesIAmHere"), 1);
}

TEST_F(MatchEnd, AFailedRejoin) {
    struct Case {
        const char* name;
        int code, hero, enemy;
        bool over, heroWin, panel;
    } cases[] = {
        {"room gone, no crowns: forfeit", 32758, 0, 0, true, false, false},
        {"room gone, 1-0: the crowns decide", 32758, 1, 0, true, true, false},
        {"any other failure: the panel again", 32749, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GloalConstants::isWinLoseOccured = false;
        EnemyMovement::HERO_STAR_COUNT = c.hero;
        EnemyMovement::ENEMY_STAR_COUNT = c.enemy;
        panel->setActive(false);
        // Put up as if a rejoin were running, so the third case can show that a failure takes it
        // down.
        indicator->setActive(true);
        callbacks->onJoinRoomFailed(c.code, "failed");
        EXPECT_EQ(GloalConstants::isWinLoseOccured, c.over);
        EXPECT_EQ(panel->activeSelf(), c.panel);
        if (c.panel) { EXPECT_FALSE(indicator->activeSelf()); }
        // The match is over at once, but the winner is settled only after the 0.5 s comparison of
        // crowns: 1 to 0 wins, while 0 to 0 has by then become 0 to 3.
        seconds(0.6);
        if (c.over) { EXPECT_EQ(GloalConstants::IsHeroWin, c.heroWin); }
        if (c.over && c.hero == 0) { EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 3); }
        // With the 0.6 s above this outlasts the end sequence, so the screen cannot come up in the
        // middle of the next case.
        seconds(4);
        screen->gameObject()->setActive(false);
    }
}

TEST_F(MatchEnd, TheReturningOpponentGetsTheResultOrTheProfile) {
    engine::room::Player p;
    // The peer never really leaves. The callback gets a made-up player with the peer's actor
    // number, and what it sends still reaches the peer's record.
    p.actor = peer->localActor();
    PhotonLauncher::nowGameConnected = false;
    callbacks->onPlayerEntered(p);
    frames(5);
    EXPECT_EQ(peerHub.count("receivedOppenetPlayerData"), 1);
    EXPECT_EQ(peerHub.count("SendOfflineDictionary"), 1);
    EXPECT_TRUE(GloalConstants::isOpponentConnected);
    GloalConstants::isWinLoseOccured = true;
    callbacks->onPlayerEntered(p);
    frames(5);
    EXPECT_EQ(peerHub.count("ReciveWonLoseOccuredDone"), 1);
    EXPECT_EQ(peerHub.count("receivedOppenetPlayerData"), 1);  // a finished match sends no profile
}

TEST_F(MatchEnd, TheOpponentLeavingIsNotedWithTheBattleClock) {
    engine::room::Player p;
    p.actor = peer->localActor();
    callbacks->onPlayerLeft(p);
    EXPECT_FALSE(GloalConstants::isOpponentConnected);
    EXPECT_GE(GloalConstants::initialTimeCapturedOnPlayerLeftRoom, 0);
    EXPECT_TRUE(hasStep("Opponent left"));
}

TEST_F(MatchEnd, ADisconnectShowsThePanelAndRetryRejoins) {
    game->disconnect();
    frames(10);
    EXPECT_TRUE(panel->activeSelf());
    // The retry only starts the rejoin: the panel gives way to the indicator at once, before the
    // room is entered.
    callbacks->reconnectTryAgain();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(indicator->activeSelf());
    // Engine frames and not a bare pump, because the scene objects have to run while the rejoin
    // goes on. The limit is 200 frames of 20 ms, so 4 s.
    for (int i = 0; i < 200 && !game->inRoom(); ++i) frames(1);
    ASSERT_TRUE(game->inRoom());
    frames(5);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(hasStep("sent AreYouThere"));  // no stored result: the presence check runs
    seconds(2.2);
    EXPECT_FALSE(GloalConstants::isWinLoseOccured);  // the peer answered
}

// ---- rematch

class Rematch : public MatchEnd {
protected:
    void SetUp() override {
        MatchEnd::SetUp();
        EnemyMovement::HERO_STAR_COUNT = 1;
        hub->WonLoseOccured(false);
        seconds(3.6);
        ASSERT_TRUE(screen->gameObject()->activeSelf());
    }
    // All, unlike the Others of peerCall, addresses the sender too, so the peer's own requests can
    // add to its LetsPlayAgain count. Check that count before calling this.
    void peerAsks() { peer->view(HubViewId)->rpc("LetsPlayAgain", engine::room::RpcTarget::All, {Value(peer->localActor())}); }
};

TEST_F(Rematch, BothAskingRestartsOnceInTheSameRoom) {
    // A stale object of this battle sits in the room's cache.
    auto* old = game->instantiate("SmallSoldier", {}, {});
    ASSERT_NE(old, nullptr);
    // Kept as a number because the restart destroys the view, after which the pointer must not be
    // used.
    const int oldId = old->id();
    frames(5);
    ASSERT_NE(peer->view(oldId), nullptr);
    screen->OnClickRematch();
    frames(5);
    EXPECT_EQ(peerHub.count("LetsPlayAgain"), 1);
    EXPECT_TRUE(screen->heroMsgShown);
    EXPECT_TRUE(screen->disableRematch);
    peerAsks();
    frames(5);
    // One entry for this player and one for the peer: both have now asked, and the restart follows
    // within the 1 s waited below.
    EXPECT_EQ(hub->listActorId.size(), 2u);
    // The peer repeats its request twice more before anything starts: still one restart.
    peerAsks();
    peerAsks();
    seconds(1.0);
    EXPECT_EQ(loads, std::vector<int>{2});  // the scene went, and the hub with it
    EXPECT_EQ(peerHub.count("receivedOppenetPlayerData"), 1);
    // Left as true, the old result would be there for checkForResult to restore in the new battle.
    EXPECT_FALSE(peerSees().at("WIN_LOOSE_OCCURED").asBool());
    EXPECT_EQ(intProp(peerSees(), "HERO_STAR_COUNT"), 0);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 0);
    EXPECT_TRUE(game->inRoom());
    EXPECT_EQ(peer->view(oldId), nullptr);  // destroyed in the room, not only here
}

TEST_F(Rematch, NoRestartOnceTheOpponentHasLeft) {
    screen->OnClickRematch();
    peerAsks();
    frames(3);
    // The peer goes after both have asked but before the restart is due, so the condition has to
    // hold again at the moment of the start.
    peer->leaveRoom();
    GloalConstants::isOpponentConnected = false;
    seconds(1.0);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(hub->rematchStarted());
}

TEST_F(Rematch, AConfirmationRepeatsAnEarlierRequest) {
    peerCall("SenderConfirmRematch", {Value(peer->localActor())});
    frames(5);
    EXPECT_EQ(peerHub.count("LetsPlayAgain"), 0);  // this player has not asked
    screen->OnClickRematch();
    frames(5);
    peerCall("SenderConfirmRematch", {Value(peer->localActor())});
    frames(5);
    EXPECT_EQ(peerHub.count("LetsPlayAgain"), 2);
}

}  // namespace

namespace {

// ---- unit resynchronisation

TEST(ReconnectSyncRule, AUnitTakesOnlyAPositionAheadOfItInItsDirection) {
    // Ahead means strictly greater for a unit moving right and strictly smaller for one moving
    // left. From 2, a unit moving right takes 3 but not 1, and the same spot, 2, is refused.
    struct Case {
        bool movesRight;
        float now, received;
        bool accepted;
    } cases[] = {{true, 2, 3, true}, {true, 2, 1, false}, {false, 2, 1, true}, {false, 2, 3, false}, {true, 2, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ReconnectSync::acceptsX(c.movesRight, c.now, c.received), c.accepted)
            << c.movesRight << " " << c.now << " -> " << c.received;
}

class Resync : public MatchEnd {
protected:
    PeerHub unitPeer;
    // An object of this client's (owned) or a copy of the peer's, with its health and resync.
    engine::GameObject* object(bool owned, bool seenBefore) {
        engine::room::RoomClient& owner = owned ? *game : *peer;
        engine::room::View* v = owner.instantiate("Plain", {0, 0, 0}, {});
        // The peer's object needs a few frames to reach this client; the lookup of its view below
        // depends on that.
        frames(5);
        engine::room::View* here = game->view(v->id());
        auto* go = engine::GameObject::create("Unit");
        go->addComponent<PlayerProperties>()->maxHealth = 100;
        go->getComponent<PlayerProperties>()->health = 100;
        // This entry is what tells a repeated creation from a first sight, so it must exist before
        // ReconnectSync is added and runs.
        if (seenBefore) SceneResync::positions[v->id()] = owned;
        go->addComponent<engine::room::NetworkView>()->bind(here);
        go->addComponent<ReconnectSync>();
        // Attached at the owner's end, where the copy's SendPositions request arrives and is
        // counted.
        if (!owned) peer->view(v->id())->addRpcTable(&unitPeer.table);
        return go;
    }
    void SetUp() override {
        MatchEnd::SetUp();
        unitPeer.table.expose("SendPositions", this, &Resync::askedForPositions);
        // Copies are built by the test; a destroyed view takes its object with it, as in the game.
        for (auto* c : {game.get(), peer.get()})
            c->setSpawner([](engine::room::View&) { return true; },
                          [](engine::room::View& v) {
                              engine::GameObject* go = v.gameObject;
                              if (!go) return;
                              // Unbound first, so the object no longer holds the view that is
                              // going away.
                              if (auto* nv = go->getComponent<engine::room::NetworkView>()) nv->unbind();
                              engine::destroy(go);
                          });
    }
    int asked = 0;
    void askedForPositions() { ++asked; }
};

TEST_F(Resync, FirstSightIsRecordedAndACreationSeenBeforeHidesAndAsks) {
    auto* fresh = object(false, false);
    frames(3);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(SceneResync::positions.at(fresh->getComponent<engine::room::NetworkView>()->viewId()), false);
    EXPECT_EQ(asked, 0);
    auto* again = object(false, true);
    frames(5);
    EXPECT_FALSE(again->activeSelf());
    EXPECT_EQ(asked, 1);
    // The answer shows it again with the owner's health, set without a damage event.
    int events = 0;
    again->getComponent<PlayerProperties>()->damageOccured.add([&](float) { ++events; });
    // Called directly, since the peer only counts the request and sends no answer of its own.
    // Health goes from 100 to 40.
    again->getComponent<ReconnectSync>()->ReceivedPosition({4, 1, 0}, 40);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->getComponent<PlayerProperties>()->Health(), 40);
    EXPECT_EQ(again->transform().position().x, 4);  // not a unit: any position is taken
    EXPECT_EQ(events, 0);
}

TEST_F(Resync, AHiddenCopyWhoseOwnerDestroysItBeforeAnsweringGoesWithIt) {
    // The list of steps is compared as a whole below, so whatever was noted during setup must go.
    MatchSummary::Reset();
    auto* again = object(false, true);
    frames(5);
    ASSERT_EQ(asked, 1);
    const int id = again->getComponent<engine::room::NetworkView>()->viewId();
    engine::Ref<engine::GameObject> ref(again);
    peer->destroy(peer->view(id));
    frames(5);
    EXPECT_FALSE(ref);
    std::vector<std::string> steps;
    for (const auto& e : MatchSummary::Get()["steps"]) steps.push_back(e["step"]);
    const std::vector<std::string> want = {"resync hidden " + std::to_string(id), "resync gone " + std::to_string(id)};
    EXPECT_EQ(steps, want);
}

TEST_F(Resync, NoHealthLeftDestroysOnTheOwnerAndHidesElsewhere) {
    auto* mine = object(true, false);
    auto* theirs = object(false, false);
    frames(3);
    mine->getComponent<ReconnectSync>()->ReceivedPosition({0, 0, 0}, 0);
    theirs->getComponent<ReconnectSync>()->ReceivedPosition({0, 0, 0}, 0);
    // No frame runs in between, so the object is still there to be asked: it is marked for
    // destruction, not yet gone.
    EXPECT_TRUE(mine->isDestroying());
    EXPECT_FALSE(theirs->isDestroying());
    EXPECT_FALSE(theirs->activeSelf());
}

}  // namespace
