// Two clients in their own processes play the unit kinds whose looks and hits travel by remote
// calls, through a real kolvane-room-server. A deploys the laser and hidden towers, a soldier hut, a
// leaping brute, a stone golem and a log; B sends dwarves at them. B's copies show the beams, the
// hidden tower's rise, the brute's leap and landing, the golem's strikes and the log's last sound
// from the calls alone, and B's hits on A's brute reach A as its new health. Then A drops out: B's
// room callbacks show "Opponent left", and 3 s of battle clock later B's copy of A's hut releases a
// child for the departed player.
// In a second pair A sends the bulls, the swine, the ninja, the bomb giant, a brute and a battle ram
// at buildings that stand on both clients: B's copies show each impact and the ram's charge from the
// calls, and the brute's copy lands on its block there without hurting it.
#include <cctype>
#include <set>

#include "TwoClientBattle.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/PhotonCallbacks.h"
#include "net/UtilSingleton.h"
#include "platform/audio/Audio.h"
#include "platform/render/BeamEffect.h"
#include "platform/render/ParticleEffect.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomListener.h"
#include "platform/ui/Text.h"
#include "ranged/TowerHidden.h"
#include "ranged/TowerLaser.h"
#include "tests/platform_room/RoomServerProcess.h"
#include "units/GreenManHulk.h"
#include "units/UnitSpawnData.h"

namespace {

// What both scenarios' sides share: the connection flag, recorded sounds, and the lane the
// leaping brute lands on.
class KindsClient : public BattleClient {
public:
    using BattleClient::BattleClient;

protected:
    void prepare() override {
        // The battle controller's online connection flag: ownership decides "local" even after the
        // opponent has gone.
        PhotonSuperclass::battleConnectionFlags = [] { return true; };
        engine::Audio::useRecording();
        engine::Assets::instantiateJson(R"({"template": "SoundManager", "name": "SoundManager"})", "sounds.json");
    }

    // Plays of a sound so far (the recording backend keeps the clip names, in lower case).
    static int plays(SOUND s) {
        std::string clip = soundName(static_cast<int>(s));
        for (char& ch : clip) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        int n = 0;
        for (const auto& p : engine::Audio::played()) n += p.clip == clip;
        return n;
    }

    engine::GameObject* laneRoot() {
        if (!laneRoot_) {
            laneRoot_ = engine::GameObject::create("Lane");
            laneRoot_->transform().setPosition({0, 2.8f, 0});
        }
        return laneRoot_;
    }
    // The brute rests at local height -3 of the lane, as in the battle scene.
    void onLane(EnemyMovement* u) {
        if (u && u->transform().parent() != &laneRoot()->transform()) u->gameObject()->setParent(laneRoot(), true);
    }

private:
    engine::GameObject* laneRoot_ = nullptr;
};

class KindsSide : public KindsClient {
public:
    KindsSide(bool master, int port) : KindsClient(master, port, "kinds") {}

private:
    // The text of a toast on screen now, or "".
    static std::string toast() {
        for (auto* g : engine::GameObject::all())
            if (g->name == "Message(Clone)" && g->activeInHierarchy())
                for (auto* t : g->getComponentsInChildren<engine::Text>()) return t->text;
        return "";
    }

    void battle() override {
        auto& c = engine::room::RoomService::client();
        auto data = [&] { return UnitSpawnData::make(0.5f, c.serverTime(), 0); };
        if (master_) {
            create("TowerHidden", 0, data());
            create("TowerLaser", -2, data());
            create("HutSoldier", -9, data());
            create("GolemStoneManBig", -3, data());
            create("Log", -8, data());
            onLane(create("GreenManHulk", -5, data(), 2));
            watchOwner();
            // A drops out without leaving: the room keeps it listed as inactive.
            c.disconnect();
            wait(1.0);
            return;
        }
        watchCopies();
    }

