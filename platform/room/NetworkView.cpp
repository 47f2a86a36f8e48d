/*
 * Ties the components of a game object to a room view for as long as both exist. A scene object
 * registers its fixed id in awake(), while others are bound from outside through bind(). Binding
 * hands the view each component's call table and observed streams; removal of a component or of
 * the whole object takes them back, since the view holds plain pointers.
 */
#include "platform/room/NetworkView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/room/RoomService.h"

namespace engine::room {

KR_COMPONENT(NetworkView);

void NetworkView::fields(engine::Fields& f) {
    f("sceneViewId", sceneViewId);
    f("syncMode", syncMode);
}

void NetworkView::awake() {
    // A component removed from this object alone must not stay reachable by remote calls.
    removedHandler_ = engine::World::componentRemoved().add(
        [this](engine::Component* c) {
            // Removal of this component itself is left to onDestroy(), which unbinds everything.
            if (!view_ || c->gameObject() != gameObject() || c == this) return;
            view_->removeRpcTable(&c->rpcTable());
            if (auto* o = dynamic_cast<Observed*>(c)) view_->removeObserved(o);
        },
        this);
    if (sceneViewId > 0 && !view_) {
        if (View* v = RoomService::client().registerSceneView(sceneViewId)) bind(v);
    }
}

void NetworkView::bind(View* v) {
    view_ = v;
    v->gameObject = gameObject();
    // Values other than 1 and 2 turn the stream off.
    v->syncMode = syncMode == 2 ? SyncMode::UnreliableOnChange : syncMode == 1 ? SyncMode::Unreliable : SyncMode::Off;
    for (auto& c : gameObject()->components()) {
        v->addRpcTable(&c->rpcTable());
        if (auto* o = dynamic_cast<Observed*>(c.get())) v->addObserved(o);
    }
}

void NetworkView::unbind() {
    if (!view_) return;
    for (auto& c : gameObject()->components()) {
        view_->removeRpcTable(&c->rpcTable());
        if (auto* o = dynamic_cast<Observed*>(c.get())) view_->removeObserved(o);
    }
    view_->gameObject = nullptr;
    view_ = nullptr;
}

void NetworkView::onDestroy() {
    // The handler captures this, so it must go before the component does.
    engine::World::componentRemoved().remove(removedHandler_);
    if (!view_) return;
    RoomClient& c = view_->client();
    int id = view_->id();
    bool scene = view_->isSceneView();
    // The client, id and scene flag are read first because unbind() clears view_. It also clears
    // the view's gameObject, without which forgetView() would keep the view.
    unbind();
    if (scene) c.unregisterSceneView(id);
    else c.forgetView(id);
}

void NetworkView::rpc(const std::string& method, RpcTarget target, engine::ValueArray args) {
    if (!view_) {
        engine::log::warning("room: remote call " + method + " on " + gameObject()->name + " without a view");
        return;
    }
    view_->rpc(method, target, std::move(args));
}

}  // namespace engine::room
