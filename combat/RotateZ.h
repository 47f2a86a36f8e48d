#pragma once
// Spins its object about the screen normal at 100 degrees a second.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class RotateZ : public engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 100;
    engine::Vec3 angle;

    void start() override;
    void update() override;
};
