// The end of a campaign battle on the real scene: the end sequence shows its interstitial first and
// opens the result screen only once the advertisement has closed; the back key then reaches it.
#include "BattleSceneFixture.h"

#include "battle/MenuWinLoseOffline.h"
#include "menus/BackKeyEventsHandler.h"
#include "net/UtilSingleton.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "shop/AdMobSdkManager.h"

namespace {

class CampaignEndTest : public BattleScene {
protected:
    void TearDown() override {
        BattleScene::TearDown();
        engine::Services::reset();
    }
    static bool resultShown() { return shown("Canvas/MenuWinLoseOffline"); }
};

TEST_F(CampaignEndTest, TheResultOpensAfterTheInterstitialHasClosed) {
    for (const bool adLoaded : {true, false}) {
        auto scripted = std::make_unique<engine::ScriptedAds>();
        engine::ScriptedAds* service = scripted.get();
        constexpr int interstitial = static_cast<int>(engine::AdKind::Interstitial);
        service->steps[interstitial].assign(2, engine::ScriptedAds::Step{.fill = adLoaded, .holdsClose = true});
        engine::Services::setAds(std::move(scripted));
        load(Kind::Campaign);
        auto* ads = engine::GameObject::create("Ads")->addComponent<AdMobSdkManager>();
        ads->AdEnable = true;
        seconds(2);
        ASSERT_NE(UtilSingleton::refrence, nullptr);
        EnemyMovement::HERO_STAR_COUNT = 3;
        UtilSingleton::refrence->WonLoseOccured(false);
        seconds(3.4);
        EXPECT_FALSE(resultShown()) << "the end sequence takes 3.5 s";
        seconds(0.2);
        if (adLoaded) {
            EXPECT_EQ(service->shows[interstitial], 1);
            EXPECT_EQ(AdMobSdkManager::SourceLoc, "OfflineWinLoose");
            seconds(2);
            EXPECT_FALSE(resultShown()) << "not while the advertisement is up";
            ASSERT_TRUE(service->closeHeld(engine::AdKind::Interstitial));
            frames(3);
        } else {
            EXPECT_EQ(service->shows[interstitial], 0);
        }
        EXPECT_TRUE(resultShown());
        auto* screen = engine::GameObject::findObjectOfType<MenuWinLoseOffline>(true);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isWin);
        EXPECT_EQ(screen->crowns, 3);
        // The device back key finds the screen and, once it may act, leaves by Continue.
        const auto& back = BackKeyEventsHandler::battle;
        ASSERT_TRUE(back.campaignResultShown && back.campaignResultBackEnabled && back.campaignResultBack);
        EXPECT_TRUE(back.campaignResultShown());
        EXPECT_TRUE(back.campaignResultBackEnabled());
        if (!adLoaded) {
            back.campaignResultBack();
            EXPECT_TRUE(engine::SceneManager::loadPending());
            EXPECT_EQ(engine::SceneManager::pendingIndex(), toIndex(SceneIndex::Loading));
            break;  // the scene is on its way out
        }
        engine::destroy(ads->gameObject());
        frames(1);
        engine::Services::reset();
        resetFlags();
    }
}

}  // namespace
