#pragma once
// A bench piece for trying out the low ballistic arc in a scene of its own: every 2 seconds it throws
// a local copy of hitObjectPrefeb from hitObjectPosition towards its own position, at the speed of a
// 45-degree throw of `range`, and removes the copy 2 seconds later. Nothing in the game uses it.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class ProjectilveHandler : public engine::Component {
public:
    static constexpr float ROUND = 2;  // seconds between throws, and each copy's life

    engine::Vec3 hitObjectPosition;
    engine::TemplateRef hitObjectPrefeb;
    float range = 8;
    engine::Vec3 pos1, pos2;  // the debug line: the throw point and that point moved right by range
    float theta = 0;

    void fields(engine::Fields& f) override;
    void start() override;

    // The low-arc angle (radians) from `from` to `to` at speed v under gravity g; none out of reach.
    static std::optional<float> lowArc(engine::Vec3 from, engine::Vec3 to, float v, float g);
    // The reach of a 45-degree throw at speed v under the 3D gravity.
    static float calculateDistanceFromVelocity(float v);

private:
    engine::Coroutine rounds();
    void throwOnce(float v, float g);
};
