/*
 * Aims the stone by turning its speed to the throw angle, then checks every physics step whether
 * it has flown too far from posStart. Online and local matches share the distance test but use
 * different margins, and both can leave a blast where the stone expires.
 */
#include "combat/WeaponCatapult.h"

#include <cmath>

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(WeaponCatapult);

void WeaponCatapult::setAngle(float angle) {
    // The angle is in degrees and the strength of the throw is kept: speed {12, 6} has length
    // 13.42, so 30 degrees gives about {11.62, 6.71}.
    float magnitude = speed.length();
    float rad = angle / 57.29578f;
    speed = {magnitude * std::cos(rad), magnitude * std::sin(rad)};
}

bool WeaponCatapult::pastSight(float margin, bool absolute) const {
    if (!enemyMovement) return false;
    float sight = absolute ? std::fabs(enemyMovement->attacksight) : enemyMovement->attacksight;
    // With a sight of 6 the stone expires beyond 6.5 online and beyond 8.5 in a local match;
    // exactly at the limit it flies on.
    if (engine::Vec3::distance(posStart, transform().position()) <= sight + margin) return false;
    return isMineUpdated() || !GloalConstants::isOpponentConnected;
}

void WeaponCatapult::fixedUpdate() {
    if (removalRequested || fellPastTheGround()) return;
    // Distance expiry applies only to stones marked by one of these two flags.
    if (!isOld && !isBlastWithoutDamage) return;
    if (LoadingScene::IS_OFFLINE_MODE) {
        FixedUpdateOfflineMode();
        return;
    }
    if (!pastSight(ONLINE_MARGIN, false)) return;
    removeProjectile();
    if (useExternalBlast || isBlastWithoutDamage) createBlast(true);
}

void WeaponCatapult::FixedUpdateOfflineMode() {
    if (!pastSight(OFFLINE_MARGIN, true)) return;
    if (useExternalBlast || isBlastWithoutDamage) createBlast(true);
    removeProjectile();
}
