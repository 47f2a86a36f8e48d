// The crown towers and castles of the real battle scene stand where the lane's units meet them: a
// soldier walking up stops at the computer's crown tower, and that tower shoots it down low, not
// over its head.
#include "BattleSceneFixture.h"

#include "combat/PlayerProperties.h"
#include "net/NetworkObjects.h"
#include "platform/physics/BoxCollider2D.h"

namespace {

TEST_F(BattleScene, ASoldierStopsAtTheEnemyCrownTowerAndTheTowerShootsItLow) {
    load(Kind::Campaign);
    EnemyMovement* tower = nullptr;
    for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>())
        if (u->enemyType == EnemyType::TOWER_ARROW_PLACABLE && !u->isAllies_InOfflineMode) tower = u;
    ASSERT_NE(tower, nullptr);
    const float wall = tower->gameObject()->getComponent<engine::BoxCollider2D>()->bounds().min().x;

    engine::GameObject* go = NetworkObjects::Instantiate("SordManKinght", {wall - 3, 0, 0});
    ASSERT_NE(go, nullptr);
    auto* soldier = go->getComponent<EnemyMovement>();
    frames(1);
    // Neither gives way while the test watches.
    for (EnemyMovement* u : {tower, soldier}) {
        auto* p = u->gameObject()->getComponent<PlayerProperties>();
        p->health = p->maxHealth = 1e6f;
    }
    bool struckTheTower = false, shotLow = false;
    for (int step = 0; step < 8 * 50; ++step) {
        frames(1);
        ASSERT_LT(soldier->transform().position().x, wall) << "walked into the tower";
        struckTheTower |= soldier->isAttacking && soldier->hitPoint.x >= wall - 0.01f;
        shotLow |= tower->isAttacking && tower->hitPoint.y < 1.5f;
    }
    EXPECT_TRUE(struckTheTower);
    EXPECT_TRUE(shotLow);
}

}  // namespace
