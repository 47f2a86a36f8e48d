/*
 * Answers which side a networked battle object is on and sends its remote calls, for offline and
 * online battles alike. The view is looked up when first needed and then kept; without one the id
 * is 0 and a call is dropped. The static flags are consulted before the view, and awake passes
 * isOffline on to the room client, so they have to be set before the objects are created.
 */
#include "net/PhotonSuperclass.h"

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/SceneResync.h"
#include "platform/engine/GameObject.h"
#include "platform/room/RoomService.h"

void PhotonSuperclass::findPhotonView() {
    if (!photonView) photonView = gameObject()->getComponent<engine::room::NetworkView>();
}

void PhotonSuperclass::awake() {
    findPhotonView();
    if (isOffline) engine::room::RoomService::client().setOfflineMode(true);
}

engine::room::NetworkView* PhotonSuperclass::getPhotonView() {
    findPhotonView();
    return photonView;
}

bool PhotonSuperclass::isMineUpdated() const {
    if (LoadingScene::IS_OFFLINE_MODE) return isAllies_InOfflineMode;
    bool connected = GloalConstants::isOpponentConnected || (battleConnectionFlags && battleConnectionFlags());
    if (!connected) return isAllies_InOfflineMode;
    if (isOffline) return isMine;
    int id = photonView ? photonView->viewId() : 0;
    // Remembered ownership goes before the live view, and objectsOffline before positions; the
    // view is asked only for an id in neither table.
    if (auto it = SceneResync::objectsOffline.find(id); it != SceneResync::objectsOffline.end()) return it->second;
    if (auto it = SceneResync::positions.find(id); it != SceneResync::positions.end()) return it->second;
    return photonView ? photonView->isMine() : true;
}

bool PhotonSuperclass::MasterClientUpdated() {
    return isOffline ? isMasterClient : GloalConstants::isMasterClient;
}

int PhotonSuperclass::getViewId() {
    if (isOffline) return 0;
    findPhotonView();
    return photonView ? photonView->viewId() : 0;
}

void PhotonSuperclass::callRPC(const std::string& method, engine::room::RpcTarget target, engine::ValueArray args) {
    findPhotonView();
    if (photonView) photonView->rpc(method, target, std::move(args));
}
