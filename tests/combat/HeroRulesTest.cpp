// The hero's damage, death, crowns and status reactions in local matches, and the bot brain.
#include "HeroFixture.h"
#include "combat/HeroMovementBoat.h"
#include "combat/SpineEventsAnimHero.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/AnimController.h"

namespace {

// Drives heroes through local matches and checks what damage, status effects and the bot's brain
// do to their state, their look and the static crowns and result flags. Damage is dealt by calling
// Health with the new value, not with the amount lost. The HeroSandbox tests use the campaign
// flags, HeroClips reads the clip data without any scene, and BotMatch switches to a bot match and
// adds a second hero on the other side.
TEST_F(HeroSandbox, CampaignDeathGivesTheOpponentThreeCrownsOnEveryHit) {
    frames(1);
    PlayerProperties& p = *hero->properties;
    p.Health(0);
    EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 3);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 0);
    EXPECT_TRUE(GloalConstants::isWinLoseOccured);
    EXPECT_FALSE(GloalConstants::IsHeroWin);  // WonLoseOccured(true): the player lost
    EXPECT_EQ(HeroMovement::SELF_HERO_HEALTH, 0);
    // A value below zero counts as dead too. The verdict is not held back by isWinLoseOccured: a
    // second hit on a dead hero announces it again, which makes two log lines.
    p.Health(-5);
    EXPECT_EQ(countStartingWith("==================== WonLoseOccured : True"), 2);
    EXPECT_FALSE(GloalConstants::IsHeroWin);
}

TEST_F(HeroSandbox, LowHealthWarnsOnEveryHitAtAQuarterOrBelow) {
    frames(1);
    int warnings = 0;
    hero->helthCotion.add([&] { ++warnings; });
    PlayerProperties& p = *hero->properties;
    p.maxHealth = 20;
    // The expected numbers are running totals. The limit is inclusive: 6 of 20 is 0.3 and stays
    // silent, 5 of 20 is exactly 0.25 and warns, and 4 warns again.
    for (auto [h, expected] : std::vector<std::pair<float, int>>{{6, 0}, {5, 1}, {4, 2}}) {
        p.Health(h);
        EXPECT_EQ(warnings, expected) << h;
    }
    p.maxHealth = 0;  // a bar never divides by nothing
    p.Health(3);
    EXPECT_EQ(warnings, 3);
}

TEST_F(HeroSandbox, StatusReactionsSetThePlaybackAndTint) {
    frames(1);
    PlayerProperties& p = *hero->properties;
    auto* skeleton = hero->spineEventAnim->animEnemy.get();
    p.applyRage(1, 0, 35, PlayerProperties::NO_TIMER);
    // The base playback of 1.3 raised by 35 percent: 1.3 * 1.35 = 1.755.
    EXPECT_NEAR(hero->playbackSpeed(), 1.755f, 1e-5);
    EXPECT_EQ(skeleton->color(), UtilSingleton::refrence->PINK_COLOR);
    EXPECT_EQ(hero->speed, 1);  // walking speed is never changed by a status
    // Rage given with NO_TIMER does not run out, so it has to be removed before the stun is
    // measured alone.
    p.removeRage(1);
    p.applyStun(2.5f);
    // The stun slows the base rate to 0.55 of itself: 1.3 * 0.55 = 0.715.
    EXPECT_NEAR(hero->playbackSpeed(), 0.715f, 1e-5);
    EXPECT_EQ(skeleton->color(), UtilSingleton::refrence->FREEZ_COLOR);
    // Longer than the 2.5 s stun, so the base rate has to be back by itself.
    seconds(3);
    EXPECT_NEAR(hero->playbackSpeed(), 1.3f, 1e-5);

    // A frozen hero neither walks nor attacks, and resumes at 1.3 when the freeze ends.
    script("at 3.1 hold 0.8 0.5 1\n");
    p.applyFreez(2);
    EXPECT_EQ(hero->playbackSpeed(), 0);
    float before = x(hero);
    // The first 1.5 s lie inside the 2 s freeze, the further second passes its end.
    seconds(1.5);
    // Compared exactly, since a frozen hero must not move even by a rounding step.
    EXPECT_EQ(x(hero), before);
    seconds(1);
    EXPECT_NEAR(hero->playbackSpeed(), 1.3f, 1e-5);
}

