// The online battle start on the joining client, on the real battle scene: the master's calls,
// held over the scene load, are delivered in the first frame's network step, before the scene's
// objects start.
#include "BattleSceneFixture.h"

#include "battle/GameStarter.h"
#include "net/PhotonCallbacks.h"

namespace {

int heroes() { return static_cast<int>(engine::GameObject::findObjectsOfType<HeroMovement>().size()); }

TEST_F(BattleScene, AStartHeldOverTheLoadKeepsItsSideThroughTheSceneStartAndALaterDeparture) {
    LoadingScene::IS_OFFLINE_MODE = false;
    PhotonSuperclass::isOffline = false;
    GloalConstants::isOpponentConnected = true;
    GloalConstants::isMasterClient = false;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Battle));
    engine::SceneManager::processPendingLoad();
    auto* starter = engine::GameObject::findObjectOfType<GameStarter>();
    ASSERT_NE(starter, nullptr);
    // The held calls: the master's battle start and its report of its hero.
    starter->StartGameProcess();
    starter->ReceivedHeroOpponentSpwan(true);
    ASSERT_EQ(heroes(), 1);
    frames(1);  // the scene's objects start
    EXPECT_TRUE(GameStarter::isStartGameProcessCall) << "the side made before the start still counts";
    EXPECT_TRUE(GameStarter::isOpponentHeroSpwan);
    // The master leaves: this client's side exists, so no second one is made for it.
    auto* callbacks = engine::GameObject::findObjectOfType<PhotonCallbacks>();
    ASSERT_NE(callbacks, nullptr);
    callbacks->onPlayerLeft(engine::room::Player{2});
    EXPECT_EQ(heroes(), 1);
}

}  // namespace
