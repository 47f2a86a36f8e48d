// Two clients, each in its own process with its own engine, fight an online battle through a real
// kolvane-room-server: units cross over after the same remaining wait, hits on the other client's
// units travel as "reduceHealthRPC" to their owner, and crowns and the result agree on both sides.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "battle/EnemySpwaner.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "tests/platform_room/ServerProcess.h"
#include "units/EnemyMovement.h"
#include "units/UnitSpawnData.h"

namespace {

using Results = std::map<std::string, std::string>;

// One client's side of the battle, run in a child process. Writes "key value" lines to `out`.
class Side {
public:
    Side(bool master, int port) : master_(master), port_(port) {}

    void run(FILE* out) {
        setUp();
        if (!joinRoom()) {
            std::fprintf(out, "error no room\n");
            return;
        }
        battle();
        for (auto& [k, v] : results_) std::fprintf(out, "%s %s\n", k.c_str(), v.c_str());
    }

private:
    using Clock = std::chrono::steady_clock;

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
        PhotonSuperclass::isImAtLeft = master_;  // the master plays from the left
        SceneResync::Clear();
        EnemySpwaner::isFirstWaitTime = true;
        EnemyMovement::ResetBattleStatics();
        for (int a = 8; a <= 11; ++a)
            for (int b = 8; b <= 11; ++b) engine::Physics2D::ignoreLayerCollision(a, b);
        engine::room::RoomService::client().setOfflineMode(false);
    }

    // Frames at the pace of the wall clock, so both processes' clocks run alike.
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
            c.createRoom("units", o);
        } else {
            // The master creates the room first.
            until([] { return false; }, 1.0);
            c.joinRoom("units");
        }
        if (!until([&] { return c.inRoom() && c.currentRoom()->playerCount() == 2; }, 15)) return false;
        // The battle starts together once both have seen the other: a fixed pause.
        until([] { return false; }, 1.0);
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

    EnemyMovement* create(const std::string& templ, float x, engine::ValueArray data = {}) {
        engine::GameObject* go = NetworkObjects::Instantiate(templ, {x, 0, 0}, {}, std::move(data));
        return go ? go->getComponent<EnemyMovement>() : nullptr;
    }

    void battle() {
        lane();
        auto& c = engine::room::RoomService::client();
        float side = master_ ? -1.0f : 1.0f;
        create("TestCrownTower", 8 * side);
        create("TestCastle", 11 * side);
        if (master_) {
            for (int i = 0; i < 3; ++i) create("SmallSoldier", -4, UnitSpawnData::make(0.5f, c.serverTime(), 0));
        } else {
            create("DwarfKnife", 4, UnitSpawnData::make(0.5f, c.serverTime(), 0));
        }
        std::map<uint64_t, double> revealed;  // unit -> server time its wait ended
        std::map<uint64_t, float> lastX;
        std::set<uint64_t> blasts;
        bool backward = false;
        int heroAfterTower = -1, enemyAfterTower = -1;
        int soldiersSeen = 0, dwarvesSeen = 0;
        engine::Ref<EnemyMovement> ownDwarf;
        bool ownDwarfDied = false, ownDwarfSeen = false;
        until(
            [&] {
                for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
                    uint64_t id = u->instanceId();
                    bool local = u->isMineUpdated();
                    if (u->started_ && !u->isWaitToSpwan && !revealed.count(id)) {
                        revealed[id] = c.serverTime();
                        if (u->enemyType == EnemyType::SMALL_SOLDIER) ++soldiersSeen;
                        if (u->enemyType == EnemyType::DWARF) ++dwarvesSeen;
                        if (!local) results_["reveal." + kindName(u)] = std::to_string(revealed[id]);
                        else results_["revealOwn." + kindName(u)] = std::to_string(revealed[id]);
                    }
                    if (!local && !u->doNotSyncXPosition) {
                        float x = u->transform().position().x;
                        float fwd = u->directionToAttack.x;
                        if (lastX.count(id) && (x - lastX[id]) * fwd < -1e-4f) backward = true;
                        lastX[id] = x;
                    }
                    if (u->enemyType == EnemyType::DWARF && local) {
                        ownDwarf = u;
                        ownDwarfSeen = true;
                    }
                }
                // Only "reduceHealthRPC" can lower the health of a unit whose owner is here.
                if (ownDwarfSeen && !ownDwarf) ownDwarfDied = true;
                for (auto* g : engine::GameObject::all())
                    if (g->name == "BlastEffecDieTowerArcher(Clone)") blasts.insert(g->instanceId());
                if (heroAfterTower < 0 && (EnemyMovement::HERO_STAR_COUNT > 0 || EnemyMovement::ENEMY_STAR_COUNT > 0)) {
                    heroAfterTower = EnemyMovement::HERO_STAR_COUNT;
                    enemyAfterTower = EnemyMovement::ENEMY_STAR_COUNT;
                }
                return GloalConstants::isWinLoseOccured;
            },
            60);
        until([] { return false; }, 1.0);  // the result settles on both sides
        results_["result"] = GloalConstants::isWinLoseOccured ? "1" : "0";
        results_["heroWin"] = GloalConstants::IsHeroWin ? "1" : "0";
        results_["hero"] = std::to_string(EnemyMovement::HERO_STAR_COUNT);
        results_["enemy"] = std::to_string(EnemyMovement::ENEMY_STAR_COUNT);
        results_["heroAfterTower"] = std::to_string(heroAfterTower);
        results_["enemyAfterTower"] = std::to_string(enemyAfterTower);
        results_["soldiersSeen"] = std::to_string(soldiersSeen);
        results_["dwarvesSeen"] = std::to_string(dwarvesSeen);
        results_["ownDwarfDied"] = ownDwarfDied ? "1" : "0";
        results_["backward"] = backward ? "1" : "0";
        results_["towerBlasts"] = std::to_string(blasts.size());
    }

    static std::string kindName(EnemyMovement* u) { return std::to_string(toInt(u->enemyType)); }

    bool master_;
    int port_;
    Clock::time_point next_;
    Results results_;
};