TEST_F(HeroSandbox, HitFlashRestoresTheTintOfWhatIsInForce) {
    frames(1);
    auto* skeleton = hero->spineEventAnim->animEnemy.get();
    // Rage with both percentages at 0 changes no numbers but is still in force, so its tint must
    // be the one that returns.
    hero->properties->applyRage(1, 0, 0, PlayerProperties::NO_TIMER);
    hero->properties->Health(9);
    EXPECT_EQ(skeleton->color(), UtilSingleton::refrence->RED_LIGHT_COLOR);
    EXPECT_EQ(playedCount("sound_attacked_got_hit"), 1);
    // Long enough for the red flash to end; the colour goes back to the rage tint, not to a plain
    // one.
    seconds(0.2);
    EXPECT_EQ(skeleton->color(), UtilSingleton::refrence->PINK_COLOR);
}

TEST_F(HeroSandbox, ArrowAimsAtTheCentreOfTheColliderHit) {
    // Only a circle collider on a flyer: the aim is the centre of what was hit.
    engine::GameObject::find("Dummy")->setActive(false);
    auto* flyer = engine::GameObject::find("FlyingDummy");
    flyer->transform().setPosition({-7, 4.5f, 0});
    frames(2);
    EXPECT_EQ(hero->currentState, HeroMovement::HIT_ARROW);
    EXPECT_NEAR(hero->hitPosition.x, -7, 1e-4);
    EXPECT_NEAR(hero->hitPosition.y, 4.5f, 1e-4);
}

// The clip event times are the hero's attack rate; a clip without its end event would hold the hero in
// its attack for ever.
TEST(HeroClips, EveryAttackClipHitsThenEnds) {
    auto data = engine::SkeletonData::load("Hero");
    ASSERT_NE(data, nullptr);
    struct Clip {
        const char* name;
        const char* hit;
        const char* end;
    };
    for (const Clip& c : {Clip{"sword_1", "attack_event", "end_event"}, Clip{"sword_2", "attack_event", "end_event"},
                          Clip{"sword_3", "attack_event", "end_event"}, Clip{"shoot", "attack_event_arrow", "end_event_arrow"}}) {
        const engine::AnimClip* clip = data->findClip(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_FALSE(clip->loop) << c.name;
        // -1 stands for an event that was not found. A missing hit event then fails the test
        // against 0, and a missing end event fails the test against the hit time, so the checks
        // together demand 0 < hit < end <= duration.
        float hit = -1, end = -1;
        for (const auto& e : clip->events) {
            if (e.name == c.hit) hit = e.time;
            if (e.name == c.end) end = e.time;
        }
        EXPECT_GT(hit, 0) << c.name;
        EXPECT_GT(end, hit) << c.name;
        EXPECT_LE(end, clip->duration) << c.name;
    }
}

// ---- the bot's hero -------------------------------------------------------------------------------

class BotMatch : public HeroSandbox {
protected:
    HeroMovement* bot = nullptr;
    // Differs from the campaign flags only in isOpponentBoatMode, which makes the hero of the
    // other side the bot's.
    void matchFlags() override {
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::isOpponentBoatMode = true;
        GloalConstants::isOpponentConnected = false;
    }
    void SetUp() override {
        HeroSandbox::SetUp();
        // The dummy is on the layer the bot's side uses and could pass for one of its units, which
        // would upset the tests that need the bot to have none.
        engine::GameObject::find("Dummy")->setActive(false);
        bot = spawnHero({10, 0, 0}, false);
        ASSERT_NE(bot, nullptr);
        // One step lets the new hero finish its set-up before a test reads it.
        frames(1);
    }
    HeroMovementBoat& brain() { return *bot->heroMovementBoat; }
};

TEST_F(BotMatch, SetUpMakesTheOtherHeroTheBots) {
    EXPECT_TRUE(bot->isBotHero());
    EXPECT_EQ(bot->gameObject()->layer(), HeroMovement::LAYER_ENEMIES);
    EXPECT_EQ(bot->gameObject()->tag, "enemy");
    EXPECT_EQ(bot->layerIdAttacked, HeroMovement::LAYER_ALLIES);
    // The bot stands at the right end, at x = 10, and so attacks to the left.
    EXPECT_EQ(bot->directionToAttack.x, -1);
    EXPECT_EQ(bot->spineEventAnim->animEnemy->skin(), "Red");
    // Both heroes carry a brain component, but only the bot's may run; the player's would
    // otherwise steer against the touches.
    EXPECT_TRUE(brain().enabled());
    EXPECT_FALSE(hero->heroMovementBoat->enabled());
    EXPECT_EQ(UtilSingleton::refrence->botHeroObject.get(), bot->gameObject());
    EXPECT_EQ(UtilSingleton::refrence->mineHeroObject.get(), hero->gameObject());
}

TEST_F(BotMatch, StandsFourSecondsAndRetreatsWhenHit) {
    // Together with the frame from SetUp this stays just short of the four seconds.
    seconds(3.9);
    EXPECT_FALSE(brain().isStartContinue);
    EXPECT_EQ(x(bot), 10);
    int warnings = 0;
    bot->helthCotion.add([&] { ++warnings; });
    bot->properties->Health(1);  // a hit within the first pause still sends it back at once
    EXPECT_EQ(brain().boatStateMode, HeroMovementBoat::GO_DEFEAND);
    seconds(1);
    EXPECT_GT(x(bot), 10.5f);  // walks right, away from the player
    EXPECT_EQ(bot->currentState, HeroMovement::MOVE_BACK_ANIM);
    EXPECT_EQ(warnings, 0);  // never in a bot match
    bot->properties->Health(0);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 3);
    EXPECT_TRUE(GloalConstants::IsHeroWin);  // WonLoseOccured(false): the player won
}

