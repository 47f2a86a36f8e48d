// The bomber tower card in the lane sandbox: it stands in its side's skin, throws its bomb at a
// target, and a life that runs out ends it with one hut blast.
#include "LaneSandbox.h"
#include "ranged/TowerBomber.h"
#include "units/SpineEventsAnim.h"

namespace {

class TowerBomberTest : public LaneSandbox {};

TEST_F(TowerBomberTest, ItStandsThrowsAndDecaysToOneBlast) {
    auto* t = ready<TowerBomber>("TowerBomber", -4);
    EXPECT_EQ(skel(t)->skin(), "Blue");
    fireAt(t, {0, 0, 0});
    EXPECT_EQ(made("WeaponBombBomberTower"), 1);
    t->towerProperties.lifeSpwan = 0.5f;
    seconds(1);
    EXPECT_EQ(made("TowerBomber"), 0);
    EXPECT_EQ(made("BlastEffectHut"), 1);
    auto* other = ready<TowerBomber>("TowerBomber", 4, true);
    EXPECT_EQ(skel(other)->skin(), "Red");
    seconds(0.5);
    EXPECT_FLOAT_EQ(at(other->gameObject()).x, 4);
}

}  // namespace
