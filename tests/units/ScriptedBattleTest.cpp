// A whole offline battle on the fixed clock: three small soldiers against a knife dwarf, then the
// computer's crown tower and castle; and the same battle twice gives the same trace.
#include <iostream>
#include <set>
#include <sstream>

#include "UnitFixture.h"
#include "battle/HudCrwonOffline.h"

namespace {

// Plays a complete battle without input and records what a watcher would notice. run deploys both
// sides, advances one frame at a time for up to 60 s of battle time, and compares each watched
// unit, effect and score with what it saw the step before, writing the differences as trace lines.
// It stops a second after the result and hands back this record, which the tests then check. Two
// runs can be compared line by line because fresh rebuilds and reseeds the engine in between.
struct BattleRun {
    std::vector<std::string> trace;  // "step: event"
    int heroStars = -1;
    bool result = false, heroWin = false, gameOver = false;
    // Negative until a result is seen.
    double resultTime = -1;
    int deadEffects = 0, towerBlasts = 0, dieSounds = 0;
    // Start true and are and-ed at each step, so one bad step spoils them for good.
    bool hiddenDuringWait = true, stillDuringWait = true;
    bool playersWin = true;        // every player unit in state 11 after the result
    // The negative value also marks that the moment has not been recorded yet.
    double computerGoneAt = -1;    // when the last computer unit left after the result
    bool computerIdle = false;     // the computer's walker went idle at the result
    bool crownTowerGone = false;
};

class ScriptedBattleTest : public UnitTest {
protected:
    // Watches what a player would notice, once per step.
    struct Watch {
        // Comes back null once the unit is destroyed, so the list can outlive its units.
        engine::Ref<EnemyMovement> unit;
        // Emptied when the unit's end has been noted, which keeps that line from repeating at
        // later steps.
        std::string label;
        float health;
        bool waiting;
    };

    BattleRun run(bool campaignHudWithTime) {
        BattleRun r;
        if (campaignHudWithTime) {
            auto* hud = engine::GameObject::create("CampaignHud")->addComponent<HudCrwonOffline>();
            hud->timeLeft = 30;
        }
        std::vector<Watch> watched;
        auto watch = [&](EnemyMovement* u, const std::string& label) {
            watched.push_back({u, label, props(u)->health, true});
        };
        watch(deploy("TestCrownTower", -8), "hero tower");
        watch(deploy("TestCastle", -11), "hero castle");
        EnemyMovement* crown = deploy("TestCrownTower", 8, {}, true);
        watch(crown, "enemy tower");
        watch(deploy("TestCastle", 11, {}, true), "enemy castle");
        std::vector<EnemyMovement*> soldiers;
        for (int i = 0; i < 3; ++i) {
            soldiers.push_back(deploy("SmallSoldier", -4, spawnNow()));
            watch(soldiers.back(), "soldier " + std::to_string(i));
        }
        EnemyMovement* dwarf = deploy("DwarfKnife", 4, spawnNow(), true);
        watch(dwarf, "dwarf");
        // Starts at 30, far behind the castle at 11, so that a computer unit is still alive when
        // the result falls.
        EnemyMovement* walker = deploy("DumbSoldier", 30, spawnNow(), true);
        watch(walker, "walker");

        // An effect lives for many steps; remembering its instance id makes it count once.
        std::set<uint64_t> seenEffects;
        int hero = 0, enemy = 0;
        // The limit is battle time turned into steps: with a step of 0.02 s it would be 3000. It
        // ends a battle that never reaches a result.
        for (int step = 0; step < 60 / engine::Time::FixedStep; ++step) {
            frames(1);
            double t = engine::Time::time();
            auto note = [&](const std::string& e) {
                std::ostringstream s;
                s << engine::Time::fixedStepCount() << ": " << e;
                r.trace.push_back(s.str());
            };
            if (t < 1.48) {
                for (auto* s : soldiers) {
                    r.hiddenDuringWait &= skel(s)->alpha() == 0;
                    r.stillDuringWait &= s->transform().position().x == -4;
                }
            }
            for (auto& w : watched) {
                EnemyMovement* u = w.unit.get();
                // A unit counts as gone as soon as it is marked for destruction or switched off,
                // not only when its object has vanished.
                if (!u || u->gameObject()->isDestroying() || !u->gameObject()->activeSelf()) {
                    if (!w.label.empty()) note("gone " + w.label);
                    // Has to come before the label is cleared, since the label is what identifies
                    // the tower.
                    if (w.label == "enemy tower") r.crownTowerGone = true;
                    w.label.clear();
                    continue;
                }
                // Notes the change from waiting to deployed. Each watch starts as waiting, so a
                // unit without a wait is noted at its first step.
                if (w.waiting && !u->isWaitToSpwan) note("deploy " + w.label);
                w.waiting = u->isWaitToSpwan;
                float h = props(u)->health;
                // Only a drop is noted, with the fraction cut off: from 100 to 70.6 writes 70. A
                // rise just becomes the new level to compare with.
                if (h < w.health) note("hit " + w.label + " " + std::to_string(static_cast<int>(h)));
                w.health = h;
            }
            for (auto* g : engine::GameObject::all()) {
                if (seenEffects.count(g->instanceId())) continue;
                if (g->name == "DeadEffect(Clone)") ++r.deadEffects;
                else if (g->name == "BlastEffecDieTowerArcher(Clone)") ++r.towerBlasts;
                else continue;
                seenEffects.insert(g->instanceId());
                note("effect " + g->name);
            }
            if (EnemyMovement::HERO_STAR_COUNT != hero || EnemyMovement::ENEMY_STAR_COUNT != enemy) {
                hero = EnemyMovement::HERO_STAR_COUNT;
                enemy = EnemyMovement::ENEMY_STAR_COUNT;
                note("crowns " + std::to_string(hero) + ":" + std::to_string(enemy));
            }
            // The second condition keeps the first moment and winner, though the global flag stays
            // set.
            if (GloalConstants::isWinLoseOccured && !r.result) {
                r.result = true;
                r.resultTime = t;
                r.heroWin = GloalConstants::IsHeroWin;
                note(std::string("result ") + (r.heroWin ? "won" : "lost"));
            }
            // The raw pointer is read only shortly after the result, well before the walker is
            // removed at about 0.6 s. The last step inside the window decides.
            if (r.result && t > r.resultTime + 0.04 && t < r.resultTime + 0.1 && walker)
                r.computerIdle = walker->currentState == walker->getIdolState();
            if (r.result && r.computerGoneAt < 0 && liveCount("DumbSoldier(Clone)") == 0) r.computerGoneAt = t;
            // The extra second leaves time for that removal and for the soldiers to reach their
            // winning state.
            if (r.result && t > r.resultTime + 1.0) break;
        }
        // Fallen soldiers have an empty reference and are passed over, so only survivors must be
        // in the winning state.
        for (auto& w : watched)
            if (auto* u = w.unit.get(); u && u->isAllies_InOfflineMode && u->enemyType == EnemyType::SMALL_SOLDIER)
                r.playersWin &= u->currentState == u->getWinState();
        r.heroStars = EnemyMovement::HERO_STAR_COUNT;
        r.gameOver = LoadingScene::IsGameOver;
        r.dieSounds = plays(SOUND::DIE);
        (void)crown;
        (void)dwarf;
        return r;
    }