    void watchOwner() {
        auto& c = engine::room::RoomService::client();
        float hulkLowest = 1e9f, hulkMax = 0;
        bool hiddenStruck = false, hulkFlew = false;
        int ownChildren = 0;
        std::set<uint64_t> seen;
        until(
            [&] {
                for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
                    if (!u->isMineUpdated()) continue;
                    if (u->enemyType == EnemyType::GREEN_MAN_HULK && u->properties) {
                        hulkLowest = std::min(hulkLowest, u->properties->health);
                        hulkMax = u->properties->maxHealth;
                    }
                    if (auto* t = dynamic_cast<TowerHidden*>(u)) hiddenStruck |= t->isRaseActive;
                    if (u->enemyType == EnemyType::GREEN_MAN_HULK && u->currentState == 5 && u->hasStarted()) hulkFlew = true;
                    if (u->enemyType == EnemyType::SMALL_SOLDIER && seen.insert(u->instanceId()).second) ++ownChildren;
                }
                return false;
            },
            24);
        results_["hulkHurt"] = hulkLowest < hulkMax ? "1" : "0";
        results_["ownChildren"] = std::to_string(ownChildren);
        results_["hiddenStruck"] = hiddenStruck ? "1" : "0";
        results_["hulkFlew"] = hulkFlew ? "1" : "0";
        results_["actor"] = std::to_string(c.localActor());
    }

    void watchCopies() {
        auto& c = engine::room::RoomService::client();
        // The remaining client notices the opponent leave through the battle scene's own room
        // callbacks (the toast, the opponent-gone flag and the battle clock of that moment); they
        // come once the battle runs, as in the scene.
        engine::GameObject::create("PhotonCallbacks")->addComponent<PhotonCallbacks>();
        // B's own dwarves walk into A's buildings and units, one every two seconds.
        for (int i = 0; i < 8; ++i) {
            create("DwarfKnife", 4, UnitSpawnData::make(0.5f, c.serverTime(), 0));
            until([&] { return look(), false; }, 2.0);
        }
        until([&] { return look(), false; }, 8);
        results_["laserBeam"] = laserBeam_ ? "1" : "0";
        results_["hiddenRose"] = hiddenRose_ ? "1" : "0";
        results_["hiddenBeam"] = hiddenBeam_ ? "1" : "0";
        results_["hulkLeapt"] = hulkLeapt_ ? "1" : "0";
        results_["hulkLanded"] = hulkLanded_ ? "1" : "0";
        results_["golemHits"] = std::to_string(plays(SOUND::GROUND_HIT));
        results_["logStopped"] = logLoopStarted_ && !SoundManager::isplaying(SOUND::LOG_ROLLING_LOOP) ? "1" : "0";
        results_["childCopies"] = std::to_string(childCopies_.size());
        // A has gone by now. B's copy of A's hut releases once the gate opens.
        bool gone = until([&] { return !GloalConstants::isOpponentConnected; }, 10);
        results_["opponentGone"] = gone ? "1" : "0";
        results_["opponentLeftShown"] = toast() == "Opponent left" ? "1" : "0";
        leftAt_ = GloalConstants::initialTimeCapturedOnPlayerLeftRoom;
        engine::GameObject* released = nullptr;
        double releasedAt = -1;
        until(
            [&] {
                for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>())
                    if (u->enemyType == EnemyType::SMALL_SOLDIER && !childCopies_.count(u->instanceId()) &&
                        u->getPhotonView() && u->getPhotonView()->view() &&
                        u->getPhotonView()->view()->creatorActor() == c.localActor()) {
                        released = u->gameObject();
                        releasedAt = EnemySpwaner::GetCurrentTime();
                        return true;
                    }
                return false;
            },
            20);
        if (!released) return;
        results_["releaseAfterLeft"] = std::to_string(releasedAt - leftAt_);
        const engine::ValueArray& d = released->getComponent<engine::room::NetworkView>()->view()->instantiationData();
        results_["releaseEntries"] = std::to_string(d.size());
        results_["releaseTakeOver"] = d.size() == 4 && d[3].kind() == engine::Value::Kind::Bool && d[3].asBool() ? "1" : "0";
        results_["releaseOwner"] = std::to_string(released->getComponent<engine::room::NetworkView>()->ownerActor());
    }

    // What B's copies of A's objects show at this moment.
    void look() {
        for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
            if (u->isMineUpdated()) continue;
            if (auto* t = dynamic_cast<TowerLaser*>(u)) laserBeam_ |= t->laser->isOn();
            if (auto* t = dynamic_cast<TowerHidden*>(u)) {
                hiddenRose_ |= t->currentState == TowerHidden::STATE_RISING;
                hiddenBeam_ |= t->laser->isOn();
            }
            if (auto* h = dynamic_cast<GreenManHulk*>(u)) {
                onLane(h);
                hulkLeapt_ |= h->shadow && !h->shadow->activeSelf() && h->hasStarted() && !h->isWaitToSpwan;
                hulkLanded_ |= h->isJumpComplited;
            }
            if (u->enemyType == EnemyType::LOG && !logLoopStarted_) {
                // The copy's roll sound stands in for what a player hears there until the log's end.
                SoundManager::Play(SOUND::LOG_ROLLING_LOOP);
                logLoopStarted_ = true;
            }
            if (u->enemyType == EnemyType::SMALL_SOLDIER) childCopies_.insert(u->instanceId());
        }
    }

    double leftAt_ = -1;
    bool laserBeam_ = false, hiddenRose_ = false, hiddenBeam_ = false, hulkLeapt_ = false, hulkLanded_ = false;
    bool logLoopStarted_ = false;
    std::set<uint64_t> childCopies_;
};

