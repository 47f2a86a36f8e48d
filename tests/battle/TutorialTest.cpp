// The tutorial battle on the real scene: the camera pan opens step 1, holds drop every step change
// for 1.5 s, walking and the tutorial opponents' deaths move it on, and step 10 lets the waves go.
#include "BattleSceneFixture.h"

#include "battle/HudCrwonOffline.h"
#include "battle/Parallaxing.h"
#include "combat/PlayerProperties.h"
#include "net/NetworkObjects.h"
#include "platform/render/Camera.h"
#include "ranged/TowerBase.h"
#include "units/SordManKinght.h"

namespace {

// A fixture over the loaded tutorial scene. Its helpers stand in for the player's input (taps,
// steering) and for combat (health set to 0), so a test decides exactly when a step may change.
class TutorialTest : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        load(Kind::Tutorial);
        // Read after load, since the instance comes with the scene. A null here is a fatal failure
        // in SetUp, so GoogleTest skips the test body and no test uses the pointer.
        tutorial = MenuFTUEIngame::instance;
        ASSERT_NE(tutorial, nullptr);
    }
    MenuFTUEIngame* tutorial = nullptr;

    // Waits out a hold, then taps its button.
    void tapAfterHold(int next) {
        // Call this right after a step change, with a step other than the current one. The first
        // tap must leave STEP_COUNTER alone; the same tap after HoldSeconds must set it. Once a
        // hold is over, the first tap would count and the helper would fail.
        tutorial->OnClickSetCounter(next);
        EXPECT_NE(MenuFTUEIngame::STEP_COUNTER, next) << "a tap during the hold is dropped";
        seconds(MenuFTUEIngame::HoldSeconds);
        EXPECT_TRUE(shown("Canvas/MenuFTUEIngame/TapToContinue"));
        tutorial->OnClickSetCounter(next);
        EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, next);
    }
    // The hero is moved as steering would, and hands the move to the background.
    static void walkTo(float x) {
        HeroMovement* h = myHero();
        // A fatal assert in a helper leaves the helper alone, so the test body goes on and fails
        // at its next step check.
        ASSERT_NE(h, nullptr);
        // The old x is read before the move because BGMove takes the distance, not the new place:
        // from -1 to 0.2 it gets 1.2, and walking left gives a negative number.
        const float from = h->transform().position().x;
        h->transform().setPosition({x, h->transform().position().y, 0});
        Parallaxing::Instance->BGMove(x - from);
    }
    template <class T>
    static T* opponentOf() {
        // Returns the first T that is not on the allies' side, or null when there is none, so
        // callers assert on the result first.
        for (auto* u : engine::GameObject::findObjectsOfType<T>())
            if (!u->isAllies_InOfflineMode) return u;
        return nullptr;
    }
    static void kill(engine::Component* c) { c->getComponent<PlayerProperties>()->Health(0); }
};

