// The hero's arrow in the combat sandbox: at a dummy 4 units ahead on its sight line.
#include <gtest/gtest.h>

#include <memory>

#include "core/StatSheets.h"
#include "tests/combat/HeroFixture.h"

namespace {

class HeroArrowSandbox : public HeroSandbox {
protected:
    std::unique_ptr<GloalConstants> gameData;
    void SetUp() override {
        HeroSandbox::SetUp();
        gameData = std::make_unique<GloalConstants>();
        gameData->awake();
        ASSERT_TRUE(gameData->LoadStatSheets(StatSheets::DefaultDirectory()));
    }
    void TearDown() override {
        HeroSandbox::TearDown();
        gameData.reset();
    }
};

TEST_F(HeroArrowSandbox, ArrowHitsTheDummyAheadForItsArrowDamageUnscaled) {
    hero->properties->applyRage(1, 35, 0, PlayerProperties::NO_TIMER);  // the thrower's rage does not count
    engine::GameObject* target = engine::GameObject::find("Dummy");
    target->transform().setPosition({hero->transform().position().x + 4, 0, 0});
    dummy->health = dummy->maxHealth = 10000;
    const float arrow = gameData->getArrowDamage(EnemyType::HERO);
    ASSERT_GT(arrow, 1);
    int steps = 0;
    while (dummy->Health() == 10000 && steps < 300) {
        frames(1);
        ++steps;
    }
    EXPECT_EQ(hero->currentState, HeroMovement::HIT_ARROW);
    EXPECT_FLOAT_EQ(10000 - dummy->Health(), arrow);
    frames(1);
    EXPECT_EQ(engine::GameObject::find("WeaponArrowHero(Clone)"), nullptr);  // gone on its first contact
}

}  // namespace
