// Damage, death effects, crowns, status tints and the end of the match, offline; the checks on
// what a peer may send; and the faults the base is built to avoid.
#include "UnitFixture.h"
#include "battle/HudCrwonOffline.h"
#include "battle/HudTowerDistroy.h"
#include "units/DwarfKnife.h"

namespace {

// The tests set health, effects or match flags directly and step a few frames to see what the
// unit, its tint, its sounds and the crown counters do. Crowns, the result and the battle's flags
// are static state shared by all units, so tests that run several cases reset them or compare
// against a count taken beforehand. Messages from a peer are imitated by calling the unit's remote
// call table by name.
class DamageTest : public UnitTest {
protected:
    EnemyMovement* ready(const std::string& templ, float x, bool computer = false) {
        auto* u = deploy(templ, x, {}, computer);
        // Only movement is stopped; attacks stay enabled. The two frames then run before the
        // caller touches the unit.
        u->towerProperties.stopMovement = true;
        frames(2);
        return u;
    }
};

TEST_F(DamageTest, AnOfflineDeathPlaysOnceAndDestroysTheUnit) {
    auto* u = ready("DwarfKnife", 0, true);
    props(u)->Health(50);
    EXPECT_TRUE(u->gameObject()->activeSelf());
    props(u)->Health(0);
    props(u)->Health(0);  // a second zero in the same frame
    // Read before the next frame, which removes the unit and leaves this pointer dangling. State 2
    // is therefore set within the Health call itself.
    EXPECT_EQ(u->currentState, 2);
    frames(1);
    EXPECT_EQ(liveCount("DwarfKnife(Clone)"), 0);
    EXPECT_EQ(liveCount("DeadEffect(Clone)"), 1);
    EXPECT_EQ(plays(SOUND::DIE), 1);
}

// The opponent has left, so this client runs both sides: its towers and the opponent's still count.
TEST_F(DamageTest, WhileTheOpponentIsAwayAFallenTowerGivesItsCrownsAndACastleTheResult) {
    struct Case {
        const char* name;
        const char* templ;
        bool opponents;
        int hero, enemy;
        bool over, heroWin;
    } cases[] = {
        {"the away opponent's castle", "TestCastle", true, 3, 0, true, true},
        {"this client's castle, felled by the opponent's units run here", "TestCastle", false, 0, 3, true, false},
        {"the away opponent's crown tower in regular time", "TestCrownTower", true, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows expect absolute values: the last one wants one crown and no result, right after
        // two rows that ended the match with three crowns.
        resetBattleFlags();
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isMasterClient = true;
        GloalConstants::isOpponentConnected = false;
        auto* t = ready(c.templ, c.opponents ? 8 : -8, c.opponents);
        // The fallen tower may be destroyed or merely switched off. The Ref allows the later check
        // to accept either without touching a dead object.
        engine::Ref<engine::GameObject> go = t->gameObject();
        props(t)->Health(0);
        EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, c.hero);
        EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, c.enemy);
        EXPECT_EQ(GloalConstants::isWinLoseOccured, c.over);
        // The winner is compared only when the match is over; a crown tower in regular time
        // decides none.
        if (c.over) { EXPECT_EQ(GloalConstants::IsHeroWin, c.heroWin); }
        frames(1);
        EXPECT_FALSE(go && go->activeInHierarchy());
    }
}