// Runs one side in a child process and reads back its lines.
struct Child {
    pid_t pid = -1;
    FILE* in = nullptr;
    Child(bool master, int port) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            Side(master, port).run(out);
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

TEST(OnlineUnits, UnitsDamageCrownsAndTheResultAgreeOnBothClients) {
    ServerProcess server;
    ASSERT_GT(server.port, 0) << "the room server did not start";
    Child a(true, server.port), b(false, server.port);
    Results ra = a.read(), rb = b.read();
    ASSERT_EQ(ra.count("error"), 0u) << ra["error"];
    ASSERT_EQ(rb.count("error"), 0u) << rb["error"];

    // The soldiers created by A show on B, and B's dwarf on A, after the same remaining wait.
    EXPECT_EQ(ra["soldiersSeen"], "3");
    EXPECT_EQ(rb["soldiersSeen"], "3");
    EXPECT_EQ(ra["dwarvesSeen"], "1");
    ASSERT_TRUE(ra.count("revealOwn.15") && rb.count("reveal.15"));
    EXPECT_NEAR(std::stod(ra["revealOwn.15"]), std::stod(rb["reveal.15"]), 0.12);
    ASSERT_TRUE(rb.count("revealOwn.19") && ra.count("reveal.19"));
    EXPECT_NEAR(std::stod(rb["revealOwn.19"]), std::stod(ra["reveal.19"]), 0.12);
    // Copies only ever move forward.
    EXPECT_EQ(ra["backward"], "0");
    EXPECT_EQ(rb["backward"], "0");
    // A's hits on B's dwarf reached B, its owner, as new health.
    EXPECT_EQ(rb["ownDwarfDied"], "1");
    // The crown tower: A sets its own crowns to 1, B the opponent's to 1 and plays the blast.
    EXPECT_EQ(ra["heroAfterTower"], "1");
    EXPECT_EQ(ra["enemyAfterTower"], "0");
    EXPECT_EQ(rb["enemyAfterTower"], "1");
    EXPECT_EQ(rb["heroAfterTower"], "0");
    EXPECT_GE(std::stoi(rb["towerBlasts"]), 1);
    // The castle decides once, the same way on both clients.
    EXPECT_EQ(ra["result"], "1");
    EXPECT_EQ(rb["result"], "1");
    EXPECT_EQ(ra["hero"], "3");
    EXPECT_EQ(rb["enemy"], "3");
    EXPECT_EQ(ra["heroWin"], "1");
    EXPECT_EQ(rb["heroWin"], "0");
}

}  // namespace
