// The old ray tower, which no card or scene carries: it fires its shot whenever its ray finds the
// other side within its sight, once per delay, and dies of its damage in an offline battle too.
#include <set>

#include "LaneSandbox.h"
#include "platform/assets/Assets.h"
#include "ranged/Tower.h"

namespace {

// Builds a Tower from JSON written in the test itself and steps it frame by frame. One test places
// a target, counts the distinct arrows that appear and compares the count with a table; the other
// changes the health and watches whether the object survives the next frame. Destruction takes
// effect during a frame, so both step once after it before they look again.
class RayTowerTest : public LaneSandbox {
protected:
    Tower* tower(float x) {
        auto* go = engine::Assets::instantiateJson(
            R"({"name": "RayTower", "components": [{"component": "NetworkView"},
                {"component": "PlayerProperties", "health": 100, "maxHealth": 100},
                {"component": "Tower", "nameOfweapon": "WeaponArrowTower", "properties": "@.", "attacksight": 3,
                 "delayInAttack": 1}]})",
            "ray-tower.json");
        EXPECT_NE(go, nullptr) << engine::Assets::lastError();
        go->transform().setPosition({x, 0.5f, 0});
        return go->getComponent<Tower>();
    }
};

TEST_F(RayTowerTest, FiresOncePerDelayAtWhatItsRayFinds) {
    // The tower stands at 0 with a sight of 3. The target at 2.5 is 0.4 wide, so its near edge is
    // at 2.3 and in reach; at 3.5 the edge is at 3.3 and out of reach. The last two rows put it on
    // the tower's own layer 8 and behind the tower.
    struct Row {
        float targetX;
        int layer;
        // With a delay of 1 second, 2.5 seconds have room for three shots, about one second apart.
        size_t shots;  // in 2.5 s
    } rows[] = {{2.5f, 9, 3}, {3.5f, 9, 0}, {2.5f, 8, 0}, {-2.5f, 9, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "target at " << r.targetX << " on layer " << r.layer);
        for (auto* g : engine::GameObject::all()) if (g->name == "Target" || g->name == "RayTower") engine::destroy(g);
        frames(1);
        target({r.targetX, 0.5f}, {0.4f, 1}, r.layer);
        Tower* t = tower(0);
        // Collects instance ids, because one arrow is seen in many frames and may be gone before
        // the last one. Counting objects per frame, or only at the end, would give a wrong number.
        std::set<uint64_t> shots;
        for (int i = 0; i < 125; ++i) {
            frames(1);
            for (auto* g : engine::GameObject::all())
                if (g->name == "WeaponArrowTower(Clone)") shots.insert(g->instanceId());
        }
        EXPECT_EQ(shots.size(), r.shots);
        EXPECT_EQ(t->gameObject()->tag, "hero");
        EXPECT_EQ(t->gameObject()->layer(), 8);
        // An arrow left over would be counted again in the next row, whose set starts empty.
        for (auto* g : engine::GameObject::all()) if (g->name == "WeaponArrowTower(Clone)") engine::destroy(g);
    }
}

TEST_F(RayTowerTest, DiesOfItsDamageOfflineAndRefusesAHealthThatIsNotANumber) {
    Tower* t = tower(0);
    // The Ref turns false once the object is destroyed. The raw pointers t and p must not be used
    // after that.
    engine::Ref<engine::GameObject> go = t->gameObject();
    frames(1);
    auto* p = go->getComponent<PlayerProperties>();
    // Had NaN been subtracted, the health would be NaN too, and every later comparison with zero
    // would be false.
    t->reducHealth(std::nanf(""));
    EXPECT_FLOAT_EQ(p->health, 100);
    p->Health(40);
    frames(1);
    EXPECT_TRUE(go);
    EXPECT_FLOAT_EQ(p->health, 40);
    p->Health(-5);
    frames(1);
    EXPECT_FALSE(go) << "no remote call reaches anyone offline: the damage itself ends it";
}

}  // namespace
