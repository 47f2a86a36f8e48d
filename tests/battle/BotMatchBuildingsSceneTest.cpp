// A bot match in the real battle scene with a soldier hut and a laser tower in the player's deck:
// both are dealt into the hand and put down by its slots, the hut releases its two children 0.6 s
// apart every cycle, which go out and fight, and decays to one hut blast; the laser tower locks on to
// the bot's units and ramps its damage from the start. The match is the bot's first, on the sheets'
// figures, whatever the data folder holds.
#include "BattleSceneFixture.h"

#include <algorithm>
#include <set>
#include <vector>

#include "combat/PlayerProperties.h"
#include "platform/engine/Prefs.h"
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
    static bool allInHand(EnemySpwaner& c, const std::set<EnemyType>& kinds) {
        for (EnemyType k : kinds)
            if (std::none_of(c.buttonList.begin(), c.buttonList.end(), [k](auto& b) { return b.info.enemytype == k; }))
                return false;
        return true;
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
    // What a bot match is played from, set here rather than found in the data folder: the sheets'
    // figures, deck 1, and the bot's first wave script (a stored count of 0 makes this the first match).
    giveGameData();
    engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 1);
    engine::Prefs::setInt("COUNTER_ONLINE_LEVEL_PLAY", 0);
    GloalConstants::battleDectNo1 = {toInt(E::HUT_SOLDIER), toInt(E::LASER_TOWER), toInt(E::ARCHER), toInt(E::SWORD_MAN),
                                     toInt(E::DWARF),       toInt(E::BIG_GUY),     -1,               -1};
    load(Kind::Bot);
    EnemySpwaner& c = *EnemySpwaner::GetEnemySpwaner();
    // Nobody steers the player's hero: it holds its end of the lane on a deep health pool, so the
    // match lasts until the buildings have had their turn.
    HeroMovement* mine = myHero();
    ASSERT_TRUE(mine && mine->properties);
    mine->properties->maxHealth = 1e6f;
    mine->properties->Health(1e6f);

    std::set<E> wanted{E::HUT_SOLDIER, E::LASER_TOWER};
    Hut* hut = nullptr;
    engine::Ref<engine::GameObject> hutObject, locked;
    bool childFought = false;
    // The laser tower while it stands (its life runs out too).
    engine::Ref<engine::GameObject> laserObject;
    bool laserPlaced = false;
    TowerLaser* laser = nullptr;
    float cycle = 0, full = 0;
    double lastOther = -10;
    std::vector<double> releases;
    // The laser tower leaves the same blast when it goes: the hut's are those of the step it went in.
    std::set<uint64_t> children, blasts;
    int hutBlasts = 0;
    bool hutStood = false;
    // The laser's hits as it logs them, one list per lock: a lock whose unit dies ends its ramp.
    struct Lock {
        engine::Ref<engine::GameObject> on;
        bool botUnit = false;  // a unit of the bot's, not its hero or towers
        std::vector<float> hits;
        float healthAtFirstHit = 0, healthAtThirdHit = 0;
    };
    size_t read = lines.size();
    std::vector<Lock> locks;
    auto healthOf = [](const engine::Ref<engine::GameObject>& g) {
        auto* p = g ? g->getComponent<PlayerProperties>() : nullptr;
        return p ? p->Health() : 0.0f;
    };
    auto readHits = [&] {
        engine::GameObject* on = laser ? laser->lockObj.get() : nullptr;
        for (; read < lines.size(); ++read)
            if (lines[read].rfind("------------ milidamage : ", 0) == 0) {
                if (locks.empty() || on != locks.back().on.get()) {
                    auto* u = on ? on->getComponent<EnemyMovement>() : nullptr;
                    locks.push_back({laser->lockObj, u && !u->isAllies_InOfflineMode, {}, 0, 0});
                }
                Lock& l = locks.back();
                l.hits.push_back(std::stof(lines[read].substr(26)));
                if (l.hits.size() == 1) l.healthAtFirstHit = healthOf(l.on);
                if (l.hits.size() == 3) l.healthAtThirdHit = healthOf(l.on);
            }
    };
    auto rampOnAUnit = [&]() -> const Lock* {
        for (const Lock& l : locks)
            if (l.botUnit && l.hits.size() >= 3) return &l;
        return nullptr;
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
        // A building still to come: play another card to turn the hand over.
        if (!allInHand(c, wanted) && engine::Time::time() - lastOther > 1)
            if (int slot = otherPlayableSlot(c, wanted); slot >= 0) {
                c.buttonClicked(slot);
                lastOther = engine::Time::time();
            }
        laser = laserObject ? laserObject->getComponent<TowerLaser>() : nullptr;
        for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
            if (!hut && u->enemyType == E::HUT_SOLDIER) {
                hut = dynamic_cast<Hut*>(u);
                hutObject = u->gameObject();
            }
            if (!laserPlaced && u->enemyType == E::LASER_TOWER) {
                laserPlaced = true;
                laserObject = u->gameObject();
            }
            if (u->enemyType == E::SMALL_SOLDIER && u->isAllies_InOfflineMode) {
                if (children.insert(u->instanceId()).second) releases.push_back(engine::Time::time());
                childFought = childFought || u->isAttacking;
            }
        }
        const bool hutWent = hutStood && !hutObject;
        hutStood = static_cast<bool>(hutObject);
        for (auto* g : engine::GameObject::all())
            if (g->name == "BlastEffectHut(Clone)" && blasts.insert(g->instanceId()).second && hutWent) ++hutBlasts;
        if (hutObject && cycle == 0 && hut->hasStarted()) {
            cycle = hut->towerProperties.spwanDuration;
            hut->towerProperties.lifeSpwan = cycle + 2;  // two cycles, then its end
        }
        if (laser && full == 0 && laser->hasStarted()) full = laser->damageRange[1];
        if (laser && laser->lockObj && laser->lockObj.get() != locked.get()) {
            locked = laser->lockObj;
            auto* u = locked->getComponent<EnemyMovement>();
            auto* h = locked->getComponent<HeroMovement>();
            EXPECT_FALSE((u && u->isAllies_InOfflineMode) || (h && h->isAllies_InOfflineMode))
                << "the laser locked on to its own side's " << locked->name;
        }
        laser = laserObject ? laserObject->getComponent<TowerLaser>() : nullptr;
        readHits();
        if (hut && !hutObject && childFought && rampOnAUnit()) break;
    }
    ASSERT_NE(hut, nullptr) << "the hut never came out of the hand";
    ASSERT_TRUE(laserPlaced) << "the laser tower never came out of the hand";
    ASSERT_GT(cycle, 1);
    // Two children a cycle, the second 0.6 s after the first (to the step the wait ends in).
    ASSERT_GE(releases.size(), 4u);
    EXPECT_NEAR(releases[1] - releases[0], Hut::SECOND_CHILD_WAIT, engine::Time::FixedStep + 1e-6);
    EXPECT_NEAR(releases[2] - releases[0], cycle, engine::Time::FixedStep + 1e-6);
    EXPECT_NEAR(releases[3] - releases[2], Hut::SECOND_CHILD_WAIT, engine::Time::FixedStep + 1e-6);
    EXPECT_TRUE(childFought) << "no child of the hut attacked";
    // Its life ran out: gone, with one hut blast.
    EXPECT_FALSE(hutObject);
    EXPECT_EQ(hutBlasts, 1);
    // A lock on one of the bot's units held for three hits: the start, then the small hits of the
    // ramp, each taken off the unit's health.
    const Lock* ramp = rampOnAUnit();
    ASSERT_NE(ramp, nullptr) << "no lock on a unit of the bot's lasted three hits";
    const std::vector<float>& hits = ramp->hits;
    EXPECT_NEAR(hits[0], BeamRamp::startDamage(full, TowerLaser::START_DIVISOR), 1e-4);
    EXPECT_NEAR(hits[1], full * 0.05f * 0.25f, 1e-4);
    EXPECT_NEAR(hits[2], full * 0.05f * 0.25f, 1e-4);
    EXPECT_LE(ramp->healthAtThirdHit, ramp->healthAtFirstHit - hits[1] - hits[2] + 1e-3f) << "the unit took the hits";
}

}  // namespace