TEST_F(DamageTest, DeathEffectsByKind) {
    struct Case {
        EnemyType kind;
        const char* templ;  // "" for none
        SOUND sound;
        // Whether a second DieEffect on the same unit makes another effect. True expects two
        // objects from two calls, false expects one.
        bool everyCall;
    };
    const Case cases[] = {
        {EnemyType::SMALL_SOLDIER, "DeadEffect", SOUND::GIRL_DIE, false},
        {EnemyType::DWARF, "DeadEffect", SOUND::DIE, false},
        {EnemyType::ARCHER_BALLOON, "DeadEffectAir", SOUND::GIRL_DIE, false},
        {EnemyType::DRAGON, "DeadEffectAir", SOUND::DIE, false},
        {EnemyType::DUMB_SOLDIER, "BlastDieDumbSolider", SOUND::BOMB_BLAST_BOMBER_TOWER, false},
        {EnemyType::HUT_SOLDIER, "BlastEffectHut", SOUND::BOMB_BLAST_BOMBER_TOWER, true},
        {EnemyType::TOWER_ARROW_PLACABLE, "BlastEffecDieTowerArcher", SOUND::BOMB_BLAST_BOMBER_TOWER, true},
        {EnemyType::STONE_MAN_BIG, "", SOUND::STONE_MAN_DIE, true},
        {EnemyType::BATTLE_RAM, "", SOUND::NONE, true},
        {EnemyType::COINS, "", SOUND::NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toInt(c.kind));
        auto* u = ready("SmallSoldier", 0);
        // Every row uses the same soldier with its kind overwritten, so the effect and sound must
        // be chosen from enemyType and not from the template.
        u->enemyType = c.kind;
        // Effects of earlier rows may still be alive and several rows share a template, so only
        // the increase counts. The sound count is cumulative for the same reason.
        int before = c.templ[0] ? liveCount(std::string(c.templ) + "(Clone)") : 0;
        int soundsBefore = c.sound == SOUND::NONE ? 0 : plays(c.sound);
        // Called directly rather than through a death, so the unit survives both calls and can be
        // destroyed by the test. The height of -5 also lies below the hut's limit of -3.
        u->DieEffect({0, -5, 0});
        u->DieEffect({0, -5, 0});
        int made = c.templ[0] ? liveCount(std::string(c.templ) + "(Clone)") - before : 0;
        EXPECT_EQ(made, c.templ[0] ? (c.everyCall ? 2 : 1) : 0);
        if (c.sound != SOUND::NONE) { EXPECT_GT(plays(c.sound), soundsBefore); }
        engine::destroy(u->gameObject());
        frames(1);
    }
    // A hut's blast below -3 is raised to -2.5.
    bool raised = false;
    for (auto* g : engine::GameObject::all())
        if (g->name == "BlastEffectHut(Clone)") raised |= g->transform().position().y == -2.5f;
    EXPECT_TRUE(raised);
}

TEST_F(DamageTest, CrownSettersSetNeverAdd) {
    auto* banner = engine::GameObject::create("Banner")->addComponent<HudTowerDistroy>();
    EnemyMovement::Set_HERO_STAR_COLLECTED(1);
    EnemyMovement::Set_HERO_STAR_COLLECTED(1);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 1);
    // Offline without a campaign HUD a 3 becomes 2.
    EnemyMovement::Set_HERO_STAR_COLLECTED(3);
    // The count goes from 1 to 2, not to 4: the setter stores the adjusted value and adds nothing.
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 2);
    auto* hud = engine::GameObject::create("Hud")->addComponent<HudCrwonOffline>();
    hud->timeLeft = 0;
    // The same 3 is now kept, because a campaign HUD exists, and the HUD is told once.
    EnemyMovement::Set_HERO_STAR_COLLECTED(3);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 3);
    EXPECT_EQ(hud->activeCrownTowerOnlyCalls, 1);
    // The opponent's crowns show only online or in a bot match.
    EnemyMovement::Set_ENEMY_STAR_COLLECTED(1);
    EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 1);
    GloalConstants::isOpponentBoatMode = true;
    EnemyMovement::Set_ENEMY_STAR_COLLECTED(1);
    // In each pair the first value is true for the player's side. The two calls with 1 both show,
    // then the 3 reduced to 2, then the full 3. The opponent's first crown is counted but not
    // shown; the second, in a bot match, gives the last entry.
    std::vector<std::pair<bool, int>> expected{{true, 1}, {true, 1}, {true, 2}, {true, 3}, {false, 1}};
    EXPECT_EQ(banner->shown, expected);
}

