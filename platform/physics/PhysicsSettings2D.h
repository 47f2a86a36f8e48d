#pragma once
// Project physics settings authored as scene data: gravity, the 3D gravity the launcher reads, and the
// layer pairs that never collide. Applied when the object wakes.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

struct LayerPair {
    int a = 0;
    int b = 0;
    void fields(Fields& f);
};

class PhysicsSettings2D : public Component {
public:
    Vec2 gravity{0, -9.81f};
    Vec3 gravity3D{0, -9.81f, 0};
    std::vector<LayerPair> ignoredPairs;

    void fields(Fields& f) override;
    void awake() override;
};

}  // namespace engine
