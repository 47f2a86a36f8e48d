// Two clients, each in its own process with its own engine, fight an online battle through a real
// kolvane-room-server: units cross over after the same remaining wait, hits on the other client's
// units travel as "reduceHealthRPC" to their owner, and crowns and the result agree on both sides.
#include <cmath>
#include <set>

#include "TwoClientBattle.h"
#include "combat/PlayerProperties.h"
#include "net/UtilSingleton.h"
#include "platform/room/NetworkView.h"
#include "tests/platform_room/RoomServerProcess.h"
#include "units/UnitSpawnData.h"

namespace {

// One client's side of the battle, run in a child process.
class Side : public BattleClient {
public:
    Side(bool master, int port) : BattleClient(master, port, "units") {}

private:
    void battle() override {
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
                    if (u->hasStarted() && !u->isWaitToSpwan && !revealed.count(id)) {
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
        wait(1.0);  // the result settles on both sides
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
};

TEST(OnlineUnits, UnitsDamageCrownsAndTheResultAgreeOnBothClients) {
    RoomServerProcess server(KR_ROOM_SERVER_BIN);
    ASSERT_GT(server.port, 0) << "the room server did not start";
    BattleChild a([&](FILE* out) { Side(true, server.port).run(out); });
    BattleChild b([&](FILE* out) { Side(false, server.port).run(out); });
    Results ra = a.read(), rb = b.read();
    ASSERT_EQ(ra.count("error"), 0u) << ra["error"];
    ASSERT_EQ(rb.count("error"), 0u) << rb["error"];

    // The soldiers created by A show on B, and B's dwarf on A, after the same remaining wait. The
    // margin allows for two processes getting the CPU at different moments on a busy machine.
    EXPECT_EQ(ra["soldiersSeen"], "3");
    EXPECT_EQ(rb["soldiersSeen"], "3");
    EXPECT_EQ(ra["dwarvesSeen"], "1");
    constexpr double kRevealMargin = 0.3;
    ASSERT_TRUE(ra.count("revealOwn.15") && rb.count("reveal.15"));
    EXPECT_NEAR(std::stod(ra["revealOwn.15"]), std::stod(rb["reveal.15"]), kRevealMargin);
    ASSERT_TRUE(rb.count("revealOwn.19") && ra.count("reveal.19"));
    EXPECT_NEAR(std::stod(rb["revealOwn.19"]), std::stod(ra["reveal.19"]), kRevealMargin);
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
