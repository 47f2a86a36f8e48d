// A bot match in the real battle scene with a soldier hut and a laser tower in the player's deck:
// both are dealt into the hand and put down by its slots, the hut releases its two children 0.6 s
// apart every cycle and decays to one hut blast, and the laser tower locks on to the bot's units and
// ramps its damage from the start.
#include "BattleSceneFixture.h"

#include <algorithm>
#include <set>
#include <vector>

#include "combat/PlayerProperties.h"
#include "ranged/BeamRamp.h"
#include "ranged/Hut.h"
#include "ranged/TowerLaser.h"

namespace {

class BotMatchBuildingsScene : public BattleScene {
protected:
    // The slot that holds kind k and can be paid for now, or -1.
    static int playableSlot(EnemySpwaner& c, EnemyType k) {
        for (auto& b : c.buttonList)
            if (b.info.enemytype == k && b.info.isEnabled && c.elixir >= b.info.prize) return b.buttonIndex;
        return -1;
    }
    // Any other card that can be paid for, so the hand turns over until the wanted ones come.
    static int otherPlayableSlot(EnemySpwaner& c, const std::set<EnemyType>& wanted) {
        for (auto& b : c.buttonList)
            if (!wanted.count(b.info.enemytype) && b.info.enemytype != EnemyType::Nun && b.info.isEnabled &&
                c.elixir >= b.info.prize)
                return b.buttonIndex;
        return -1;
    }
};

TEST_F(BotMatchBuildingsScene, TheHandsHutAndLaserTowerFightTheBotsUnits) {
    using E = EnemyType;
    GloalConstants::battleDectNo1 = {toInt(E::HUT_SOLDIER), toInt(E::LASER_TOWER), toInt(E::ARCHER), toInt(E::SWORD_MAN),
                                     toInt(E::DWARF),       toInt(E::BIG_GUY),     -1,               -1};
    load(Kind::Bot);
    EnemySpwaner& c = *EnemySpwaner::GetEnemySpwaner();

    std::set<E> wanted{E::HUT_SOLDIER, E::LASER_TOWER};
    Hut* hut = nullptr;
    engine::Ref<engine::GameObject> hutObject, locked;
    TowerLaser* laser = nullptr;
    float cycle = 0, full = 0;
    double lastOther = -10;
    std::vector<double> releases;
    std::set<uint64_t> children, blasts;
    // The laser's hits as it logs them, one list per lock: a lock whose unit dies ends its ramp.
    size_t read = lines.size();
    std::vector<std::vector<float>> locks;
    engine::GameObject* lockedNow = nullptr;
    auto readHits = [&] {
        engine::GameObject* on = laser ? laser->lockObj.get() : nullptr;
        for (; read < lines.size(); ++read)
            if (lines[read].rfind("------------ milidamage : ", 0) == 0) {
                if (locks.empty() || on != lockedNow) locks.emplace_back(), lockedNow = on;
                locks.back().push_back(std::stof(lines[read].substr(26)));
            }
    };
    auto rampSeen = [&] {
        return std::any_of(locks.begin(), locks.end(), [](const auto& l) { return l.size() >= 3; });
    };
    // Three minutes at most: the hand brings both, the hut lives two cycles, the laser finds the bot's units.
    for (int step = 0; step < 180 * 50; ++step) {
        frames(1);
        if (GloalConstants::isWinLoseOccured) break;
        for (E k : {E::HUT_SOLDIER, E::LASER_TOWER})
            if (wanted.count(k))
                if (int slot = playableSlot(c, k); slot >= 0) {
                    c.buttonClicked(slot);
                    wanted.erase(k);
                }
        // A full bar and still no building in the hand: play another card to turn the hand over.
        if (!wanted.empty() && c.elixir >= 9 && engine::Time::time() - lastOther > 4)
            if (int slot = otherPlayableSlot(c, wanted); slot >= 0) {
                c.buttonClicked(slot);
                lastOther = engine::Time::time();
            }
        for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
            if (!hut && u->enemyType == E::HUT_SOLDIER) {
                hut = dynamic_cast<Hut*>(u);
                hutObject = u->gameObject();
            }
            if (!laser && u->enemyType == E::LASER_TOWER) laser = dynamic_cast<TowerLaser*>(u);
            if (u->enemyType == E::SMALL_SOLDIER && u->isAllies_InOfflineMode && children.insert(u->instanceId()).second)
                releases.push_back(engine::Time::time());
        }
        for (auto* g : engine::GameObject::all())
            if (g->name == "BlastEffectHut(Clone)") blasts.insert(g->instanceId());
        if (hutObject && cycle == 0 && hut->hasStarted()) {
            cycle = hut->towerProperties.spwanDuration;
            hut->towerProperties.lifeSpwan = cycle + 2;  // two cycles, then its end
        }
        if (laser && full == 0 && laser->hasStarted()) full = laser->damageRange[1];
        if (laser && !locked && laser->lockObj) {
            locked = laser->lockObj;
            EXPECT_FALSE(locked->getComponent<EnemyMovement>()->isAllies_InOfflineMode) << "the bot's unit";
        }
        readHits();
        if (hut && !hutObject && rampSeen()) break;
    }
    ASSERT_NE(hut, nullptr) << "the hut never came out of the hand";
    ASSERT_NE(laser, nullptr) << "the laser tower never came out of the hand";
    ASSERT_GT(cycle, 1);
    // Two children a cycle, the second 0.6 s after the first (to the step the wait ends in).
    ASSERT_GE(releases.size(), 4u);
    EXPECT_NEAR(releases[1] - releases[0], Hut::SECOND_CHILD_WAIT, engine::Time::FixedStep + 1e-6);
    EXPECT_NEAR(releases[2] - releases[0], cycle, engine::Time::FixedStep + 1e-6);
    EXPECT_NEAR(releases[3] - releases[2], Hut::SECOND_CHILD_WAIT, engine::Time::FixedStep + 1e-6);
    // Its life ran out: gone, with one hut blast.
    EXPECT_FALSE(hutObject);
    EXPECT_EQ(blasts.size(), 1u);
    // A lock held for three hits: the start, then the small hits of the ramp.
    ASSERT_TRUE(locked) << "the laser tower never locked on";
    ASSERT_TRUE(rampSeen()) << "no lock lasted three hits";
    const std::vector<float> hits = *std::find_if(locks.begin(), locks.end(), [](const auto& l) { return l.size() >= 3; });
    EXPECT_NEAR(hits[0], BeamRamp::startDamage(full, TowerLaser::START_DIVISOR), 1e-4);
    EXPECT_NEAR(hits[1], full * 0.05f * 0.25f, 1e-4);
    EXPECT_NEAR(hits[2], full * 0.05f * 0.25f, 1e-4);
}

}  // namespace
