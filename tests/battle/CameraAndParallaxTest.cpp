// The opening pan, the end zoom and the background parallax.
#include "BattleSceneFixture.h"

#include "battle/Parallaxing.h"
#include "battle/ParallaxingUI.h"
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

// The follower drives itself: each frame its layers take their factor of the followed object's move
// since the last frame (fully at smoothing x frame time >= 1), a negative factor drifting with it.
TEST_F(CameraTest, AnInterfaceBackgroundFollowsItsObjectEveryFrame) {
    struct Case {
        float factor, smoothing, movePerFrame;
        float expectedAfterThree;
    } cases[] = {
        {0.5f, 50, 1, -1.5f},
        {-0.85f, 50, 1, 2.55f},
        {0.5f, 50, -2, 3.0f},
        {0.5f, 1, 1, -1.5f * 0.02f},  // 2 % of each frame's target
        {0, 50, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        auto* followed = engine::GameObject::create("Followed");
        auto* layer = engine::GameObject::create("Layer");
        auto* ui = engine::GameObject::create("Ui")->addComponent<ParallaxingUI>();
        ui->backgrounds = {layer};
        ui->parallaxScales = {c.factor};
        ui->smoothing = c.smoothing;
        ui->heroPostionObject = followed;
        frames(1);
        EXPECT_FLOAT_EQ(layer->transform().position().x, 0) << "nothing moved yet";
        for (int i = 1; i <= 3; ++i) {
            followed->transform().setPosition({c.movePerFrame * static_cast<float>(i), 0, 0});
            frames(1);
        }
        EXPECT_NEAR(layer->transform().position().x, c.expectedAfterThree, 1e-4);
        EXPECT_FLOAT_EQ(ui->priviousX, c.movePerFrame * 3);
        for (auto* g : {followed, layer, ui->gameObject()}) engine::destroy(g);
        frames(1);
    }
}

TEST_F(CameraTest, TheBattleSkiesDriftWithTheCamera) {
    load(Kind::Campaign);
    frames(2);
    auto* cam = engine::Camera::main();
    auto* sky = find("Backgrounds/Campaign/Sky");
    ASSERT_TRUE(cam && sky);
    const float sky0 = sky->transform().position().x;
    const engine::Vec3 c0 = cam->transform().position();
    cam->transform().setPosition({c0.x + 2, c0.y, c0.z});
    frames(1);
    EXPECT_NEAR(sky->transform().position().x - sky0, 0.85f * 2, 1e-3);
}

}  // namespace