TEST_F(BotMatch, AdvancesOnlyBehindItsOwnUnit) {
    // Well past the opening pause, so it is the lack of a unit and not the pause that holds the
    // bot back.
    seconds(10);
    EXPECT_EQ(x(bot), 10);  // none of its units ahead: it never advances
    EXPECT_EQ(brain().boatStateMode, HeroMovementBoat::IDEAL);
    // Ahead means to the left here: 6 lies between the bot at 10 and the player's side.
    unit("BotUnit", {6, 0, 0}, HeroMovement::LAYER_ENEMIES, "enemy");
    frames(1);
    EXPECT_FALSE(brain().isStartContinue);  // a 1 s pause first
    // Still inside the 1 s pause; the 0.5 s that follow bring the total to about 1.4 s, when the
    // bot must be moving.
    seconds(0.9);
    EXPECT_EQ(x(bot), 10);
    seconds(0.5);
    EXPECT_EQ(brain().boatStateMode, HeroMovementBoat::GO_ATTACKED_RANGE);
    EXPECT_LT(x(bot), 10);
    EXPECT_EQ(bot->currentState, HeroMovement::RUN_ANIMATION);
}

TEST_F(BotMatch, AnAdvancingBotStopsWhenAnEnemyComesIntoSight) {
    unit("BotUnit", {6, 0, 0}, HeroMovement::LAYER_ENEMIES, "enemy");
    // Outlasts the opening stand with a unit already ahead, so the bot is on its way when the
    // enemy appears.
    seconds(5.5);
    ASSERT_EQ(brain().boatStateMode, HeroMovementBoat::GO_ATTACKED_RANGE);
    // Placed relative to where the bot has walked by now, so the distance is 3 whatever ground it
    // has covered.
    unit("PlayerUnit", {x(bot) - 3, 0, 0}, HeroMovement::LAYER_ALLIES, "hero");
    frames(2);
    EXPECT_EQ(brain().boatStateMode, HeroMovementBoat::IDEAL);
    // The brain halts first and the attack starts afterwards, so the arrow state is checked two
    // frames later.
    frames(2);
    EXPECT_EQ(bot->currentState, HeroMovement::HIT_ARROW);
}

}  // namespace
