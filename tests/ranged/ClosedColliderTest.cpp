// A closed hidden tower has a body of size zero: the physics layer holds no fixture for it, so
// the other side's casts find nothing, and the body is found again once its size comes back.
#include "LaneSandbox.h"
#include "combat/CombatRules.h"
#include "platform/physics/RaycastHit2D.h"

namespace {

class ClosedColliderTest : public LaneSandbox {};

TEST_F(ClosedColliderTest, AZeroSizeBodyIsNeverFoundUntilItsSizeReturns) {
    engine::GameObject* tower = target({2, 0.5f}, {0.8f, 1});
    auto* box = tower->getComponent<engine::BoxCollider2D>();
    auto castHits = [&] {
        frames(1);
        return static_cast<bool>(engine::Physics2D::boxCast({2, 0.5f}, {3, 3}, 0, {1, 0}, 0, CombatRules::maskOf(9))) ||
               static_cast<bool>(engine::Physics2D::raycast({0, 0.5f}, {1, 0}, 5, CombatRules::maskOf(9)));
    };
    ASSERT_TRUE(castHits());
    box->setSize({0, 0});
    EXPECT_FALSE(castHits());
    box->setSize({0.8f, 1});
    EXPECT_TRUE(castHits());
}

}  // namespace
