/*
 * Checks how PhotonSuperclass decides whether an object counts as this client's, which side it
 * stands on, and what SceneResync stores when one object creates another. Every test works on one
 * object with view 42 and steers the answers through static state: the offline and connection
 * flags, and the SceneResync registries, which are keyed by view id. SetUp and TearDown both put
 * those flags and registries into a known state, because statics outlive a test and would change
 * the answers of the next one.
 */
#include <gtest/gtest.h>

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/room/RoomClient.h"

namespace {
class OwnershipRule : public ::testing::Test {
protected:
    engine::room::RoomClient room;
    PhotonSuperclass* obj = nullptr;
    void SetUp() override {
        engine::log::setStderr(false);
        engine::Engine::reset();
        SceneResync::Clear();
        PhotonSuperclass::isOffline = false;
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isOpponentConnected = false;
        auto* go = engine::GameObject::create("Unit");
        auto* nv = go->addComponent<engine::room::NetworkView>();
        obj = go->addComponent<PhotonSuperclass>();
        nv->bind(room.registerSceneView(42));  // outside a room a view counts as this client's
    }
    void TearDown() override {
        engine::Engine::reset();  // the objects go before the room client that holds their views
        PhotonSuperclass::isOffline = true;
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isOpponentConnected = false;
        SceneResync::Clear();
    }
};
}  // namespace

TEST_F(OwnershipRule, StepsApplyInOrder) {
    struct Case {
        const char* what;
        bool localMode, connected, offline, allies;
        int offlineEntry, positionsEntry;  // -1 none, else the stored bool
        bool expect;
    } cases[] = {
        {"local-mode battle: the allied flag, whatever the registry says", true, true, false, false, 1, 1, false},
        {"no connection flag yet: the allied flag", false, false, false, false, 1, 1, false},
        {"room service offline: always mine", false, true, true, false, 0, 0, true},
        {"objectsOffline wins over positions", false, true, false, true, 0, 1, false},
        {"positions next", false, true, false, true, -1, 0, false},
        {"otherwise the live view ownership", false, true, false, false, -1, -1, true},
    };
    for (auto& c : cases) {
        // The cases share the registries, so an entry for 42 left by the case before could answer
        // in place of the rule under test.
        SceneResync::Clear();
        LoadingScene::IS_OFFLINE_MODE = c.localMode;
        GloalConstants::isOpponentConnected = c.connected;
        PhotonSuperclass::isOffline = c.offline;
        obj->isAllies_InOfflineMode = c.allies;
        // A value of -1 must leave the key absent, not store false: a false in positions makes the
        // object not mine, while no entry at all falls through to the view, which says mine.
        if (c.offlineEntry >= 0) SceneResync::objectsOffline[42] = c.offlineEntry == 1;
        if (c.positionsEntry >= 0) SceneResync::positions[42] = c.positionsEntry == 1;
        EXPECT_EQ(obj->isMineUpdated(), c.expect) << c.what;
    }
}

TEST_F(OwnershipRule, ViewIdIsZeroOfflineAndSideFollowsTheLocalEnd) {
    PhotonSuperclass::isOffline = true;
    EXPECT_EQ(obj->getViewId(), 0);
    PhotonSuperclass::isOffline = false;
    EXPECT_EQ(obj->getViewId(), 42);

    // An opponent object on the client that plays from the right is on the left.
    LoadingScene::IS_OFFLINE_MODE = true;
    obj->isAllies_InOfflineMode = false;
    // With the allied flag false in local mode the object belongs to the other end, so its side is
    // the opposite of the local one: local right gives left here, local left gives right below.
    PhotonSuperclass::setIsIAMAtLeft(false);
    EXPECT_TRUE(obj->IsIAMAtLeftObject());
    PhotonSuperclass::setIsIAMAtLeft(true);
    EXPECT_FALSE(obj->IsIAMAtLeftObject());
}

TEST_F(OwnershipRule, SpwanRecordsTheParentSideOnlyWhileTheOpponentIsAway) {
    auto* child = engine::GameObject::create("Arrow");
    child->addComponent<engine::room::NetworkView>()->bind(room.registerSceneView(43));
    GloalConstants::isOpponentConnected = true;
    SceneResync::Spwan(obj, child);
    // count looks the key up without creating it; operator[] would add an entry for 43 while
    // checking that there is none.
    EXPECT_EQ(SceneResync::objectsOffline.count(43), 0u);

    GloalConstants::isOpponentConnected = false;
    // In local mode the parent's side is its allied flag, so the false set below is what the
    // child's entry must become.
    LoadingScene::IS_OFFLINE_MODE = true;
    obj->isAllies_InOfflineMode = false;
    SceneResync::objectsOffline[43] = true;  // an older entry is replaced
    SceneResync::Spwan(obj, child);
    EXPECT_EQ(SceneResync::objectsOffline.at(43), false);
    SceneResync::Spwan(obj, nullptr);  // a creation that failed records nothing
    EXPECT_EQ(SceneResync::objectsOffline.size(), 1u);
}
