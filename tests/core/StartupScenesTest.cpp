/*
 * Follows the game from its first scene to the menu or a battle. The logo scene runs on a timer,
 * while LoadingScene::Loading picks the next step from static flags: battle, home or connecting
 * online. Loads are only pending until a frame runs, so tests read the pending index before a
 * frame and the active scene after it. The screen shape table and the object kept across loads are
 * checked as well.
 */
#include "HeadlessFixture.h"

#include "core/DontDestroy.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/LogoCameraScript.h"
#include "net/PhotonLauncher.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "services/CustomAnalytics.h"

using namespace engine;

namespace {

class StartupTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The flags are static and steer Loading, so one left over from another test would send
        // the next dispatch elsewhere.
        LoadingScene::resetFlags();
    }
};

// One aspect ratio with the label and scale expected for it.
struct ShapeCase {
    float aspect;
    const char* label;
    float scale;
};

class ScreenShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenShapeTest, LabelAndScaleByRoundedAspect) {
    auto s = ScreenShape::forAspect(GetParam().aspect);
    EXPECT_STREQ(s.label, GetParam().label);
    EXPECT_FLOAT_EQ(s.scale, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Edges, ScreenShapeTest,
                         ::testing::Values(ShapeCase{4.0f / 3.0f, "2732x2048", 1}, ShapeCase{1.33f, "2732x2048", 1},
                                           ShapeCase{1.334f, "2732x2048", 1}, ShapeCase{1.336f, "2160x1080", 1.1f},
                                           ShapeCase{16.0f / 9.0f, "2160x1080", 1.1f}, ShapeCase{2.0f, "2160x1080", 1.1f},
                                           ShapeCase{2.06f, "2960x1440", 1.12f}, ShapeCase{2.22f, "2400x1080", 1.2f},
                                           ShapeCase{2.23f, "Default", 1}, ShapeCase{2.224f, "2400x1080", 1.2f}));

TEST_F(StartupTest, LogoShowsSplashAtFourSecondsAndHomeAtEight) {
    SceneManager::loadScene(0);
    // Brings the scene in without running a frame, so the count below starts at zero. Each frame
    // lasts 0.02 s: 1 + 198 + 1 = 200 frames make 4 s, and another 200 make 8 s.
    SceneManager::processPendingLoad();
    auto* logo = GameObject::find("Canvas/TarvoLogo");
    ASSERT_NE(logo, nullptr) << Assets::lastError();
    frames(1);
    EXPECT_EQ(GameObject::find("Canvas/Splash"), nullptr);  // hidden at start
    frames(198);
    EXPECT_TRUE(logo->activeSelf());
    frames(1);  // 4 s
    EXPECT_FALSE(logo->activeSelf());
    EXPECT_NE(GameObject::find("Canvas/Splash"), nullptr);
    frames(199);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    frames(1);  // 8 s
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_TRUE(logged("============== scene 1 : home"));
}

TEST_F(StartupTest, OfflineDispatchReportsAndLoadsBattle) {
    auto outlet = std::make_unique<engine::RecordingOutlet>("engine", false);
    // Ownership moves to Services on the next line, so this plain pointer is valid only until
    // Services::reset at the end. The events have to be read before that.
    auto* engineOutlet = outlet.get();
    engine::Services::setOutlet(engine::OutletKind::Engine, std::move(outlet));
    LoadingScene::IS_OFFLINE_MODE = true;
    // Set to true beforehand so that the check after the load proves the dispatch cleared it.
    GloalConstants::DestroyAllGameObjects = true;
    GloalConstants::isOpponentBoatMode = false;
    GloalConstants::IS_FTUE_ON = false;
    LoadingScene::Loading(nullptr);
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
    EXPECT_FALSE(GloalConstants::DestroyAllGameObjects);
    EXPECT_TRUE(logged("============== scene 2 : Ingame"));
    ASSERT_NE(CustomAnalytics::Instance(), nullptr);
    ASSERT_FALSE(engineOutlet->events.empty());
    EXPECT_EQ(engineOutlet->events.back().name, "Offline Level Started");
    EXPECT_EQ(engineOutlet->events.back().params.dump(), R"({"Level Index":1,"xp":1,"Coins":100,"Gems":10})");
    engine::Services::reset();
}

TEST_F(StartupTest, ReturnHomeClearsTheRequestSoASecondDispatchDoesNotGoHome) {
    auto* launcher = GameObject::create("launcher")->addComponent<PhotonLauncher>();
    // The request is good for one dispatch. If it stayed set, the next online dispatch would go
    // home instead of connecting.
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = true;
    LoadingScene::Loading(launcher);
    EXPECT_FALSE(LoadingScene::IS_COME_FROM_INGAME_TO_MENU);
    EXPECT_EQ(SceneManager::pendingIndex(), 1);
    EXPECT_FALSE(launcher->connectToPhoton.running());
    // Lets the pending load finish, so the loadPending check at the end can refer only to the
    // second dispatch.
    frames(1);
    auto* again = GameObject::create("launcher2")->addComponent<PhotonLauncher>();
    LoadingScene::Loading(again);  // online, no request: connects instead of loading
    EXPECT_TRUE(again->connectToPhoton.running());
    EXPECT_FALSE(SceneManager::loadPending());
}

// With the flags reset this is an online dispatch, but there is no launcher to connect with, so
// home is the fallback.
TEST_F(StartupTest, OnlineDispatchWithoutControllerGoesHome) {
    LoadingScene::Loading(nullptr);
    EXPECT_EQ(SceneManager::pendingIndex(), 1);
}

// The copy that comes second has to remove its own object and leave the instance pointing at the
// first. The frames in between give each copy time to start and the removal time to take effect.
TEST_F(StartupTest, SecondKeepFirstCopyRemovesItsOwnObject) {
    auto* first = GameObject::create("first")->addComponent<DontDestoryIngame>();
    frames(1);
    auto* second = GameObject::create("second")->addComponent<DontDestoryIngame>();
    frames(2);
    EXPECT_EQ(DontDestoryIngame::instance.get(), first);
    EXPECT_EQ(GameObject::find("second"), nullptr);
    (void)second;
    SceneManager::setLoader([](int, std::string&) { return true; });
    SceneManager::loadScene(1);
    frames(1);
    EXPECT_NE(GameObject::find("first"), nullptr);  // kept across the load
}

}  // namespace
