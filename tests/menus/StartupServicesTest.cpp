// The run's ad manager, reminders and screen recorder come up with the first scene and outlive it,
// so the launch interstitial has loaded by the time the home screen asks for it.
#include "HomeFixture.h"
#include "services/SmartLookScreenRecorder.h"
#include "shop/LocalNotificationManager.h"

TEST_F(HomeTest, TheLogoSceneStartsTheServicesAndTheLaunchAdShows) {
    settings(R"({"ads": {"interstitial": "closes", "closeAfter": 1}})");
    prepare({});
    Singleton<LocalNotificationManager>::resetForTests();
    scriptInterstitial();
    fakeGameServer();
    engine::SceneManager::loadScene(0);
    engine::SceneManager::processPendingLoad();
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), 0) << engine::Assets::lastError();
    frames(2);

    AdMobSdkManager* ads = AdMobSdkManager::Instance;
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject()->name, "PlatformServices");
    EXPECT_EQ(Singleton<AdMobSdkManager>::Instance(), ads);
    ASSERT_NE(SmartLookScreenRecorder::Instance, nullptr);
    EXPECT_EQ(SmartLookScreenRecorder::Instance->gameObject(), ads->gameObject());
    EXPECT_EQ(Singleton<LocalNotificationManager>::Instance()->gameObject(), ads->gameObject());
    EXPECT_TRUE(engine::Services::ads().isLoaded(engine::AdKind::Interstitial)) << "loading since the first scene";

    for (int i = 0; i < 20 * 50 && engine::SceneManager::activeSceneIndex() != 1; ++i) frames(1);
    ASSERT_EQ(engine::SceneManager::activeSceneIndex(), 1);
    frames(3 * 50);
    EXPECT_EQ(AdMobSdkManager::Instance, ads) << "the same manager serves the home scene";
    EXPECT_EQ(analyticsCount("Static_Ad_Shown"), 1);
    EXPECT_EQ(AdMobSdkManager::SourceLoc, "MainMenu");
    EXPECT_FALSE(visible("Canvas/Splash"));
}
