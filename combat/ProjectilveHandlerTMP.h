#pragma once
// Keeps its object's nose along its flight: turns it each frame to the direction of its body's velocity.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Rigidbody2D;
}

class ProjectilveHandlerTMP : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rigidBody;

    void start() override;
    void update() override;
};