TEST(OnlineKinds, CopiesShowWhatTheRemoteCallsCarryAndTheDepartedPlayersHutReleasesLater) {
    RoomServerProcess server(KR_ROOM_SERVER_BIN);
    ASSERT_GT(server.port, 0) << "the room server did not start";
    BattleChild a([&](FILE* out) { KindsSide(true, server.port).run(out); });
    BattleChild b([&](FILE* out) { KindsSide(false, server.port).run(out); });
    Results ra = a.read(), rb = b.read();
    ASSERT_EQ(ra.count("error"), 0u) << ra["error"];
    ASSERT_EQ(rb.count("error"), 0u) << rb["error"];

    // On A the hidden tower struck and the brute leapt, so there was something to draw on B.
    EXPECT_EQ(ra["hiddenStruck"], "1");
    EXPECT_EQ(ra["hulkFlew"], "1");
    // The beams and the rise, drawn on B from "callRaseAnimation", "callRaseActive" and the state.
    EXPECT_EQ(rb["laserBeam"], "1");
    EXPECT_EQ(rb["hiddenRose"], "1");
    EXPECT_EQ(rb["hiddenBeam"], "1");
    // "callJumpPos" and "callAttckedAnimationJump" on the brute's copy; "callAttackedRPC" of the
    // golem; "StopSound" of the log's end.
    EXPECT_EQ(rb["hulkLeapt"], "1");
    EXPECT_EQ(rb["hulkLanded"], "1");
    EXPECT_GE(std::stoi(rb["golemHits"]), 1);
    EXPECT_EQ(rb["logStopped"], "1");
    // B's dwarves hit the brute's copy; A, its owner, learnt the new health by "reduceHealthRPC".
    EXPECT_EQ(ra["hulkHurt"], "1");
    // The hut's children show on both clients.
    EXPECT_GE(std::stoi(ra["ownChildren"]), 2);
    EXPECT_GE(std::stoi(rb["childCopies"]), 2);
    // A dropped out; B's copy of the hut released after the 3 s gate, with the take-over entry, and
    // handed the child to A, whom the room still lists.
    EXPECT_EQ(rb["opponentGone"], "1");
    EXPECT_EQ(rb["opponentLeftShown"], "1");
    ASSERT_TRUE(rb.count("releaseAfterLeft"));
    EXPECT_GE(std::stod(rb["releaseAfterLeft"]), 3.0);
    EXPECT_EQ(rb["releaseEntries"], "4");
    EXPECT_EQ(rb["releaseTakeOver"], "1");
    EXPECT_EQ(rb["releaseOwner"], ra["actor"]);
}

// A sends one unit of each kind whose impacts travel as "callAttckedAnimation", and a battle ram, at
// buildings that never strike back and stand in the same place on both clients; its brute lands on
// a block of its own. B only watches A's copies.
class HitCallsSide : public KindsClient {
public:
    struct Kind {
        const char* templ;
        EnemyType type;
        float x, y;
        SOUND hitSound;  // what the copy plays on the call
    };
    static constexpr Kind KINDS[] = {
        {"Bull", EnemyType::BULL, -3, 0, SOUND::CATAPULT_HIT},
        {"PointedArmeredBull", EnemyType::POINTED_ARMERED_BULL, -3, 0, SOUND::CATAPULT_HIT},
        {"Swine", EnemyType::SWINE, -3, 0, SOUND::SWINE_ATTACKED},
        {"Ninja", EnemyType::NINJA, -4, 0, SOUND::KNIFE_ATTACKED},
        {"BombGiant", EnemyType::BOMB_GIANT, -3, 0, SOUND::PUNCH_ATTACKED},
        // It starts in the air above its block, so its first touch of the ground is a landing strike.
        {"GreenManHulk", EnemyType::GREEN_MAN_HULK, -13, 2, SOUND::ATTACKED_GREEN_MAN_HULK},
    };

