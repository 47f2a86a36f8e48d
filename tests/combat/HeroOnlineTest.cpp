// The online hero on one client: the copy of the opponent's hero, its stream and forced attacks,
// the peer's health messages, and who decides a hero's death.
#include <limits>

#include "HeroFixture.h"
#include "platform/anim/AnimController.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomService.h"

namespace {

// Puts one client in an online match with two heroes: its own from the scene, and a copy bound to
// a view this client does not run. No real peer takes part; the tests hand stream values and
// remote calls straight to the heroes, then read the animator, the crowns and the static healths.
// A death of the copy is decided here. A death of the own hero waits for otherGotDamaged while the
// opponent is connected, and is decided here once the opponent is gone.
class OnlineHero : public HeroSandbox {
protected:
    engine::room::RoomClient room;  // outlives the objects bound to its views
    HeroMovement* copy = nullptr;
    static constexpr int COPY_VIEW = 42;

    void matchFlags() override {
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isOpponentConnected = true;
        PhotonSuperclass::isOffline = false;
    }
    void SetUp() override {
        HeroSandbox::SetUp();
        // Takes the dummy out of play so that the own hero does not fight it during these tests.
        engine::GameObject::find("Dummy")->setActive(false);
        // The opponent's hero as this client sees it: a view this client does not run.
        SceneResync::objectsOffline[COPY_VIEW] = false;
        engine::Assets::InstantiateOptions o;
        o.position = engine::Vec3{5, 0, 0};
        // The view is bound before awake, so the hero's set-up already finds that it is not its
        // owner. The ownership entry above has to be in place by then too.
        o.beforeAwake = [this](engine::GameObject* go) {
            go->getComponent<engine::room::NetworkView>()->bind(room.registerSceneView(COPY_VIEW));
        };
        copy = engine::Assets::instantiate("Hero", o)->getComponent<HeroMovement>();
        frames(1);
    }
    // Builds a stream for reading and passes it in directly, so a test depends on neither room
    // traffic nor its timing.
    void stream(engine::ValueArray values) {
        engine::room::SerializeStream s(false, std::move(values));
        copy->serialize(s, {});
    }
};

TEST_F(OnlineHero, TheCopyIsTheOpponentsAndFollowsTheStreamSmoothly) {
    EXPECT_FALSE(copy->isMineUpdated());
    EXPECT_EQ(copy->gameObject()->layer(), HeroMovement::LAYER_ENEMIES);
    // The step is the distance divided by this rate: 3 / 10 = 0.3, which takes the copy from 5 to
    // 5.3 after one frame and to 8 after ten.
    engine::room::RoomService::client().setSerializationRate(10);
    stream({engine::Value(8.0f), engine::Value(0.0f)});  // 3 ahead: 0.3 a step
    frames(1);
    EXPECT_NEAR(x(copy), 5.3f, 1e-4);
    frames(9);
    EXPECT_NEAR(x(copy), 8.0f, 1e-4);
    frames(3);
    EXPECT_NEAR(x(copy), 8.0f, 1e-4);  // arrived, stays
}

TEST_F(OnlineHero, GarbageOnTheStreamIsDroppedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A position needs two finite floats within range. An integer is refused rather than
    // converted, a single value is too few, and 1e6 and -25 are well-formed but too far out.
    for (const engine::ValueArray& bad : std::vector<engine::ValueArray>{
             {engine::Value(nan), engine::Value(1.0f)},
             {engine::Value(1.0f), engine::Value(inf)},
             {engine::Value("abc"), engine::Value(1.0f)},
             {engine::Value(int32_t(3)), engine::Value(1.0f)},
             {engine::Value(1.0f)},
             {engine::Value(1e6f), engine::Value(0.0f)},
             {engine::Value(0.0f), engine::Value(-25.0f)},
         }) {
        lines.clear();
        stream(bad);
        frames(1);
        EXPECT_EQ(countStartingWith("hero stream: "), 1);
        // The copy is never put back between rows, so a single accepted row would also fail the
        // rows after it.
        EXPECT_NEAR(x(copy), 5, 1e-4);
        EXPECT_TRUE(std::isfinite(copy->rigidBody->position().y));
    }
}

TEST_F(OnlineHero, ForcedAnimationTakesOnlyAttackStates) {
    for (auto [state, taken] : std::vector<std::pair<int, bool>>{{2, true}, {6, true}, {99, false}, {4, false}, {0, false}, {-1, false}}) {
        lines.clear();
        // No row sends 3, so a refused state shows as 3 staying in place.
        copy->animator->setInteger("state", 3);
        copy->callFourceAnimation(state);
        EXPECT_EQ(copy->animator->getInteger("state"), taken ? state : 3) << state;
        EXPECT_EQ(countStartingWith("callFourceAnimation: "), taken ? 0 : 1) << state;
        // Even an accepted state reaches only the animator; the hero's own state machine stays
        // idle.
        EXPECT_EQ(copy->currentState, HeroMovement::IDOL_ANIM);
    }
}

TEST_F(OnlineHero, KillingTheCopyWinsHere) {
    // The copy's health is lowered on this client, as a hit judged here would do, and the crowns
    // follow without any message from the peer.
    copy->properties->Health(0);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 3);
    EXPECT_TRUE(GloalConstants::IsHeroWin);  // the flag names the other side (not master) as loser
    EXPECT_EQ(HeroMovement::ENEMY_HERO_HEALTH, 0);
}

