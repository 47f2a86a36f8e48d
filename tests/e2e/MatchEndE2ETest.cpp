// The end of an online match between two game processes over kolvane-room-server: a castle falls,
// a player pauses and comes back, a result is decided while one is away, the opponent quits, and
// both play again and one rejoins the second battle. Each process runs the real hub, result screen,
// room callbacks and units headless, and prints a JSON summary the test reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "battle/EnemySpwaner.h"
#include "battle/GameStarter.h"
#include "battle/HudCrown.h"
#include "battle/MenuWinLose.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/PlayerProfileManager.h"
#include "net/MatchSummary.h"
#include "net/NetworkObjects.h"
#include "net/PhotonCallbacks.h"
#include "net/PhotonLauncher.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "tests/platform_room/RoomServerProcess.h"
#include "units/EnemyMovement.h"
#include "units/UnitSpawnData.h"

namespace {
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Both processes of a test get the same value. Side::play turns it into one timeline of steps, in
// which the a_ flag picks who acts.
enum class Scenario { CastleFalls, PauseAndReturn, ResultWhileAway, OpponentQuits, RematchThenRejoin };

// One player's process.
class Side {
public:
    Side(Scenario s, bool a, int port, std::string dir) : s_(s), a_(a), port_(port), dir_(std::move(dir)) {}

    // The order matters: setUp clears the static state before connecting, joinRoom sets the start_
    // that the script times are measured from, and buildBattle fills screen_ and callbacks_, which
    // play dereferences. A failed join returns an object with "error", which the fixture rejects.
    json run() {
        setUp();
        if (!joinRoom()) return {{"error", "no room"}};
        buildBattle();
        play();
        return summary();
    }

private:
    void setUp() {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        engine::Files::setDataDir(dir_);
        engine::log::openFile(dir_ + "/run.log");
        GloalConstants::ResetStatics();
        PlayerProfileManager::ResetStatics();
        GloalConstants::IS_FTUE_ON = false;
        LoadingScene::resetFlags();
        LoadingScene::IS_OFFLINE_MODE = false;
        PhotonSuperclass::isOffline = false;
        PhotonSuperclass::isImAtLeft = a_;
        EnemySpwaner::ResetStatics();
        EnemySpwaner::isFirstWaitTime = false;  // the regular time is over: a castle decides at once
        EnemySpwaner::IS_ONLINE_BOTH_PLAYER_CONNECTED = true;
        // What the battle controller answers once both players were in: objects keep the room's
        // owners while the opponent is away, so the opponent's stay the opponent's.
        PhotonSuperclass::battleConnectionFlags = [] { return EnemySpwaner::IS_ONLINE_BOTH_PLAYER_CONNECTED; };
        EnemyMovement::ResetBattleStatics();
        MatchSummary::Reset();
        // Covers each ordered pair of layers 8 to 11, a layer with itself included, so objects on
        // these layers do not collide with one another.
        for (int x = 8; x <= 11; ++x)
            for (int y = 8; y <= 11; ++y) engine::Physics2D::ignoreLayerCollision(x, y);
        engine::room::RoomService::client().setOfflineMode(false);
        // A rematch reloads the battle scene: here, the same objects built again.
        engine::SceneManager::setLoader([this](int index, std::string& name) {
            name = "scene " + std::to_string(index);
            const std::string k = std::to_string(index);
            // A scene index not seen before counts from 0, so one load of scene 2 gives {"2": 1},
            // the exact value the rematch test compares with.
            loads_[k] = loads_.value(k, 0) + 1;
            for (auto* g : engine::GameObject::all()) engine::destroy(g);
            rebuild_ = true;
            return true;
        });
    }

    void frame() {
        // The deadline moves on from the previous deadline, not from the current time, so a slow
        // frame is caught up: after a 50 ms frame the next deadlines are already past and
        // sleep_until returns at once. This keeps the frame count in step with the real clock that
        // t() reads.
        next_ += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(next_);
        engine::Engine::frame(engine::Time::FixedStep);
        if (rebuild_) {
            rebuild_ = false;
            ++battle_;
            MatchSummary::Step("battle " + std::to_string(battle_));
            // Taken at the moment of the reload, because B leaves and rejoins later in that
            // scenario and the summary's own "master" shows only the final state.
            secondMaster_ = GloalConstants::isMasterClient;
            buildBattle();
        }
    }
    double t() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    // The argument is a moment on the t() clock, not a duration: runUntil(2.0) followed by
    // runUntil(2.1) runs about 0.1 s of frames. A moment already past runs none.
    void runUntil(double when, const std::function<void()>& each = nullptr) {
        while (t() < when) {
            frame();
            if (each) each();
        }
    }

