// The arc bench piece: a throw every 2 seconds on the low arc to the piece's own position, each copy
// turned along its flight and gone after 2 seconds; out of reach it throws nothing but keeps trying.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "combat/ProjectilveHandler.h"
#include "combat/ProjectilveHandlerTMP.h"
#include "platform/assets/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/platform_engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class TestLauncher : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto root = std::filesystem::path(testing::TempDir()) / "launcher";
        std::filesystem::create_directories(root / "templates");
        std::ofstream(root / "templates" / "Stone.json")
            << R"({"name": "Stone", "components": [{"component": "Rigidbody2D"}, {"component": "ProjectilveHandlerTMP"}]})";
        engine::Assets::setRoot(root.string());
    }
    void TearDown() override {
        engine::Assets::setRoot(KR_ASSET_DIR);
        EngineTest::TearDown();
    }
    static ProjectilveHandler* launcher(Vec3 at) {
        auto* go = GameObject::create("Launcher");
        go->transform().setPosition(at);
        auto* h = go->addComponent<ProjectilveHandler>();
        h->hitObjectPosition = {0, 0, 0};
        h->hitObjectPrefeb.name = "Stone";
        return h;
    }
    static int stones() {
        int n = 0;
        for (GameObject* g : GameObject::all())
            if (g->name == "Stone(Clone)") ++n;
        return n;
    }
    static GameObject* stone() {
        for (GameObject* g : GameObject::all())
            if (g->name == "Stone(Clone)") return g;
        return nullptr;
    }
};

TEST_F(TestLauncher, ThrowsAt45DegreesOntoItsOwnPositionEveryTwoSeconds) {
    ProjectilveHandler* h = launcher({8, 0, 0});
    frames(1);
    GameObject* s = stone();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h->pos2.x, 8);
    EXPECT_NEAR(s->transform().eulerAngles().z, 45, 1.5);  // one step of gravity after the throw
    // The flight of a 45-degree throw of range 8 comes down at the launcher, nose down.
    float bestX = 0;
    for (int i = 0; i < 200 && s->transform().position().y >= 0; ++i) {
        bestX = s->transform().position().x;
        frames(1);
    }
    EXPECT_NEAR(bestX, 8, 0.25);
    EXPECT_LT(s->transform().eulerAngles().z, -30);
    // One copy at a time: each goes when the next comes.
    for (int round = 0; round < 3; ++round) {
        seconds(2);
        EXPECT_EQ(stones(), 1) << round;
    }
}

TEST_F(TestLauncher, OutOfReachItThrowsNothingButKeepsTrying) {
    ProjectilveHandler* h = launcher({20, 0, 0});
    seconds(3);
    EXPECT_EQ(stones(), 0);
    h->transform().setPosition({6, 0, 0});
    seconds(1.5);
    EXPECT_EQ(stones(), 1);
    EXPECT_FALSE(ProjectilveHandler::lowArc({0, 0, 0}, {20, 0, 0}, std::sqrt(8 * 9.81f), 9.81f).has_value());
    EXPECT_NEAR(ProjectilveHandler::calculateDistanceFromVelocity(std::sqrt(2 * 9.81f * 5)), 5, 1e-3);
}

}  // namespace
