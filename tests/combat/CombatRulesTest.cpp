// Which client decides a hit, and which hits count as targets.
#include <gtest/gtest.h>

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/PhotonSuperclass.h"
#include "tests/platform_engine/EngineFixture.h"

namespace {

// Checks who decides a hit and what may be hit by setting the global match flags directly and
// asking CombatRules. One test runs a table of flag combinations through a single thrower, the
// other feeds it tags and layers. The flags are statics that outlive a test, so TearDown puts them
// back before the base fixture is torn down.
class CombatRulesTest : public EngineTest {
protected:
    void TearDown() override {
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isOpponentConnected = false;
        PhotonSuperclass::isOffline = true;
        PhotonSuperclass::isMine = true;
        EngineTest::TearDown();
    }
};

TEST_F(CombatRulesTest, TheClientThatRunsTheThrowerDecides) {
    struct Case {
        const char* name;
        bool local, connected, mine, allied;
        bool decides;
    };
    auto* thrower = engine::GameObject::create("Thrower")->addComponent<PhotonSuperclass>();
    for (const Case& c : std::vector<Case>{
             {"local, own side", true, false, true, true, true},
             {"local, the AI's side", true, false, false, false, true},
             {"online, runs it", false, true, true, true, true},
             {"online, the peer's copy", false, true, false, true, false},
             {"online, opponent gone, its thrower", false, false, false, false, true},
             {"online, opponent gone, own thrower", false, false, true, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // Each row sets every flag the rule depends on, since the thrower and the statics carry
        // over from the row before. With the opponent connected, the mine flag alone separates the
        // two rows: allied is true in both, yet only the one with mine set decides. With the
        // opponent gone, both values of mine decide.
        LoadingScene::IS_OFFLINE_MODE = c.local;
        GloalConstants::isOpponentConnected = c.connected;
        PhotonSuperclass::isOffline = true;  // no room: the mine flag answers for the view
        PhotonSuperclass::isMine = c.mine;
        thrower->isAllies_InOfflineMode = c.allied;
        EXPECT_EQ(CombatRules::decidesHere(*thrower), c.decides);
    }
}

TEST_F(CombatRulesTest, TargetsByTagAndMasksByLayer) {
    auto* go = engine::GameObject::create("Thing");
    for (auto [tag, target] : std::vector<std::pair<const char*, bool>>{
             {"enemy", true}, {"hero", true}, {"log", false}, {"platfrom", false}, {"rage", false}, {"Untagged", false}}) {
        go->tag = tag;
        EXPECT_EQ(CombatRules::isTarget(go), target) << tag;
    }
    EXPECT_FALSE(CombatRules::isTarget(nullptr));
    // A layer turns into a mask with a single bit set, here 1 << 9, which is 512.
    EXPECT_EQ(CombatRules::maskOf(HeroMovement::LAYER_ENEMIES), 1 << 9);
    EXPECT_EQ(CombatRules::opposingLayer(HeroMovement::LAYER_ALLIES), HeroMovement::LAYER_ENEMIES);
    EXPECT_EQ(CombatRules::opposingLayer(HeroMovement::LAYER_ENEMIES), HeroMovement::LAYER_ALLIES);
}

}  // namespace