    bool joinRoom() {
        auto& c = engine::room::RoomService::client();
        // next_ starts out at the clock's epoch. Without this line the deadlines would lie far in
        // the past and the frames would run without any pause.
        next_ = Clock::now();
        engine::room::ClientSettings s;
        s.port = port_;
        if (!c.connect(s, a_ ? "player-a" : "player-b")) return false;
        // Keeps frames running while it waits, and asks the predicate once more at the end, so a
        // condition met by the last frame still counts. With a predicate that stays false it is a
        // plain wait, used below for one second at a time.
        auto until = [&](auto pred, double secs) {
            auto end = Clock::now() + std::chrono::duration<double>(secs);
            while (Clock::now() < end && !pred()) frame();
            return pred();
        };
        if (!until([&] { return c.isConnectedAndReady(); }, 10)) return false;
        // A creates the room and B waits a second before joining it by name, which gives the room
        // time to exist. If either request comes to nothing, the 15 s wait below runs out and the
        // run ends with "no room".
        if (a_) {
            engine::room::RoomOptions o;
            o.maxPlayers = 2;
            c.createRoom("end", o);
        } else {
            until([] { return false; }, 1.0);
            c.joinRoom("end");
        }
        // inRoom() is tested first because currentRoom() is dereferenced right after. Waiting for
        // two players also brings both processes to this point at nearly the same time.
        if (!until([&] { return c.inRoom() && c.currentRoom()->playerCount() == 2; }, 15)) return false;
        GloalConstants::isMasterClient = c.isMasterClient();
        GloalConstants::isOpponentConnected = true;
        room_ = c.currentRoom()->name;
        until([] { return false; }, 1.0);
        // Each process takes its own zero here, one second after it saw the room full. That is
        // what lets the times in play() be compared between A and B without any message between
        // them.
        start_ = Clock::now();
        return true;
    }

    // Runs for the first battle and again after each reload. It must therefore reset the result
    // flag and point screen_ and callbacks_ at the new objects, since the loader destroyed the old
    // ones.
    void buildBattle() {
        GameStarter::isStartGameProcessCall = true;
        GameStarter::isOpponentHeroSpwan = true;
        GloalConstants::isWinLoseOccured = false;
        auto* ground = engine::GameObject::create("Ground");
        ground->tag = "platfrom";
        // With a height of 1 and its centre at -0.5, the ground's top edge lies at y = 0, the
        // height at which the castles and units are placed.
        ground->transform().setPosition({0, -0.5f, 0});
        auto* box = ground->addComponent<engine::BoxCollider2D>();
        box->setSize({80, 1});
        box->setIsTrigger(true);
        auto* resultGo = engine::GameObject::create("MenuWinLose");
        screen_ = resultGo->addComponent<MenuWinLose>();
        // The screen starts hidden, so "screen" in the summary is true only if something showed it
        // during the battle.
        resultGo->setActive(false);
        engine::GameObject::create("Hud")->addComponent<HudCrown>();
        // The hub has to be instantiated before the next statement, which goes through
        // UtilSingleton::refrence. Both processes give its view the same fixed scene id.
        engine::Assets::instantiateJson(
            R"({"name": "Hub", "components": [{"component": "NetworkView", "sceneViewId": 2}, {"component": "UtilSingleton"}]})",
            "hub.json");
        UtilSingleton::refrence->menuWinLose = screen_;
        auto* cb = engine::GameObject::create("PhotonCallbacks");
        callbacks_ = cb->addComponent<PhotonCallbacks>();
        auto* panel = engine::GameObject::create("ReconnectPanel");
        panel->setActive(false);
        callbacks_->reconnectPanel = panel;
        callbacks_->objMenuFeching = engine::GameObject::create("Fetching");
        callbacks_->objMenuFeching->setActive(false);
        // Each process creates only its own castle, A at x = -11 and B at x = 11. The other one
        // comes through the room, so a complete battle has two on each side.
        NetworkObjects::Instantiate("TestCastle", {a_ ? -11.f : 11.f, 0, 0});
    }

