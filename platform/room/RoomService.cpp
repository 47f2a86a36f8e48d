#include "platform/room/RoomService.h"

#include "platform/assets/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/room/NetworkView.h"

namespace engine::room {

RoomClient& RoomService::client() {
    static RoomClient* instance = [] {
        auto* c = new RoomClient();  // lives for the whole run; the frame phase calls it until exit
        c->setLocalClock([] { return engine::Time::realtimeSinceStartup(); });
        c->setSpawner(
            [](View& v) {
                // The view is bound before the copy's awake, so its components see their network
                // identity and instantiation data from the start.
                engine::Assets::InstantiateOptions o;
                o.position = v.position();
                o.eulerAngles = v.rotation();
                o.beforeAwake = [&v](engine::GameObject* go) {
                    auto* nv = go->getComponent<NetworkView>();
                    if (!nv) nv = go->addComponent<NetworkView>();
                    nv->bind(&v);
                };
                return engine::Assets::instantiate(v.templateName(), o) != nullptr;
            },
            [](View& v) {
                engine::GameObject* go = v.gameObject;
                if (!go) return;
                if (auto* nv = go->getComponent<NetworkView>()) nv->unbind();
                engine::destroy(go);
            });
        engine::Engine::addSystem(engine::Phase::Network, [c] { c->service(); });
        return c;
    }();
    return *instance;
}

}  // namespace engine::room
