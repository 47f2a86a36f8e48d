/*
 * Refuses and logs peer effect calls that must not be shown; the version with a point checks the
 * coordinates first, then leaves ownership to the other.
 */
#include "ranged/PeerEffects.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "units/EnemyMovement.h"

bool PeerEffects::onCopy(EnemyMovement& unit, const char* method) {
    engine::room::NetworkView* view = unit.getPhotonView();
    // An object without a network view is refused just like one this client owns.
    if (!view || view->isMine()) {
        engine::log::warning(unit.gameObject()->name + ": " + method + " from a peer on an object this client runs; dropped");
        return false;
    }
    return true;
}

bool PeerEffects::onCopy(EnemyMovement& unit, const char* method, engine::Vec3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        engine::log::warning(unit.gameObject()->name + ": " + method + " with a point that is not finite; dropped");
        return false;
    }
    return onCopy(unit, method);
}