    // Pausing and resuming do not stand for the whole return: the scripts resume after 0.1 s and
    // go back to the room later, with a separate reconnectTryAgain call.
    void pause() { engine::Engine::postPause(true); }
    void resume() { engine::Engine::postPause(false); }
    // This client's hit that fells the opponent's castle.
    void fellOpponentCastle() {
        // The name only has to begin with TestCastle, so a suffix does no harm. isMineUpdated()
        // rules out this player's own castle. If nothing matches, a step is noted, so the cause
        // shows up in the dumped summary.
        for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>())
            if (u->gameObject()->name.rfind("TestCastle", 0) == 0 && !u->isMineUpdated() && u->properties) {
                u->properties->Health(0);
                return;
            }
        MatchSummary::Step("no castle to fell");
    }
    // Both sides run through the same moments and keep producing frames while the other acts. The
    // stretch after the last action gives messages time to arrive before summary() reads the
    // state.
    void play() {
        auto& c = engine::room::RoomService::client();
        switch (s_) {
            case Scenario::CastleFalls:
                runUntil(0.5);
                if (a_) fellOpponentCastle();
                runUntil(5.5);
                break;
            case Scenario::PauseAndReturn:
                // B's hut releases a soldier every 5 s; away long enough, A runs it for B.
                if (!a_) {
                    NetworkObjects::Instantiate("SmallSoldier", {6, 0, 0}, {}, UnitSpawnData::make(0.2f, c.serverTime(), 0));
                    NetworkObjects::Instantiate("HutSoldier", {8, 0, 0}, {}, UnitSpawnData::make(0.2f, c.serverTime(), 0));
                }
                runUntil(2.0);
                if (!a_) pause();
                runUntil(2.1);
                if (!a_) resume();
                // B is away from about 2.0 to 10.5, some 8.5 s. That has room for the 3 s the test
                // expects A to hold back plus a full 5 s release interval, so a soldier is due
                // during the absence.
                runUntil(10.5);
                if (!a_) callbacks_->reconnectTryAgain();
                runUntil(14.0);
                break;
            case Scenario::ResultWhileAway:
                runUntil(1.0);
                if (!a_) pause();
                runUntil(1.1);
                if (!a_) resume();
                // A strikes a second after B has paused, so the result is decided without B. A
                // then stays in the room until 12.0, well past B's return at 7.0.
                runUntil(2.0);
                if (a_) fellOpponentCastle();  // B is away: A's hit decides all the same
                runUntil(7.0);
                if (!a_) callbacks_->reconnectTryAgain();
                runUntil(12.0);
                break;
            case Scenario::OpponentQuits:
                runUntil(1.0);
                if (!a_) pause();
                runUntil(1.1);
                if (!a_) resume();
                runUntil(2.0);
                // A leaves while B is already away, which leaves nobody in the room, and its
                // script ends early. B tries to return two seconds later.
                if (a_) {
                    c.leaveRoom();
                    runUntil(3.0);
                    return;
                }
                runUntil(4.0);
                callbacks_->reconnectTryAgain();
                runUntil(9.0);
                break;
            case Scenario::RematchThenRejoin:
                runUntil(0.5);
                if (a_) fellOpponentCastle();
                runUntil(5.0);
                if (a_) screen_->OnClickRematch();
                runUntil(5.4);
                if (!a_) screen_->OnClickRematch();
                // Leaves about four seconds after the second click for the reload, so that B's
                // pause and return fall within the second battle.
                runUntil(9.0);
                if (!a_) pause();
                runUntil(9.1);
                if (!a_) resume();
                runUntil(10.0);
                if (!a_) callbacks_->reconnectTryAgain();
                runUntil(13.0);
                break;
        }
    }

    json summary() {
        auto& c = engine::room::RoomService::client();
        json s = MatchSummary::Get();
        // The name saved on joining, which remains after the player has left. "roomName" below is
        // the current room and is empty outside one.
        s["room"] = room_;
        s["heroWin"] = GloalConstants::IsHeroWin;
        s["over"] = GloalConstants::isWinLoseOccured;
        s["hero"] = EnemyMovement::HERO_STAR_COUNT;
        s["enemy"] = EnemyMovement::ENEMY_STAR_COUNT;
        s["selfHealth"] = HeroMovement::SELF_HERO_HEALTH;
        s["inRoom"] = c.inRoom();
        s["roomName"] = c.inRoom() ? c.currentRoom()->name : "";
        s["master"] = GloalConstants::isMasterClient;
        s["secondMaster"] = secondMaster_;
        s["loads"] = loads_;
        s["screen"] = screen_ && screen_->gameObject()->activeSelf();
        s["rematchOff"] = screen_ && screen_->disableRematch;
        json props = json::object();
        // Only boolean and integer properties are copied; values of other kinds are left out of
        // the summary.
        if (c.inRoom())
            for (auto& [k, v] : c.currentRoom()->customProperties) {
                if (v.is(engine::Value::Kind::Bool)) props[k] = v.asBool();
                else if (v.is(engine::Value::Kind::Int)) props[k] = v.asInt();
            }
        s["props"] = props;
        int castles = 0;
        for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>(true))
            castles += u->gameObject()->name.rfind("TestCastle", 0) == 0;
        s["castles"] = castles;
        return s;
    }

    Scenario s_;
    bool a_;
    int port_;
    std::string dir_, room_;
    Clock::time_point next_, start_ = Clock::now();
    MenuWinLose* screen_ = nullptr;
    PhotonCallbacks* callbacks_ = nullptr;
    bool rebuild_ = false, secondMaster_ = false;
    int battle_ = 1;
    json loads_ = json::object();
};