TEST_F(OnlineHero, TheOwnHeroBurnedHereDecidesNothingWhileTheOpponentIsThere) {
    const float before = HeroMovement::SELF_HERO_HEALTH;
    // Both the partial loss and the death that follows leave SELF_HERO_HEALTH and the crowns
    // alone, because the owner does not judge its own hero while the opponent is connected.
    hero->properties->Health(hero->properties->Health() - 4);  // a fire-pit tick on the owner's client
    hero->properties->Health(0);
    EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, 0);
    EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 0);
    EXPECT_FALSE(GloalConstants::isWinLoseOccured);
    EXPECT_EQ(HeroMovement::SELF_HERO_HEALTH, before);
    // The opponent, who judged the same tick on its copy, sends the health that counts.
    hero->otherGotDamaged(0);
    EXPECT_EQ(HeroMovement::SELF_HERO_HEALTH, 0);
    EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 3);
}

TEST_F(OnlineHero, PeerHealthMessagesAreChecked) {
    struct Case {
        const char* name;
        bool onCopy;
        float h;
        bool taken;
        float stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{
             {"own hero", false, 7, true, 7},
             {"negative means 0", false, -3, true, 0},
             {"above the maximum is kept", false, 25, true, 25},
             {"not a number", false, nan, false, 0},
             {"infinite", false, std::numeric_limits<float>::infinity(), false, 0},
             {"a hero this client does not run", true, 1, false, 0},
         }) {
        SCOPED_TRACE(c.name);
        lines.clear();
        HeroMovement* target = c.onCopy ? copy : hero;
        // Both healths restart at 9, a value no row sends, so a refused message shows as 9 left
        // untouched. For refused rows the stored column is not read. An accepted -3 is stored as
        // 0, while 25 is stored as it came.
        target->properties->health = 9;
        HeroMovement::SELF_HERO_HEALTH = 9;
        target->otherGotDamaged(c.h);
        EXPECT_EQ(countStartingWith("otherGotDamaged: "), c.taken ? 0 : 1);
        EXPECT_EQ(target->properties->health, c.taken ? c.stored : 9);
        EXPECT_EQ(HeroMovement::SELF_HERO_HEALTH, c.taken ? c.stored : 9);
    }
}

TEST_F(OnlineHero, OpponentGoneOwnHeroKilledLosesHere) {
    // Cleared only after set-up, as when the opponent drops out in mid-match. The same Health(0)
    // that decides nothing while the opponent is connected now ends the match.
    GloalConstants::isOpponentConnected = false;
    hero->properties->Health(0);
    EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, 3);
    EXPECT_TRUE(GloalConstants::isWinLoseOccured);
    EXPECT_FALSE(GloalConstants::IsHeroWin);
    EXPECT_EQ(HeroMovement::SELF_HERO_HEALTH, 0);
}

}  // namespace
