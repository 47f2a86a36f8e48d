#pragma once
// Networked creation and destruction of battle objects through the room service, by object.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Value.h"

namespace engine {
class GameObject;
}

class NetworkObjects {
public:
    // Creates the template on this device and, in a room, on the peer's; none (and a log line) when
    // the template cannot be built here. A view that allows a takeover may later be claimed by the
    // client it is handed to.
    static engine::GameObject* Instantiate(const std::string& templateName, engine::Vec3 position,
                                           engine::Vec3 eulerAngles = {}, engine::ValueArray data = {},
                                           bool takeoverAllowed = false);
    // Destroys the object and its peer copy. A second call for an object already on its way out does
    // nothing: teardown paths call this on every step until the frame ends. False when refused
    // (another client's object) or already going.
    static bool Destroy(engine::GameObject* go);
};