// Runs one Side in a forked process, since the game keeps its state in statics and two players in
// one process would share them. The JSON comes back through a pipe. If the pipe cannot be made, in
// stays null and read() yields a discarded value instead of an object.
struct Child {
    pid_t pid = -1;
    FILE* in = nullptr;
    Child(Scenario s, bool a, int port, const std::string& dir) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            std::fprintf(out, "%s\n", Side(s, a, port, dir).run().dump().c_str());
            // _exit skips the exit handlers inherited from the test process and does not flush
            // stdio either, so the summary must be flushed first.
            std::fflush(out);
            _exit(0);
        }
        // The parent must give up its write end, or fread in read() would never reach end of file.
        // Closing it here also keeps the next forked child from inheriting it.
        close(fds[1]);
        in = fdopen(fds[0], "r");
    }
    // Blocks until the child has closed its end, then reaps it. Text that is not valid JSON gives
    // a discarded value, not an exception.
    json read() {
        std::string all;
        char buf[4096];
        size_t n;
        while (in && (n = fread(buf, 1, sizeof buf, in)) > 0) all.append(buf, n);
        if (in) fclose(in);
        // The guard matters because waitpid with -1 would wait for any child of the test process.
        if (pid > 0) waitpid(pid, nullptr, 0);
        return json::parse(all, nullptr, false);
    }
};

// A negative step time means that the step is not in the summary.
bool has(const json& s, const std::string& step) { return GameProcess::stepTime(s, step) >= 0; }
double time(const json& s, const std::string& step) { return GameProcess::stepTime(s, step); }
int count(const json& s, const std::string& step) {
    int n = 0;
    if (s.is_object() && s.contains("steps"))
        for (auto& e : s["steps"]) n += e["step"] == step;
    return n;
}

