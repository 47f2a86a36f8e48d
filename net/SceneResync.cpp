/*
 * Records which side owns an object created while the opponent is away, keyed by its view id, and
 * empties the four static tables on request.
 */
#include "net/SceneResync.h"

#include "core/GloalConstants.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/GameObject.h"
#include "platform/room/NetworkView.h"

void SceneResync::Spwan(PhotonSuperclass* parent, engine::GameObject* created) {
    auto* nv = created ? created->getComponent<engine::room::NetworkView>() : nullptr;
    if (!nv) {
        // A creation that failed (no template here, no free view id) has nothing to record.
        GloalConstants::Log("Resync issue----------- no networked object to record");
        return;
    }
    int id = nv->viewId();
    GloalConstants::Log("Resync issue----------- " + std::to_string(id));
    if (GloalConstants::isOpponentConnected) return;
    // The erase only tells the log whether the id was there before; an id recorded twice ends with
    // the later parent's side.
    bool had = objectsOffline.erase(id) != 0;
    GloalConstants::Log("Resync issue----------- " + std::to_string(id) + " " + (had ? "True" : "False"));
    objectsOffline[id] = parent->isMineUpdated();
}

void SceneResync::Clear() {
    LastSpawnTimeDic.clear();
    GroupEnemySpwanCount.clear();
    positions.clear();
    objectsOffline.clear();
}