TEST_F(DamageTest, StatusTintsFollowTheirOwnEvents) {
    auto* u = ready("SmallSoldier", 0);
    auto* sk = skel(u);
    props(u)->applyStun(5);
    // Stuns are counted, so this one needs its own removeStun. Their slowdown does not multiply:
    // two stuns still give 0.55, not 0.3025.
    props(u)->applyStun(5);
    EXPECT_EQ(sk->color().r, hub->FREEZ_COLOR.r);
    EXPECT_FLOAT_EQ(anim(u)->speed(), 0.55f);
    props(u)->removeStun();
    EXPECT_EQ(sk->color().r, hub->FREEZ_COLOR.r) << "one stun still in force";
    EXPECT_FLOAT_EQ(anim(u)->speed(), 0.55f);
    // A stunned unit does not flash.
    props(u)->Health(props(u)->health - 1);
    // Checked both during the time a flash would take and after it, since a flash ending would
    // also write the colour.
    frames(2);
    EXPECT_EQ(sk->color().r, hub->FREEZ_COLOR.r);
    seconds(0.3);  // the flash sequence runs out
    EXPECT_EQ(sk->color().r, hub->FREEZ_COLOR.r);
    props(u)->removeStun();
    EXPECT_EQ(sk->color(), engine::Color::white());
    EXPECT_FLOAT_EQ(anim(u)->speed(), 1);
    // The end of a freeze restores white and speed 1 even while rage holds.
    props(u)->applyRage(1, 0, 50, PlayerProperties::NO_TIMER);
    EXPECT_EQ(sk->color().g, hub->PINK_COLOR.g);
    // A rage of 50 adds 50 percent to the speed of 1.
    EXPECT_FLOAT_EQ(anim(u)->speed(), 1.5f);
    props(u)->applyFreez(0.1f);
    EXPECT_FLOAT_EQ(anim(u)->speed(), 0);
    seconds(0.2);
    EXPECT_EQ(sk->color(), engine::Color::white());
    EXPECT_FLOAT_EQ(anim(u)->speed(), 1);
    // The rage is still counted here although tint and speed no longer show it, so neither can be
    // used to tell whether rage holds.
    EXPECT_EQ(u->counterRage, 1);
}

TEST_F(DamageTest, TheHitFlashEndsInTheTintOfWhatHolds) {
    auto* u = ready("SmallSoldier", 0);
    // With no timer the rage outlasts the flash, so pink is the right tint to return to; restoring
    // plain white would fail.
    props(u)->applyRage(1, 0, 10, PlayerProperties::NO_TIMER);
    props(u)->Health(props(u)->health - 1);
    frames(1);
    EXPECT_EQ(skel(u)->color().g, hub->RED_LIGHT_COLOR.g);
    seconds(0.2);
    EXPECT_EQ(skel(u)->color().g, hub->PINK_COLOR.g);
}

TEST_F(DamageTest, AfterTheResultWinnersCheerAndLosersGoOnce) {
    auto* mine = ready("SmallSoldier", 0);
    auto* theirs = ready("DwarfKnife", 5, true);
    auto* tower = ready("TestCrownTower", 8, true);
    GloalConstants::IsHeroWin = true;
    GloalConstants::isWinLoseOccured = true;
    frames(1);
    // The winner's unit goes to state 11, while the loser's waits in state 0 until its pending
    // LooseDieAll runs.
    EXPECT_EQ(mine->currentState, 11);
    EXPECT_EQ(theirs->currentState, 0);
    EXPECT_TRUE(theirs->isInvoking("LooseDieAll"));
    // With the one frame before, this stays under the 0.6 s delay. The further 0.14 s brings the
    // total to about 0.65 s and past it.
    seconds(0.5);
    EXPECT_TRUE(theirs->gameObject()->activeSelf()) << "0.6 s after the result, not before";
    seconds(0.14);
    // Asked by name, because the unit's pointer is no longer valid once it has been removed.
    EXPECT_EQ(liveCount("DwarfKnife(Clone)"), 0);
    // The tower is left alone and, held every step, keeps only one call pending at a time.
    EXPECT_TRUE(tower->gameObject()->activeSelf());
    EXPECT_TRUE(tower->isInvoking("LooseDieAll"));
}

TEST_F(DamageTest, TheDecayOfABuildingNeverDividesByZero) {
    auto* tower = ready("TestCrownTower", 0);
    tower->towerProperties.enableAutoLifeReduction = true;
    // The health lost per second is the full health divided by this span. A zero must mean no
    // decay, so the 100 stays exact over five steps.
    tower->towerProperties.lifeSpwan = 0;
    frames(5);
    EXPECT_FLOAT_EQ(props(tower)->health, 100);
    tower->towerProperties.lifeSpwan = 10;  // 100 health over 10 s
    seconds(1);
    // 100 health over 10 s loses 10 in one second. The tolerance covers the rounding of many small
    // steps.
    EXPECT_NEAR(props(tower)->health, 90, 0.01f);
}