class MatchEndE2E : public ::testing::Test {
protected:
    json a, b;
    void play(Scenario s) {
        RoomServerProcess server(KR_ROOM_SERVER_BIN);
        ASSERT_GT(server.port, 0) << "the room server did not start";
        // The process id keeps parallel test runs apart, and the a and b folders keep the two
        // players' data and logs from mixing.
        std::string dir = std::filesystem::temp_directory_path() /
                          ("kolvane-matchend-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir + "/a");
        std::filesystem::create_directories(dir + "/b");
        // Both children are started before either is read, so they play at the same time. The
        // server object lives until the end of this function, past both reads.
        Child ca(s, true, server.port, dir + "/a"), cb(s, false, server.port, dir + "/b");
        a = ca.read();
        b = cb.read();
        ASSERT_TRUE(a.is_object() && !a.contains("error")) << a.dump();
        ASSERT_TRUE(b.is_object() && !b.contains("error")) << b.dump();
    }
};

TEST_F(MatchEndE2E, TheCastleFallsAndBothAgreeOnTheResultAndTheStoredProperties) {
    play(Scenario::CastleFalls);
    EXPECT_TRUE(a["over"]);
    EXPECT_TRUE(b["over"]);
    EXPECT_EQ(a["heroWin"], true) << a.dump();
    EXPECT_EQ(b["heroWin"], false) << b.dump();
    EXPECT_EQ(a["hero"], 3);
    // Each side counts its own stars as "hero", so one player's "hero" has to equal the other's
    // "enemy".
    EXPECT_EQ(a["enemy"], b["hero"]);
    EXPECT_EQ(b["enemy"], 3);
    EXPECT_TRUE(a["screen"]);
    EXPECT_TRUE(b["screen"]);
    // Both screens wrote from the reader's side at nearly the same moment; either write describes
    // the same result, seen by A (A 3, B 0 for B to read) or by B (A to read: 3 for A).
    for (const json* s : {&a, &b}) {
        const json& p = (*s)["props"];
        EXPECT_EQ(p["WIN_LOOSE_OCCURED"], true) << p.dump();
        EXPECT_TRUE((p["HERO_STAR_COUNT"] == 0 && p["ENEMY_STAR_COUNT"] == 3) ||
                    (p["HERO_STAR_COUNT"] == 3 && p["ENEMY_STAR_COUNT"] == 0)) << p.dump();
    }
}

TEST_F(MatchEndE2E, ACleanDisconnectAndReturnKeepsTheBattleAndResynchronisesTheUnits) {
    play(Scenario::PauseAndReturn);
    EXPECT_TRUE(has(b, "disconnected")) << b.dump();
    EXPECT_TRUE(has(b, "rejoined")) << b.dump();
    EXPECT_TRUE(has(b, "sent AreYouThere"));
    EXPECT_TRUE(has(b, "got YesIAmHere")) << b.dump();
    EXPECT_FALSE(has(b, "forfeit"));
    EXPECT_FALSE(b["over"]);
    EXPECT_FALSE(a["over"]);
    EXPECT_TRUE(has(a, "Opponent left")) << a.dump();
    EXPECT_TRUE(has(a, "Opponent Joined")) << a.dump();
    // While B was away A ran B's hut, and not before 3 s had passed on the battle clock.
    const double left = time(a, "Opponent left"), released = time(a, "released for the away side: SmallSoldier");
    // A release that never happened has a negative time and fails here too. The 0.05 s is
    // tolerance on the 3 s wait.
    EXPECT_GE(released, left + 3.0 - 0.05) << a.dump();
    EXPECT_LT(released, time(a, "Opponent Joined")) << a.dump();
    // B's soldier and towers came back hidden, each until its state arrived from A.
    const GameProcess::Resync resync = GameProcess::resync(b);
    EXPECT_GE(resync.hidden.size(), 2u) << b.dump();
    EXPECT_TRUE(resync.unanswered.empty()) << b.dump();
}

TEST_F(MatchEndE2E, AResultWrittenWhileAwayIsRestoredOnReturnWithoutARematch) {
    play(Scenario::ResultWhileAway);
    EXPECT_EQ(a["heroWin"], true) << a.dump();
    EXPECT_TRUE(has(b, "rejoined")) << b.dump();
    EXPECT_TRUE(has(b, "result restored")) << b.dump() << "\n" << a.dump();
    // On this path the stored result takes the place of the AreYouThere exchange that a return to
    // a running battle goes through.
    EXPECT_FALSE(has(b, "sent AreYouThere"));
    EXPECT_EQ(b["heroWin"], false);
    EXPECT_EQ(b["hero"], 0);
    EXPECT_EQ(b["enemy"], 3);
    EXPECT_TRUE(b["screen"]);
    EXPECT_TRUE(b["rematchOff"]);
}

TEST_F(MatchEndE2E, WhenTheOpponentQuitsTheReturnFindsNoRoomAndForfeitsANilNilMatch) {
    play(Scenario::OpponentQuits);
    EXPECT_TRUE(has(b, "joinFailed 32758")) << b.dump();
    EXPECT_TRUE(b["over"]);
    EXPECT_EQ(b["heroWin"], false);
    // No castle fell in this match: the three stars for the opponent and the zero health come from
    // the forfeit itself.
    EXPECT_EQ(b["enemy"], 3);
    EXPECT_EQ(b["selfHealth"], 0);
}

TEST_F(MatchEndE2E, ARematchReloadsOnceInTheSameRoomAndARejoinBringsBackNothingOfTheFirstBattle) {
    play(Scenario::RematchThenRejoin);
    for (json* s : {&a, &b}) {
        // Compares the whole object, so a second load or a load of another scene fails as well.
        EXPECT_EQ((*s)["loads"], json({{"2", 1}})) << s->dump();
        EXPECT_EQ(count(*s, "GameReStart"), 1);
        EXPECT_EQ((*s)["roomName"], "end");
        // The room is the same one, so the first battle's stored result must have been cleared, or
        // the rejoining player could take it for the second battle's.
        EXPECT_EQ((*s)["props"]["WIN_LOOSE_OCCURED"], false) << s->dump();
        EXPECT_EQ((*s)["props"]["HERO_STAR_COUNT"], 0);
        EXPECT_FALSE((*s)["over"]);
    }
    EXPECT_EQ(a["secondMaster"], true);
    EXPECT_EQ(b["secondMaster"], false);
    EXPECT_TRUE(has(b, "rejoined")) << b.dump();
    // Only the second battle's two towers: the first battle's were destroyed in the room.
    EXPECT_EQ(b["castles"], 2) << b.dump();
}

}  // namespace
