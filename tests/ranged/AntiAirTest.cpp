// Who shoots at flyers: every kind whose card targets air finds the shipped flyers at their flying
// height with its own search, from either side of the lane; the ground-only kinds let them pass over.
#include "LaneSandbox.h"

#include <memory>

#include "tests/battle/BattleStatics.h"

namespace {

using engine::Vec2;

class AntiAirTest : public LaneSandbox {
protected:
    // A flyer of the other side, held where it is so that only the shooter's search is looked at.
    EnemyMovement* flyer(const char* templ, float x, bool computer) {
        auto* f = deploy<EnemyMovement>(templ, x, {}, computer);
        f->towerProperties.enableAttackBehaviour = false;
        f->towerProperties.stopMovement = true;
        frames(2);
        return f;
    }
    // Steps until the shooter has picked a target (or a second has passed).
    static bool waitForTarget(EnemyMovement* u) {
        for (int i = 0; i < 50 && !u->isAttacking; ++i) frames(1);
        return u->isAttacking;
    }
    static bool inside(Vec2 p, const engine::Bounds2D& b) {
        return p.x >= b.min().x - 1e-3f && p.x <= b.max().x + 1e-3f && p.y >= b.min().y - 1e-3f && p.y <= b.max().y + 1e-3f;
    }
};

TEST_F(AntiAirTest, AirTargetingKindsFindFlyersAndGroundKindsLetThemPass) {
    struct Case {
        const char* shooter;
        float y;  // where it stands (the towers on their sunk foundations)
        const char* target;
        float distance;  // from the shooter to the flyer, toward the other side
        bool computer;   // the shooter is the computer's, the flyer the player's
        bool fires;
    };
    const Case cases[] = {
        {"ArcherAllie", 0, "FireThrowingBat", 3, false, true},
        {"ArcherAllie", 0, "Dragon", 3, true, true},
        {"IceMagician", 0, "Dragon", 4, false, true},
        {"Magician", 0, "FireThrowingBat", 4, false, true},
        {"SeeThrewArcher", 0, "Dragon", 5, false, true},
        {"LongBowman", 0, "FireThrowingBat", 6, true, true},
        {"RifileMan", 0, "FireThrowingBat", 3, false, true},
        {"Dragon", 0, "FireThrowingBat", 2.5f, false, true},
        {"Dragon", 0, "Dragon", 2.5f, true, true},
        {"FireThrowingBat", 0, "Dragon", 1.2f, true, true},
        {"FireThrowingBat", 0, "FireThrowingBat", 1.2f, false, true},
        {"StaticArrowPlacableTower", TOWER_Y, "FireThrowingBat", 5, false, true},
        {"StaticArrowPlacableTower", TOWER_Y, "Dragon", 5, true, true},
        {"StaticCastelOpponentOfflineTower", TOWER_Y, "FireThrowingBat", 5, true, true},
        {"TowerLaser", 0, "Dragon", 3, false, true},
        {"DwarfBomber", 0, "FireThrowingBat", 3, false, false},
        {"SordManKinght", 0, "FireThrowingBat", 0.6f, false, false},
        {"Cannon", 0, "Dragon", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + " at " + c.target + (c.computer ? ", computer's shooter" : ""));
        const float x = c.computer ? 3 : -3;
        auto* shooter = ready<EnemyMovement>(c.shooter, x, c.computer, c.y);
        shooter->towerProperties.stopMovement = true;
        EnemyMovement* target = flyer(c.target, c.computer ? x - c.distance : x + c.distance, !c.computer);
        auto* box = target->gameObject()->getComponent<engine::BoxCollider2D>();
        EXPECT_EQ(waitForTarget(shooter), c.fires);
        if (c.fires) { EXPECT_TRUE(inside(shooter->hitPoint.xy(), box->bounds())); }
        engine::destroy(shooter->gameObject());
        engine::destroy(target->gameObject());
        frames(1);
    }
}

// With the stat sheets a dragon's fire brings a bat down with one shot and a bat's fire takes its own
// damage off a dragon, each within one attack cycle of the other coming into reach.
TEST_F(AntiAirTest, FireBetweenFlyersDealsTheSheetsDamage) {
    std::unique_ptr<GloalConstants> sheets = BattleStatics::gameData();
    ASSERT_TRUE(sheets);
    const float batDamage = sheets->getArrowDamage(EnemyType::FIRE_THROWING_BAT);
    auto* dragon = ready<EnemyMovement>("Dragon", -1);
    dragon->towerProperties.stopMovement = true;
    auto* bat = ready<EnemyMovement>("FireThrowingBat", 0.3f, true);
    bat->towerProperties.stopMovement = true;
    const float dragonHealth = props(dragon)->health;
    ASSERT_EQ(props(bat)->health, sheets->getArrowDamage(EnemyType::DRAGON));  // one shot's worth
    engine::Ref<engine::GameObject> batObject = bat->gameObject();
    seconds(1.5);
    EXPECT_TRUE(!batObject || props(bat)->health <= 0);
    EXPECT_FLOAT_EQ(props(dragon)->health, dragonHealth - batDamage);
}

}  // namespace
