// The hub's effect pool, tower placement and angles.
#include <gtest/gtest.h>

#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "net/UtilSingleton.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleEffect.h"
#include "tests/platform_engine/EngineFixture.h"

namespace {

// Gives each test a hub with five effect templates, and a helper that builds one-unit-wide towers
// to stand in the way of a placement.
class HubTest : public EngineTest {
protected:
    UtilSingleton* hub = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::create("UtilSingleton");
        hub = go->addComponent<UtilSingleton>();
        for (const char* t : {"CannonBallEffect", "MissileSmokeEffect", "MissileBlastEffect", "ArrowShowerEffect",
                              "SpwanEffect"})
            hub->particalPrefebsToInstantiate.push_back({t});
    }
    void TearDown() override {
        // The result flags are statics: left set, this one would make the hub ignore the result
        // reported by a later test.
        GloalConstants::isWinLoseOccured = false;
        GloalConstants::IsHeroWin = false;
        EngineTest::TearDown();
    }
    engine::GameObject* tower(float x, bool placable) {
        auto* go = engine::GameObject::create("Tower");
        go->setLayer(8);
        go->transform().setPosition({x, 0, 0});
        go->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
        go->addComponent<PlayerProperties>()->isPlacableTower = placable;
        return go;
    }
};

TEST_F(HubTest, PoolCreatesWhenEmptyAndReusesInReturnOrder) {
    hub->PlayAndDesotryEffect(UtilSingleton::MISSILE_BLAST_EFFECT_ID, {1, 2, 0}, 1);
    // The first effect is still playing, so the pool has nothing idle and a second clone is made.
    // Its 0.5 s run out before the 1 s of the first, which fixes the return order checked below.
    hub->PlayAndDesotryEffect(UtilSingleton::MISSILE_BLAST_EFFECT_ID, {3, 2, 0}, 0.5f);
    auto live = engine::GameObject::findGameObjectsWithTag("MissileBlastEffect");
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->name, "MissileBlastEffect(Clone)");
    EXPECT_TRUE(live[0]->getComponent<engine::ParticleEffect>()->isPlaying());
    EXPECT_EQ(live[1]->transform().position().x, 3);
    // 1.1 s is past both lifetimes. Idle objects are no longer found by tag but still exist, so
    // the pointers in live stay good for the comparisons that follow.
    seconds(1.1);
    EXPECT_TRUE(engine::GameObject::findGameObjectsWithTag("MissileBlastEffect").empty());  // both idle
    // The second went back first, so it comes out first.
    EXPECT_EQ(hub->getPooledObject(UtilSingleton::MISSILE_BLAST_EFFECT_ID), live[1]);
    EXPECT_EQ(hub->getPooledObject(UtilSingleton::MISSILE_BLAST_EFFECT_ID), live[0]);
    // Both clones are out again by now, so this third request has to create a new object.
    EXPECT_NE(hub->getPooledObject(UtilSingleton::MISSILE_BLAST_EFFECT_ID), nullptr);
    EXPECT_EQ(hub->getPooledObject(9), nullptr);  // an unknown number is refused, not read past the list
    // An object whose tag no template has stays as it is.
    auto* stray = engine::GameObject::create("Stray");
    hub->destoryPooledObject(stray);
    EXPECT_TRUE(stray->activeSelf());
}

TEST_F(HubTest, SpawnEffectScalesUpHoldsAndShrinks) {
    hub->PlayAndDesotrySpawnEffect({0, 0, 0}, 2, 1.5f, true);
    auto* fx = engine::GameObject::findWithTag("SpwanEffect");
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->transform().eulerAngles().y, 180, 1e-3);
    // The effect was asked for with 2 and 1.5: at 0.5 s it has grown to scale 1.5, and at 0.5 +
    // 1.6 = 2.1 s it is inactive again.
    seconds(0.5);
    EXPECT_NEAR(fx->transform().localScale().x, 1.5f, 1e-4);
    seconds(1.6);
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(HubTest, PlacementSlidesClearOfPlacedTowers) {
    tower(0, true);
    tower(1, true);
    tower(-3, false);
    auto* templ = engine::GameObject::create("NewTower");
    templ->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    templ->addComponent<PlayerProperties>()->isPlacableTower = true;
    templ->setActive(false);
    // The towers at 0 and 1 cover -0.5 to 1.5, and the new one needs half a unit more, so x must
    // reach 2.0. From 0.2 that takes six steps: 0.2 + 6 * 0.3 = 2.0.
    engine::Vec3 p = hub->getPlacablePosition(templ, {0.2f, 0, 0}, false, false);
    EXPECT_GT(p.x, 1.99f);  // past both, in 0.3 steps
    // The distance moved must be a whole number of steps, within float rounding.
    EXPECT_NEAR(p.x - 0.2f, 0.3f * std::round((p.x - 0.2f) / 0.3f), 1e-4);
    // With the first flag true the search goes left instead: 0.2 - 4 * 0.3 = -1.0 is the first
    // step that clears the tower at 0.
    engine::Vec3 q = hub->getPlacablePosition(templ, {0.2f, 0, 0}, true, false);
    EXPECT_LT(q.x, -0.99f);
    auto* plain = engine::GameObject::create("NoHealth");
    plain->setActive(false);
    // An object with neither collider nor PlayerProperties gets its position back unchanged, even
    // though 0.2 lies inside the tower at 0.
    EXPECT_EQ(hub->getPlacablePosition(plain, {0.2f, 0, 0}, true, false).x, 0.2f);
}

TEST_F(HubTest, AngleAndResultOnce) {
    EXPECT_NEAR(UtilSingleton::getAngle({0, 0, 0}, {1, 1, 0}), 45, 1e-4);
    EXPECT_NEAR(UtilSingleton::getAngle({0, 0, 0}, {-1, 0, 0}), 180, 1e-4);
    hub->WonLoseOccured(false);  // offline the player is master: the other side lost
    EXPECT_TRUE(GloalConstants::isWinLoseOccured);
    EXPECT_TRUE(GloalConstants::IsHeroWin);
    // The opposite result comes second and must not overturn the first, so the hero still counts
    // as the winner.
    hub->WonLoseOccured(true);
    EXPECT_TRUE(GloalConstants::IsHeroWin);
}

}  // namespace
