// The combat sandbox: ground, the hero and dummies, stepped headless with scripted touches.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/InputManager.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/Camera.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform_engine/EngineFixture.h"
#include "units/EnemyMovement.h"

namespace {

class HeroSandbox : public EngineTest {
protected:
    engine::ScriptRunner runner;
    HeroMovement* hero = nullptr;
    PlayerProperties* dummy = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::reset();
        engine::Input::install();
        engine::Audio::useRecording();
        engine::Audio::clearPlayed();
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::IS_FTUE_ON = false;
        GloalConstants::isOpponentBoatMode = false;
        GloalConstants::isOpponentConnected = false;
        GloalConstants::isWinLoseOccured = false;
        HeroMovement::ResetStatics();
        EnemyMovement::HERO_STAR_COUNT = EnemyMovement::ENEMY_STAR_COUNT = 0;
        std::ifstream in(std::string(KR_TEST_DIR) + "/sandbox.json");
        std::stringstream ss;
        ss << in.rdbuf();
        ASSERT_TRUE(engine::Assets::loadSceneJson(ss.str(), "sandbox.json")) << engine::Assets::lastError();
        hero = engine::GameObject::findObjectOfType<HeroMovement>();
        dummy = engine::GameObject::find("Dummy")->getComponent<PlayerProperties>();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override {
        runner.uninstall();
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isWinLoseOccured = false;
        LoadingScene::IsGameOver = false;
        HeroMovement::ResetStatics();
        EngineTest::TearDown();
    }
    void script(const std::string& text) {
        runner.parse(text);
        runner.install();
    }
    int playedCount(const std::string& clipPrefix) const {
        int n = 0;
        for (auto& p : engine::Audio::played()) n += p.clip.rfind(clipPrefix, 0) == 0;
        return n;
    }
    float heroX() const { return hero->transform().position().x; }
};

TEST_F(HeroSandbox, WalksFollowedByTheCameraThenSwingsAtTheDummy) {
    dummy->applyRage(1, 35, 0, PlayerProperties::NO_TIMER);  // the victim's rage raises the hit
    script("at 0 hold 0.8 0.5 3\n");
    seconds(3);
    EXPECT_NEAR(heroX(), -7.0f, 1e-4);
    EXPECT_EQ(hero->currentState, HeroMovement::RUN_ANIMATION);
    EXPECT_NEAR(engine::Camera::main()->transform().position().x, heroX() + 6.5f, 1e-4);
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
    EXPECT_NEAR(heroX(), -7.0f, 1e-4);
}

}  // namespace
