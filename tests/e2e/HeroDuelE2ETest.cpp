// Two game processes over kolvane-room-server on loopback: A (master) walks its hero up to B's and
// kills it with the sword; both agree that A won. On the way A sends garbage on its hero's view,
// which B drops with a log line. Each process runs the real hero, hub and room client headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "KolvaneRun.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/InputManager.h"
#include "core/LoadingScene.h"
#include "net/PhotonSuperclass.h"
#include "net/UtilSingleton.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "tests/platform_room/RoomServerProcess.h"
#include "units/EnemyMovement.h"

namespace {

using engine::room::RoomService;

// A float holding garbage for the hero's stream, sent in place of the hero's own values.
struct GarbageStream : engine::room::Observed {
    void serialize(engine::room::SerializeStream& s, const engine::room::MessageInfo&) override {
        s.sendNext(engine::Value(std::numeric_limits<float>::quiet_NaN()));
        s.sendNext(engine::Value(1.0f));
    }
};

// One frame of game time, with a little real time for the network.
bool pumpUntil(const std::function<bool()>& done, double realSeconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        engine::Engine::frame(engine::Time::FixedStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

HeroMovement* findHero(bool mine) {
    for (auto* h : engine::GameObject::findObjectsOfType<HeroMovement>())
        if (h->isMineUpdated() == mine) return h;
    return nullptr;
}

void result(const std::string& key, double value) {
    std::ostringstream s;
    s << "RESULT " << key << " " << value;
    engine::log::info(s.str());
}

// The body of one peer process; its exit code says how far it got.
int runPeer(bool master, int port, const std::string& roomName, const std::string& logPath) {
    engine::Engine::reset();
    engine::Engine::setHeadless(true);
    engine::log::setStderr(false);
    engine::log::openFile(logPath);
    engine::Audio::useRecording();
    engine::Input::install();
    auto& room = RoomService::client();
    engine::room::ClientSettings settings;
    settings.port = port;
    if (!room.connect(settings, master ? "peer-a" : "peer-b")) return 10;
    if (!pumpUntil([&] { return room.isConnectedAndReady(); }, 10)) return 11;
    engine::room::RoomOptions options;
    options.maxPlayers = 2;
    if (master) {
        room.createRoom(roomName, options);
        if (!pumpUntil([&] { return room.inRoom(); }, 10)) return 12;
    } else {
        if (!pumpUntil([&] {
                if (!room.inRoom()) room.joinRoom(roomName);
                return room.inRoom();
            }, 10))
            return 12;
    }
    if (!pumpUntil([&] { return room.currentRoom() && room.currentRoom()->players.size() == 2; }, 10)) return 13;

    LoadingScene::IS_OFFLINE_MODE = false;
    PhotonSuperclass::isOffline = false;
    GloalConstants::isOpponentConnected = true;
    GloalConstants::isMasterClient = room.isMasterClient();
    GloalConstants::IS_FTUE_ON = false;
    if (GloalConstants::isMasterClient != master) return 14;

    auto* cam = engine::GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<engine::Camera>();
    // B's own hero only stands: without touch input the hero's step does nothing.
    if (master) engine::GameObject::create("InputManager")->addComponent<InputManager>();
    // Built inactive, as a scene builds it, so its view offers the hub's calls when it wakes.
    auto* hubObject = engine::GameObject::create("UtilSingleton");
    hubObject->setActive(false);
    hubObject->addComponent<engine::room::NetworkView>()->sceneViewId = 3;
    hubObject->addComponent<UtilSingleton>();
    hubObject->setActive(true);
    auto* ground = engine::GameObject::create("Ground");
    ground->tag = "platfrom";
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<engine::BoxCollider2D>()->setSize({120, 1});

    // A starts out of sight of B's hero, so it neither shoots nor swings until it has walked up.
    room.instantiate("Hero", master ? engine::Vec3{-8, 0, 0} : engine::Vec3{1.2f, 0, 0}, {}, 0, {});
    if (!pumpUntil([] { return findHero(true) && findHero(false); }, 10)) return 15;
    HeroMovement* own = findHero(true);
    HeroMovement* other = findHero(false);
    pumpUntil([] { return false; }, 0.5);

    if (master) {
        // Garbage on the hero's view first: a NaN position, a health of "abc", a state of 99.
        engine::room::View* v = own->photonView->view();
        GarbageStream garbage;
        v->removeObserved(own);
        v->addObserved(&garbage);
        pumpUntil([] { return false; }, 0.3);
        v->removeObserved(&garbage);
        v->addObserved(own);
        v->rpc("otherGotDamaged", engine::room::RpcTarget::Others, {engine::Value("abc")});
        v->rpc("callFourceAnimation", engine::room::RpcTarget::Others, {engine::Value(int32_t(99))});
        pumpUntil([] { return false; }, 0.3);

        // Walk up to B's hero (it stops in front of it), then let go: the sword does the rest.
        engine::ScriptRunner runner;
        double now = runner.scriptTime();
        runner.parse("at " + std::to_string(now + 0.1) + " hold 0.8 0.5 8\n");
        runner.install();
        if (!pumpUntil([] { return GloalConstants::isWinLoseOccured; }, 60)) return 16;
        pumpUntil([] { return false; }, 1.5);  // the last messages reach B before A goes
        runner.uninstall();
    } else {
        if (!pumpUntil([] { return GloalConstants::isWinLoseOccured && HeroMovement::SELF_HERO_HEALTH == 0; }, 60))
            return 16;
        pumpUntil([] { return false; }, 0.5);
    }
    result("won", GloalConstants::IsHeroWin);
    result("HERO_STAR_COUNT", EnemyMovement::HERO_STAR_COUNT);
    result("ENEMY_STAR_COUNT", EnemyMovement::ENEMY_STAR_COUNT);
    result("SELF_HERO_HEALTH", HeroMovement::SELF_HERO_HEALTH);
    result("ownX", own->rigidBody->position().x);
    result("otherX", other->rigidBody->position().x);
    result("otherHealth", other->properties->health);
    engine::Engine::reset();
    room.disconnect();
    return 0;
}

struct PeerLog {
    std::string text;
    std::map<std::string, double> results;
    static PeerLog read(const std::string& path) {
        PeerLog p;
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        p.text = ss.str();
        std::istringstream lines(p.text);
        std::string line;
        while (std::getline(lines, line)) {
            auto at = line.find("RESULT ");
            if (at == std::string::npos) continue;
            std::istringstream w(line.substr(at + 7));
            std::string key;
            double v = 0;
            w >> key >> v;
            p.results[key] = v;
        }
        return p;
    }
    bool has(const std::string& s) const { return text.find(s) != std::string::npos; }
};

pid_t startPeer(bool master, int port, const std::string& roomName, const std::string& logPath) {
    pid_t pid = fork();
    if (pid == 0) _exit(runPeer(master, port, roomName, logPath));
    return pid;
}

int waitPeer(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 9000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

}  // namespace

TEST(HeroDuelE2E, AKillsBsHeroAndBothAgreeAndGarbageIsDropped) {
    engine::log::setStderr(false);
    RoomServerProcess server(KR_ROOM_SERVER_BIN);
    ASSERT_GT(server.port, 0) << "the server printed no port";
    std::string dir = KolvaneRun::tempDir("hero-duel");
    std::string roomName = "duel-" + std::to_string(::getpid());
    pid_t a = startPeer(true, server.port, roomName, dir + "/a.log");
    usleep(300000);  // A creates the room first, so A is master
    pid_t b = startPeer(false, server.port, roomName, dir + "/b.log");
    int codeA = waitPeer(a), codeB = waitPeer(b);
    PeerLog la = PeerLog::read(dir + "/a.log"), lb = PeerLog::read(dir + "/b.log");
    ASSERT_EQ(codeA, 0) << la.text;
    ASSERT_EQ(codeB, 0) << lb.text;

    EXPECT_EQ(la.results["won"], 1);
    EXPECT_EQ(la.results["HERO_STAR_COUNT"], 3);
    EXPECT_EQ(la.results["otherHealth"], 0);
    EXPECT_EQ(lb.results["won"], 0);
    EXPECT_EQ(lb.results["ENEMY_STAR_COUNT"], 3);
    EXPECT_EQ(lb.results["SELF_HERO_HEALTH"], 0);
    // A walked up to B and stopped before it; B's copy of A's hero stands where A's stopped.
    EXPECT_NEAR(la.results["ownX"], -1.0, 0.05);
    EXPECT_NEAR(lb.results["otherX"], la.results["ownX"], 0.1);

    // The NaN never reaches the hero: the room client drops the whole update.
    EXPECT_TRUE(lb.has("from actor 1: data[0] is not a finite number")) << lb.text;
    EXPECT_FALSE(lb.has("hero stream: a position that is not two floats on the lane was dropped")) << lb.text;
    EXPECT_TRUE(lb.has("dropped remote call otherGotDamaged")) << lb.text;
    EXPECT_TRUE(lb.has("callFourceAnimation: state 99 is not an attack; dropped")) << lb.text;
    EXPECT_TRUE(server.alive());
}
