// The opening pan, the end zoom and the background parallax.
#include "BattleSceneFixture.h"

#include "battle/Parallaxing.h"
#include "net/UtilSingleton.h"
#include "platform/render/Camera.h"

namespace {

class CameraTest : public BattleScene {};

TEST_F(CameraTest, OnlyTheFirstInstanceOfABattlePansAndEveryBattlePansAgain) {
    for (int battle = 0; battle < 2; ++battle) {
        load(Kind::Campaign);
        auto* cam = engine::Camera::main();
        const float size = CamaraPanStartAndEnd::cameraDefaultSize;
        EXPECT_FLOAT_EQ(size, 7.2f);
        EXPECT_FLOAT_EQ(cam->orthographicSize, size * 0.8f) << "battle " << battle;
        // A second instance in the same battle does not pan.
        auto* second = engine::GameObject::create("Second")->addComponent<CamaraPanStartAndEnd>();
        second->startPan = 0.5f;
        frames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, size * 0.8f);
        seconds(2.5);
        EXPECT_FLOAT_EQ(cam->orthographicSize, size) << "settled on endPan";
        EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 0) << "no tutorial outside the tutorial battle";
        EXPECT_FALSE(shown("Canvas/MenuFTUEIngame"));
        resetFlags();
    }
}

TEST_F(CameraTest, TheEndZoomMovesOntoThePlayersHeroWinOrLose) {
    load(Kind::Campaign);
    seconds(3);
    HeroMovement* hero = myHero();
    ASSERT_NE(hero, nullptr);
    hero->transform().setPosition({-4, 0, 0});
    UtilSingleton::refrence->WonLoseOccured(true);
    seconds(2.5);  // the end sequence's pause, then the zoom
    auto* cam = engine::Camera::main();
    EXPECT_NEAR(cam->transform().position().x, -4, 1e-4);
    EXPECT_NEAR(cam->orthographicSize, CamaraPanStartAndEnd::cameraDefaultSize * 0.8f, 1e-4);
}

struct ParallaxCase {
    float factor, smoothing, stepX;
    float expectedLayerX;
};

class ParallaxTest : public HeadlessTest, public ::testing::WithParamInterface<ParallaxCase> {};

TEST_P(ParallaxTest, ALayerCoversItsFactorOfTheMoveEasedBySmoothingTimesTheStep) {
    const auto c = GetParam();
    auto* hero = engine::GameObject::create("Hero");
    auto* layer = engine::GameObject::create("Layer");
    auto* bg = engine::GameObject::create("Bg")->addComponent<Parallaxing>();
    bg->backgrounds = {layer};
    bg->parallaxScales = {c.factor};
    bg->smoothing = c.smoothing;
    bg->setHeroPosition(hero);
    frames(1);
    hero->transform().setPosition({c.stepX, 0, 0});
    bg->BGMove(c.stepX);  // outside a fixed step the frame time is the fixed step too
    EXPECT_NEAR(layer->transform().position().x, c.expectedLayerX, 1e-5);
    EXPECT_FLOAT_EQ(bg->previousCamPos.x, c.stepX);
}

// Target = layer - move x factor; t = clamp(smoothing x 0.02, 0, 1).
INSTANTIATE_TEST_SUITE_P(Layers, ParallaxTest,
                         ::testing::Values(ParallaxCase{0, 1, 1, 0},            // factor 0 keeps still
                                           ParallaxCase{0.5f, 1, 1, -0.01f},    // 2 % of -0.5
                                           ParallaxCase{0.5f, 100, 1, -0.5f},   // t clamped to 1
                                           ParallaxCase{0.5f, 1, -2, 0.02f}));  // moving back moves it forward

}  // namespace
