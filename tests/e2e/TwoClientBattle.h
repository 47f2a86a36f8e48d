#pragma once
// The plumbing of the two-process online battles: each client runs in its own child process with
// its own engine, joins one room of a real kolvane-room-server, plays its side on frames paced by
// the wall clock (so both clocks run alike) and writes "key value" lines back to the test.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "battle/EnemySpwaner.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/room/RoomService.h"
#include "units/EnemyMovement.h"

using Results = std::map<std::string, std::string>;

// One client's side of the battle. The master plays from the left and creates the room.
class BattleClient {
public:
    BattleClient(bool master, int port, std::string room) : master_(master), port_(port), room_(std::move(room)) {}
    virtual ~BattleClient() = default;

    void run(FILE* out) {
        setUp();
        if (!joinRoom()) {
            std::fprintf(out, "error no room\n");
            return;
        }
        lane();
        battle();
        for (auto& [k, v] : results_) std::fprintf(out, "%s %s\n", k.c_str(), v.c_str());
    }

protected:
    using Clock = std::chrono::steady_clock;

    virtual void battle() = 0;
    // Before the engine's first frame: what a side needs besides the battle flags.
    virtual void prepare() {}

    void setUp() {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        engine::Random::seed(master_ ? 1 : 2);
        GloalConstants::ResetStatics();
        GloalConstants::IS_FTUE_ON = false;
        GloalConstants::isOpponentConnected = true;
        GloalConstants::isMasterClient = master_;
        LoadingScene::resetFlags();
        LoadingScene::IS_OFFLINE_MODE = false;
        PhotonSuperclass::isOffline = false;
        PhotonSuperclass::isImAtLeft = master_;
        SceneResync::Clear();
        EnemySpwaner::isFirstWaitTime = true;
        EnemyMovement::ResetBattleStatics();
        for (int a = 8; a <= 11; ++a)
            for (int b = 8; b <= 11; ++b) engine::Physics2D::ignoreLayerCollision(a, b);
        engine::room::RoomService::client().setOfflineMode(false);
        prepare();
    }

    void frame() {
        next_ += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(next_);
        engine::Engine::frame(engine::Time::FixedStep);
    }
    template <class P>
    bool until(P pred, double seconds) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }
    void wait(double seconds) {
        until([] { return false; }, seconds);
    }

    bool joinRoom() {
        auto& c = engine::room::RoomService::client();
        next_ = Clock::now();
        engine::room::ClientSettings s;
        s.port = port_;
        if (!c.connect(s, master_ ? "player-a" : "player-b")) return false;
        if (!until([&] { return c.isConnectedAndReady(); }, 10)) return false;
        c.joinLobby();
        if (!until([&] { return c.inLobby(); }, 10)) return false;
        if (master_) {
            engine::room::RoomOptions o;
            o.maxPlayers = 2;
            c.createRoom(room_, o);
        } else {
            wait(1.0);  // the master creates the room first
            c.joinRoom(room_);
        }
        if (!until([&] { return c.inRoom() && c.currentRoom()->playerCount() == 2; }, 15)) return false;
        wait(1.0);  // the battle starts together once both have seen the other
        return true;
    }

    void lane() {
        auto* ground = engine::GameObject::create("Ground");
        ground->tag = "platfrom";
        ground->transform().setPosition({0, -0.5f, 0});
        auto* box = ground->addComponent<engine::BoxCollider2D>();
        box->setSize({80, 1});
        box->setIsTrigger(true);
        // The hub is a scene object with a fixed view on both clients; the result travels on it.
        engine::Assets::instantiateJson(
            R"({"name": "Hub", "components": [{"component": "NetworkView", "sceneViewId": 5}, {"component": "UtilSingleton"}]})",
            "hub.json");
    }

    EnemyMovement* create(const std::string& templ, float x, engine::ValueArray data = {}, float y = 0) {
        engine::GameObject* go = NetworkObjects::Instantiate(templ, {x, y, 0}, {}, std::move(data));
        return go ? go->getComponent<EnemyMovement>() : nullptr;
    }

    bool master_;
    int port_;
    std::string room_;
    Clock::time_point next_;
    Results results_;
};

// Runs one side in a child process and reads back its lines.
struct BattleChild {
    pid_t pid = -1;
    FILE* in = nullptr;
    explicit BattleChild(const std::function<void(FILE*)>& side) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            side(out);
            std::fflush(out);
            _exit(0);
        }
        close(fds[1]);
        in = fdopen(fds[0], "r");
    }
    Results read() {
        Results r;
        char line[512];
        while (in && fgets(line, sizeof line, in)) {
            std::istringstream s(line);
            std::string k, v;
            s >> k >> v;
            r[k] = v;
        }
        if (in) fclose(in);
        int st = 0;
        if (pid > 0) waitpid(pid, &st, 0);
        return r;
    }
};
