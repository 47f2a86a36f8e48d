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
                engine::GameObject* go = engine::Assets::instantiate(v.templateName(), v.position());
                if (!go) return false;
                auto* nv = go->getComponent<NetworkView>();
                if (!nv) nv = go->addComponent<NetworkView>();
                nv->bind(&v);
                return true;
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