    // A fresh engine and battle, seeded.
    BattleRun fresh(bool hud) {
        // Called by hand in the middle of a test; the framework's own TearDown later closes the
        // set-up made here.
        TearDown();
        SetUp();
        return run(hud);
    }
};

TEST_F(ScriptedBattleTest, SoldiersBeatTheDwarfAndTakeBothTowers) {
    BattleRun r = run(false);
    EXPECT_TRUE(r.hiddenDuringWait);
    EXPECT_TRUE(r.stillDuringWait);
    EXPECT_EQ(r.deadEffects, 1) << "the dwarf dies once";
    EXPECT_EQ(r.dieSounds, 1);
    EXPECT_TRUE(r.crownTowerGone);
    EXPECT_EQ(r.towerBlasts, 1);
    ASSERT_TRUE(r.result);
    // No campaign HUD: the time left reads -10, so the castle counts 2.
    EXPECT_EQ(r.heroStars, 2);
    EXPECT_TRUE(r.heroWin);
    EXPECT_TRUE(r.gameOver);
    EXPECT_TRUE(r.playersWin);
    EXPECT_TRUE(r.computerIdle);
    EXPECT_NEAR(r.computerGoneAt - r.resultTime, 0.6, 0.05);
    // Prints the event list only after a failed check, to show where the battle went another way.
    if (HasFailure())
        for (auto& l : r.trace) std::cout << l << "\n";
}

TEST_F(ScriptedBattleTest, ACampaignHudWithTimeLeftGivesThreeCrowns) {
    BattleRun r = run(true);
    ASSERT_TRUE(r.result);
    // The same victory with 30 s on the HUD is worth one crown more than the 2 without it.
    EXPECT_EQ(r.heroStars, 3);
}

TEST_F(ScriptedBattleTest, TheSameSeedGivesTheSameTrace) {
    BattleRun a = run(false);
    BattleRun b = fresh(false);
    // Two empty traces would be equal as well and prove nothing.
    ASSERT_FALSE(a.trace.empty());
    // Each line begins with its step number, so a shift in timing fails here even if the events
    // are the same.
    EXPECT_EQ(a.trace, b.trace);
}

}  // namespace