TEST_F(TutorialTest, TheStepsRunFromThePanToTheWaves) {
    auto* cam = engine::Camera::main();
    // The camera starts zoomed in at 0.8 of its default size and must be back at full size before
    // step 1 opens.
    EXPECT_FLOAT_EQ(cam->orthographicSize, CamaraPanStartAndEnd::cameraDefaultSize * 0.8f);
    seconds(2.9);
    EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 0);
    EXPECT_FLOAT_EQ(cam->orthographicSize, CamaraPanStartAndEnd::cameraDefaultSize);
    // 2.9 s plus 0.12 s is 3.02 s, just past the end of the pan, so the two checks pin the step
    // change between them.
    seconds(0.12);
    ASSERT_EQ(MenuFTUEIngame::STEP_COUNTER, 1) << "the pan calls the first step 3 s in";
    EXPECT_TRUE(shown("Canvas/MenuFTUEIngame/Dimmer"));
    EXPECT_TRUE(shown("Canvas/MenuFTUEIngame/obj1WelCome"));
    EXPECT_FALSE(shown("Canvas/HudBottom")) << "no hand before step 8";
    tapAfterHold(2);
    EXPECT_FALSE(shown("Canvas/MenuFTUEIngame/obj1WelCome"));
    tapAfterHold(3);
    EXPECT_TRUE(shown("Canvas/MenuFTUEIngame/PlaceRight"));

    // The two walks bracket the trigger: at x = -1 step 3 must hold, at 0.2 it must give way to
    // step 4.
    walkTo(-1);
    EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 3);
    walkTo(0.2f);
    ASSERT_EQ(MenuFTUEIngame::STEP_COUNTER, 4);
    frames(2);
    auto* knight = opponentOf<SordManKinght>();
    ASSERT_NE(knight, nullptr) << "the tutorial knight stands on the opponent's side";
    EXPECT_FLOAT_EQ(knight->transform().position().x, 5.5f);
    kill(knight);
    frames(2);
    ASSERT_EQ(MenuFTUEIngame::STEP_COUNTER, 5);

    // The same bracket to the left: -2 is not far enough to leave step 5, -2.6 is.
    walkTo(-2);
    EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 5);
    walkTo(-2.6f);
    ASSERT_EQ(MenuFTUEIngame::STEP_COUNTER, 6);
    frames(2);
    EnemyMovement* balloon = nullptr;
    for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>())
        if (!u->isAllies_InOfflineMode && u->enemyType == EnemyType::SMALL_BOMBER_BALLOON) balloon = u;
    ASSERT_NE(balloon, nullptr) << "the tutorial balloon stands on the opponent's side";
    kill(balloon);
    frames(2);
    ASSERT_EQ(MenuFTUEIngame::STEP_COUNTER, 7);
    seconds(0.5);
    EXPECT_TRUE(shown("Canvas/MenuFTUEIngame/obj6NoLetsCombine"));
    tapAfterHold(8);

    // Compared before another frame runs, as the current time would move on from the captured one.
    EXPECT_DOUBLE_EQ(EnemySpwaner::initialTimeCaptured, EnemySpwaner::GetCurrentTime()) << "the match time starts now";
    frames(2);
    EXPECT_TRUE(shown("Canvas/HudBottom"));
    EXPECT_EQ(EnemySpwaner::GetEnemySpwaner()->elixir, 8);
    seconds(1);
    EXPECT_TRUE(shown("Canvas/MenuFTUEIngame/obj7Tap1stCard"));
    tutorial->OnClickSetCounter(9);
    int marked = 0;
    for (auto* t : engine::GameObject::findObjectsOfType<TowerBase>())
        if (t->objDistroy && t->objDistroy->activeSelf()) {
            ++marked;
            EXPECT_FALSE(t->isAllies_InOfflineMode) << "only the computer's towers are marked";
        }
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(shown("Canvas/MenuFTUEIngame/obj8Tap2ndCard"));

    // Campaign waves spawn while the objectives HUD has time left.
    engine::GameObject::create("Objectives")->addComponent<HudCrwonOffline>();
    // Taken before step 10, so the later comparison counts just the spawns of the 6 s that follow
    // it.
    const int before = OfflineWaveCreator::instance->spawned;
    tutorial->OnClickSetCounter(10);
    EXPECT_FALSE(shown("Canvas/MenuFTUEIngame"));
    seconds(6);
    EXPECT_GT(OfflineWaveCreator::instance->spawned, before) << "the waves run after step 10";
}

TEST_F(TutorialTest, OnlyTheTutorialOpponentsOwnKindMovesTheStepOn) {
    // Sets the step directly, which skips the pan and the taps; the walk then reaches step 4 as in
    // play.
    MenuFTUEIngame::SetSTEP_COUNTER(3);
    walkTo(1);
    ASSERT_EQ(MenuFTUEIngame::STEP_COUNTER, 4);
    frames(2);
    // A soldier of the opponent's side dying at step 4 is not the knight.
    auto* go = NetworkObjects::Instantiate("SmallSoldier", {3, 0, 0});
    ASSERT_NE(go, nullptr);
    // The side must be changed before the kill. With the soldier left as an ally, its death would
    // say nothing about how opponents of another kind are treated.
    go->getComponent<EnemyMovement>()->isAllies_InOfflineMode = false;
    frames(2);
    kill(go->getComponent<EnemyMovement>());
    frames(2);
    EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 4);
    // Walking back and forth at step 4 changes nothing either.
    walkTo(-3);
    EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 4);
}

}  // namespace