    HitCallsSide(bool master, int port) : KindsClient(master, port, "hits") {}

private:
    void battle() override {
        PlayerProperties* wall = block("Wall", 2, 1);
        PlayerProperties* pad = block("Pad", -12.5f, 0.6f);
        if (master_) {
            auto& c = engine::room::RoomService::client();
            for (const Kind& k : KINDS) {
                EnemyMovement* u = create(k.templ, k.x, UnitSpawnData::make(0.5f, c.serverTime(), 0), k.y);
                if (k.type == EnemyType::GREEN_MAN_HULK) onLane(u);
            }
            // Far enough back to walk the 5 s before its charge with nothing in front.
            create("BattleRam", -8, UnitSpawnData::make(0.5f, c.serverTime(), 0));
        }
        bool copyLanded = false;
        std::set<EnemyType> hitShown;
        until(
            [&] {
                for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
                    if (u->isMineUpdated()) {
                        // "callAttckedAnimationJump" from B's copy: the copy has landed and struck there.
                        if (auto* h = dynamic_cast<GreenManHulk*>(u)) copyLanded |= h->isJumpComplited;
                        continue;
                    }
                    if (u->enemyType == EnemyType::GREEN_MAN_HULK) onLane(u);
                    engine::GameObject* fx = u->gameObject()->findChild("HitParticles");
                    auto* p = fx ? fx->getComponent<engine::ParticleEffect>() : nullptr;
                    if (p && p->isPlaying()) hitShown.insert(u->enemyType);
                }
                return false;
            },
            9);
        for (const Kind& k : KINDS) {
            results_[std::string("shown.") + k.templ] = hitShown.count(k.type) ? "1" : "0";
            results_[std::string("heard.") + k.templ] = plays(k.hitSound) > 0 ? "1" : "0";
        }
        results_["ramCharge"] = plays(SOUND::BATTAL_RAM_CHARGE) > 0 ? "1" : "0";
        results_["copyLanded"] = copyLanded ? "1" : "0";
        results_["padHurt"] = pad->health < pad->maxHealth ? "1" : "0";
        results_["wallHurt"] = wall->health < wall->maxHealth ? "1" : "0";
    }

    // A building on the layer A's units search, local to each client, too strong to fall.
    PlayerProperties* block(const char* name, float x, float width) {
        auto* go = engine::GameObject::create(name);
        go->tag = "hero";
        go->setLayer(HeroMovement::LAYER_ENEMIES);
        go->transform().setPosition({x, 0, 0});
        auto* box = go->addComponent<engine::BoxCollider2D>();
        box->setSize({width, 3});
        box->setOffset({0, 1.5f});
        auto* p = go->addComponent<PlayerProperties>();
        p->isPlacableTower = true;
        p->maxHealth = p->health = 1e6f;
        return p;
    }
};

TEST(OnlineKinds, ImpactCallsAndTheRamsChargeSoundReachTheCopiesWhoseLandingStrikeHurtsNothing) {
    RoomServerProcess server(KR_ROOM_SERVER_BIN);
    ASSERT_GT(server.port, 0) << "the room server did not start";
    BattleChild a([&](FILE* out) { HitCallsSide(true, server.port).run(out); });
    BattleChild b([&](FILE* out) { HitCallsSide(false, server.port).run(out); });
    Results ra = a.read(), rb = b.read();
    ASSERT_EQ(ra.count("error"), 0u) << ra["error"];
    ASSERT_EQ(rb.count("error"), 0u) << rb["error"];

    // Each kind's copy on B showed its own hit effect and sound from the calls alone.
    for (const auto& k : HitCallsSide::KINDS) {
        EXPECT_EQ(rb[std::string("shown.") + k.templ], "1") << k.templ;
        EXPECT_EQ(rb[std::string("heard.") + k.templ], "1") << k.templ;
    }
    // "ChargeSoundRPC": B heard the charge of A's ram.
    EXPECT_EQ(rb["ramCharge"], "1");
    // The brute landed on its block on both clients; only the owner's landing struck it.
    EXPECT_EQ(ra["copyLanded"], "1");
    EXPECT_EQ(ra["padHurt"], "1");
    EXPECT_EQ(rb["padHurt"], "0");
    EXPECT_EQ(ra["wallHurt"], "1");
    EXPECT_EQ(rb["wallHurt"], "0");
}

}  // namespace
