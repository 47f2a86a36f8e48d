/*
 * Creates and destroys battle objects through the shared room client, translating between the
 * room's views and the engine objects that callers hold.
 */
#include "net/NetworkObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"

engine::GameObject* NetworkObjects::Instantiate(const std::string& templateName, engine::Vec3 position,
                                                engine::Vec3 eulerAngles, engine::ValueArray data,
                                                bool takeoverAllowed) {
    auto& room = engine::room::RoomService::client();
    engine::room::View* v = room.instantiate(templateName, position, eulerAngles, 0, std::move(data), takeoverAllowed);
    if (!v) return nullptr;
    if (!v->gameObject) {
        // Nothing was built here; the view must not linger as a networked object without a body.
        engine::log::warning("networked creation of " + templateName + " built nothing");
        room.destroy(v);
        return nullptr;
    }
    return v->gameObject;
}

bool NetworkObjects::Destroy(engine::GameObject* go) {
    if (!go || go->isDestroying()) return false;
    auto* nv = go->getComponent<engine::room::NetworkView>();
    // The room client has the final say on a view created at run time, so its refusal comes back
    // as false; scene views and objects without a view take the plain local destroy below and
    // report true.
    if (nv && nv->view() && !nv->view()->isSceneView()) return nv->view()->client().destroy(nv->view());
    engine::destroy(go);
    return true;
}
