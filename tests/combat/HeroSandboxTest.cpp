// The combat sandbox: ground, the hero and dummies, stepped headless with scripted touches.
#include "HeroFixture.h"
#include "platform/render/Camera.h"

namespace {

TEST_F(HeroSandbox, WalksFollowedByTheCameraThenSwingsAtTheDummy) {
    dummy->applyRage(1, 35, 0, PlayerProperties::NO_TIMER);  // the victim's rage raises the hit
    script("at 0 hold 0.8 0.5 3\n");
    seconds(3);
    EXPECT_NEAR(x(hero), -7.0f, 1e-4);
    EXPECT_EQ(hero->currentState, HeroMovement::RUN_ANIMATION);
    EXPECT_NEAR(engine::Camera::main()->transform().position().x, x(hero) + 6.5f, 1e-4);
    frames(1);
    EXPECT_EQ(hero->currentState, HeroMovement::IDOL_ANIM);  // released: idle first
    frames(1);
    EXPECT_GE(hero->currentState, HeroMovement::HIT_SWORD_1_ANIM);
    EXPECT_LE(hero->currentState, HeroMovement::HIT_SWORD_3_ANIM);

    // Swing until seven have landed.
    std::vector<float> healths;
    dummy->damageOccured.add([&](float h) { healths.push_back(h); });
    for (int i = 0; i < 1000 && healths.size() < 7; ++i) frames(1);
    ASSERT_EQ(healths.size(), 7u);
    EXPECT_NEAR(healths[0], 100 - 2.7f, 1e-4);
    EXPECT_NEAR(healths[6], 100 - 7 * 2.7f, 1e-3);
    EXPECT_EQ(playedCount("hero_attacked_mili"), 7);
    // The attack voice speaks at swings 1, 4 and 7 (and nothing moved the hero meanwhile).
    int voices = 0;
    for (auto& p : engine::Audio::played())
        if (p.clip.rfind("hero_attacked_", 0) == 0 && p.clip != "hero_attacked_mili" && p.clip != "hero_attacked_range")
            ++voices;
    EXPECT_EQ(voices, 3);
    EXPECT_NEAR(x(hero), -7.0f, 1e-4);
}

}  // namespace
