// A bot match on the lane, headless: the player puts down a soldier hut and a laser tower while
// the bot sends dwarves. The hut releases its two children 0.6 s apart every cycle and decays to one
// hut blast; the laser tower locks on to the bot's dwarves and ramps its damage from the start.
#include <vector>

#include "LaneSandbox.h"
#include "ranged/Hut.h"
#include "ranged/TowerLaser.h"

namespace {

class BotMatchBuildingsTest : public LaneSandbox {
protected:
    void SetUp() override {
        LaneSandbox::SetUp();
        GloalConstants::isOpponentBoatMode = true;
    }
};

TEST_F(BotMatchBuildingsTest, TheHutCyclesAndDecaysWhileTheLaserRampsOnTheBotsUnits) {
    auto* laser = deploy<TowerLaser>("TowerLaser", -3);
    frames(2);
    const float full = laser->damageRange[1];
    auto* hut = deploy<HutSoldier>("HutSoldier", -8);
    float cycle = 0;
    std::vector<double> releases;
    std::vector<uint64_t> seen, blasts;
    engine::Ref<engine::GameObject> locked;
    float lockedHealth = 0;
    std::vector<float> hits;  // what the laser took off its first lock, hit by hit
    double nextDwarf = 0;
    double end = 1e9;
    while (engine::Time::time() < end) {
        if (engine::Time::time() >= nextDwarf) {
            deploy<EnemyMovement>("DwarfKnife", 4, {}, true);
            nextDwarf += 1.5;
        }
        frames(1);
        if (cycle == 0 && hut->hasStarted()) {
            cycle = hut->towerProperties.spwanDuration;
            hut->towerProperties.lifeSpwan = cycle + 2;  // two cycles, then its end
            end = engine::Time::time() + cycle + 3;
        }
        for (auto* g : engine::GameObject::all())
            if (g->name == "SmallSoldier(Clone)" && std::find(seen.begin(), seen.end(), g->instanceId()) == seen.end()) {
                seen.push_back(g->instanceId());
                releases.push_back(engine::Time::time());
            } else if (g->name == "BlastEffectHut(Clone)" &&
                       std::find(blasts.begin(), blasts.end(), g->instanceId()) == blasts.end()) {
                blasts.push_back(g->instanceId());
            }
        if (!locked && laser->lockObj) {
            locked = laser->lockObj;
            lockedHealth = locked->getComponent<PlayerProperties>()->health;
            EXPECT_FALSE(locked->getComponent<EnemyMovement>()->isAllies_InOfflineMode);  // the bot's unit
        }
        if (locked && hits.size() < 3) {
            float h = locked->getComponent<PlayerProperties>()->health;
            if (h < lockedHealth) {
                hits.push_back(lockedHealth - h);
                lockedHealth = h;
            }
        }
    }
    ASSERT_GT(cycle, 1);
    // Two children a cycle, the second 0.6 s after the first (to the step the wait ends in).
    ASSERT_EQ(releases.size(), 4u);
    EXPECT_NEAR(releases[1] - releases[0], Hut::SECOND_CHILD_WAIT, engine::Time::FixedStep + 1e-6);
    EXPECT_NEAR(releases[2] - releases[0], cycle, engine::Time::FixedStep + 1e-6);
    EXPECT_NEAR(releases[3] - releases[2], Hut::SECOND_CHILD_WAIT, engine::Time::FixedStep + 1e-6);
    // Its life ran out: gone, with one hut blast.
    EXPECT_EQ(made("HutSoldier"), 0);
    EXPECT_EQ(blasts.size(), 1u);
    // The laser's first hits on its first lock: the start, then the small hits of the ramp.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0], BeamRamp::startDamage(full, TowerLaser::START_DIVISOR));
    EXPECT_FLOAT_EQ(hits[1], full * 0.05f * 0.25f);
    EXPECT_FLOAT_EQ(hits[2], full * 0.05f * 0.25f);
}

}  // namespace
