// The unit's position sent to and taken from the peer, and the children its spawner releases.
#include "units/EnemyMovement.h"

#include <cmath>

#include "battle/EnemySpwaner.h"
#include "battle/Progressbar.h"
#include "core/GloalConstants.h"
#include "net/MatchSummary.h"
#include "net/SceneResync.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "units/EnemyMovementInternal.h"

using engine::Vec2;
using engine::Vec3;
using enemy_movement::boolText;

// ---- network position and children -----------------------------------------------------------------

void EnemyMovement::serialize(engine::room::SerializeStream& stream, const engine::room::MessageInfo&) {
    // The flag stops both sending and reading, and SmoothingStep obeys it too.
    if (doNotSyncXPosition) return;
    if (stream.isWriting()) {
        Vec2 p = rigidBody ? rigidBody->position() : position().xy();
        // The order is x then y, and the reading half below depends on it.
        stream.sendNext(engine::Value(p.x));
        stream.sendNext(engine::Value(p.y));
        return;
    }
    // Both values are read and range-checked before anything is stored, so a dropped message
    // leaves the current smoothing target and distance in force.
    float x = 0, y = 0;
    if (!stream.receiveFloat(x) || !stream.receiveFloat(y)) {
        engine::log::warning(gameObject()->name + ": a position that is not two finite floats dropped");
        return;
    }
    if (std::fabs(x) > LANE_LIMIT_X || std::fabs(y) > LANE_LIMIT_X) {
        engine::log::warning(gameObject()->name + ": a position off the lane dropped");
        return;
    }
    setNetWorkPosition(x, y);
}

void EnemyMovement::setNetWorkPosition(float x, float y) {
    bool local = isMineUpdated();
    // True for this side's unit when this player is at the left, and for the opponent's unit when
    // this player is at the right. Such units advance toward larger x.
    bool leftEnd = (isImAtLeft && local) || (!isImAtLeft && !local);
    float curX = position().x;
    GloalConstants::Log(std::to_string(viewId()) +
                        (isImAtLeft ? " Position Check At Left IsMineUpdated" : " Position Check At Right IsMineUpdated") +
                        boolText(local) + "  Current: " + Progressbar::floatText(curX) +
                        "Recieved: " + Progressbar::floatText(x));
    // Only progress in the walking direction is accepted: a left-end unit at 2.0 takes 2.3 but
    // refuses 1.8.
    bool ahead = leftEnd ? x > curX : x < curX;
    if (!ahead) {
        // A zero distance makes the smoothing step zero, so the copy waits where it is instead of
        // sliding backward.
        m_Distance = 0;
        return;
    }
    m_NetworkPosition = {x, y};
    Vec2 body = rigidBody ? rigidBody->position() : position().xy();
    // SmoothingStep divides this gap by the send rate, so it is measured once per accepted message
    // and not on each physics step.
    m_Distance = Vec2::distance(body, m_NetworkPosition);
}

// For the opponent's unit this is the first listed player who is not local. The result is empty
// when nobody else is in the room.
std::optional<int> EnemyMovement::getPlayer() {
    auto& client = engine::room::RoomService::client();
    if (isMineUpdated()) return client.localActor();
    for (const auto& p : client.players())
        if (p.actor != client.localActor()) return p.actor;
    engine::log::warning(gameObject()->name + ": no other player in the room to hand a child to");
    return std::nullopt;
}

bool EnemyMovement::mayRelease() {
    if (isMineUpdated()) return true;
    // The opponent's spawner runs here only once the opponent has been gone for a while.
    if (opponentConnected()) return false;
    double left = GloalConstants::initialTimeCapturedOnPlayerLeftRoom;
    // With -1 no departure time has been recorded, so there is nothing to measure the wait from
    // and the release is refused.
    if (left == -1) return false;
    return EnemySpwaner::GetCurrentTime() - left >= GloalConstants::timeWait3Sec;
}

engine::GameObject* EnemyMovement::releaseChild(engine::ValueArray data, bool handOver) {
    engine::GameObject* muzzle = weaponSpwaner ? weaponSpwaner.get() : gameObject();
    engine::GameObject* child =
        networkCreate(towerProperties.charactorToSpwan.name, muzzle->transform().position(), {}, std::move(data), handOver);
    if (!child) return nullptr;
    if (handOver) {
        auto* nv = child->getComponent<engine::room::NetworkView>();
        std::optional<int> actor = getPlayer();
        // If no other player is found, the transfer is skipped and the child still goes through
        // the remaining steps.
        if (nv && nv->view() && actor) nv->view()->transferOwnership(*actor);
    }
    // A spawner of the opponent's side running here while the opponent is away.
    if (!isMineUpdated()) MatchSummary::Step("released for the away side: " + towerProperties.charactorToSpwan.name);
    SceneResync::Spwan(this, child);
    return child;
}

void EnemyMovement::TowerSpwanCallBack() {
    if (!mayRelease()) return;
    bool local = isMineUpdated();
    // A child released for the away side carries true and is handed over. A local child carries no
    // such flag, gets one empty value appended and stays with this device.
    engine::ValueArray data = UnitSpawnData::make(0, 0.0, levelUpgrade, local ? std::nullopt : std::optional<bool>(true));
    if (local) data.push_back(engine::Value());
    releaseChild(std::move(data), !local);
}
