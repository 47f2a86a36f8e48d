/*
 * Turns calls on one view into messages for the room, and keeps that view's owner and component
 * lists up to date locally. Calls and ownership changes go out through the view's RoomClient at
 * once, while the caller's own copy of a call waits in the client's inbox. The sending methods
 * first check that the client is online and in a room, because views also exist offline.
 */
#include "platform/room/View.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/room/RoomClient.h"

namespace engine::room {

bool SerializeStream::receiveFloat(float& out) {
    // The value is consumed even on failure, and out then keeps its old contents. An integer value
    // fails too.
    engine::Value v = receiveNext();
    if (!v.is(engine::Value::Kind::Float) || !std::isfinite(v.asFloat())) return false;
    out = v.asFloat();
    return true;
}

bool View::isMine() const {
    if (client_->offlineMode() || !client_->inRoom()) return true;
    if (scene_) return client_->isMasterClient();
    return owner_ == client_->localActor();
}

void View::rpc(const std::string& method, RpcTarget target, engine::ValueArray args) {
    RoomClient& c = *client_;
    if (c.offlineMode() || !c.inRoom()) {
        // An offline battle calls the same methods all match long: each is worth one line.
        static std::set<std::string> said;
        if (said.insert(method).second)
            engine::log::warning("room: remote call " + method + " on view " + std::to_string(id_) +
                                 " not sent: this client is in no room (said once)");
        return;
    }
    Message m(MsgType::Rpc);
    m.set("view", int32_t(id_)).set("method", method).set("target", int32_t(target)).set("args", args);
    c.send(m);
    if (target == RpcTarget::All) {
        // The sender's own copy runs in the next service(), as the others' copies do.
        int id = id_;
        // The task looks the view up again by id, because it may be destroyed before the task
        // runs. Moving args is allowed only after the message has been built from it.
        MessageInfo info{c.localActor(), c.serverTime()};
        c.post([&c, id, method, args = std::move(args), info] {
            if (View* v = c.view(id)) c.dispatchRpc(*v, method, args, info);
        });
    }
}

void View::requestOwnership() {
    RoomClient& c = *client_;
    if (c.offlineMode() || !c.inRoom() || scene_) return;
    if (!takeover_) {
        engine::log::warning("room: view " + std::to_string(id_) + " does not allow a takeover");
        return;
    }
    // The server answers with Ownership to the whole room, or with Refused naming the current
    // owner.
    owner_ = c.localActor();
    c.send(Message(MsgType::Ownership).set("view", int32_t(id_)).set("take", true).set("actor", int32_t(owner_)));
}

void View::transferOwnership(int actor) {
    RoomClient& c = *client_;
    if (c.offlineMode() || !c.inRoom() || scene_) return;
    if (owner_ != c.localActor()) {
        engine::log::warning("room: view " + std::to_string(id_) + " can only be handed over by its owner");
        return;
    }
    owner_ = actor;
    c.send(Message(MsgType::Ownership).set("view", int32_t(id_)).set("take", false).set("actor", int32_t(actor)));
}

void View::addRpcTable(const engine::RpcTable* t) {
    // Tables are borrowed: a component must remove its table before the table is destroyed.
    if (t && std::find(tables_.begin(), tables_.end(), t) == tables_.end()) tables_.push_back(t);
}
void View::removeRpcTable(const engine::RpcTable* t) { tables_.erase(std::remove(tables_.begin(), tables_.end(), t), tables_.end()); }
void View::addObserved(Observed* o) {
    if (o && std::find(observed_.begin(), observed_.end(), o) == observed_.end()) observed_.push_back(o);
}
void View::removeObserved(Observed* o) { observed_.erase(std::remove(observed_.begin(), observed_.end(), o), observed_.end()); }

}  // namespace engine::room