TEST_F(DamageTest, PeerHealthIsCheckedForForm) {
    auto* u = ready("SmallSoldier", 0);
    auto& table = u->rpcTable();
    std::string why;
    // Goes through the table as a peer's message would, so the argument's type is checked before
    // the handler sees the value. The values below pass that type check and are then judged by the
    // handler.
    auto call = [&](float h) { return table.call("reduceHealthRPC", {engine::Value(h)}, {}, &why); };
    EXPECT_FALSE(table.call("reduceHealthRPC", {engine::Value(1.0)}, {}, &why)) << "a double is not the float it takes";
    call(std::nanf(""));
    EXPECT_FLOAT_EQ(props(u)->health, 150) << "NaN dropped";
    call(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(props(u)->health, 150) << "infinity dropped";
    // Well above the soldier's 150, and still accepted as it is.
    call(400);
    EXPECT_FLOAT_EQ(props(u)->health, 400) << "no upper clamp: a copy built at another level";
    call(-5);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 0) << "a negative health counts as 0, and 0 is death";
    // No frame has run since the fatal call, so the unit is only marked for removal and can still
    // be read.
    EXPECT_TRUE(u->destroyRequested());
}

TEST_F(DamageTest, DroppedCallsWarnOncePerNamePerBattle) {
    auto* a = ready("DwarfKnife", 0);
    auto* b = ready("DwarfKnife", 3);
    auto* target = engine::GameObject::create("T");
    target->setLayer(9);
    target->tag = "enemy";
    target->transform().setPosition({0.4f, 0, 0});
    target->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 1});
    target->addComponent<PlayerProperties>()->health = 1000;
    // One unit attacks twice and another of its kind once. Three dropped calls must give a single
    // warning, so the memory is keyed by the call's name and not by the unit.
    for (auto* u : {a, b, a}) {
        u->checkAttackImplDuplicacy = true;
        u->AttackImpl();
    }
    // Needs both the call's name and the words about not sending, so other log lines that mention
    // the call are not counted.
    int warned = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("callAttackedRPC") != std::string::npos && l.find("not sent") != std::string::npos;
    }));
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(plays(SOUND::KNIFE_ATTACKED), 3);
    // Forgets which names have been warned about. The next dropped call is logged again, making
    // two lines in all: one from each battle.
    EnemyMovement::ResetBattleStatics();
    a->checkAttackImplDuplicacy = true;
    a->AttackImpl();
    EXPECT_EQ(countStartingWith("room: remote call callAttackedRPC"), 2) << "again in the next battle";
}

TEST_F(DamageTest, TheTearDownRemovesLocalUnitsExceptInBotMatches) {
    auto* u = ready("SmallSoldier", 0);
    GloalConstants::DestroyAllGameObjects = true;
    // The tear-down flag is already raised, so only the bot match keeps the unit alive during this
    // frame. Clearing it later, with the flag still up, is enough for the unit to go.
    GloalConstants::isOpponentBoatMode = true;
    frames(1);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 1);
    GloalConstants::isOpponentBoatMode = false;
    frames(2);
    EXPECT_EQ(liveCount("SmallSoldier(Clone)"), 0);
    (void)u;
}

}  // namespace

namespace {

// A kind with a release (a split, an unload) claims it through the base's latch.
class Releaser : public EnemyMovement {
public:
    int releases = 0;
    void release() {
        // tryRelease answers true to the first caller only, so the counter shows how often the
        // release body would have run.
        if (tryRelease()) ++releases;
    }
};

TEST_F(DamageTest, AReleaseRunsOnceAndThenPeerHealthIsIgnored) {
    auto* go = engine::GameObject::create("Releaser");
    auto* p = go->addComponent<PlayerProperties>();
    p->health = p->maxHealth = 100;
    auto* r = go->addComponent<Releaser>();
    // This unit is not built from a template, so its properties are linked by hand before the
    // first frame runs.
    r->properties = p;
    frames(1);
    r->release();
    r->release();
    EXPECT_EQ(r->releases, 1);
    EXPECT_TRUE(r->released());
    std::string why;
    // A finite float that a living unit would accept. It is ignored because the release has been
    // claimed, and health stays at 100.
    r->rpcTable().call("reduceHealthRPC", {engine::Value(10.0f)}, {}, &why);
    EXPECT_FLOAT_EQ(p->health, 100);
}

}  // namespace
