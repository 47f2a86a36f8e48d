#pragma once
// Positions on the home canvas for the effects that fly between UI objects: a point is measured in
// units of the root canvas, and one "world unit" of the effects is a tenth of the canvas's
// reference height (about 100 units), so the effects keep their size on every screen shape.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

class UiPlace {
public:
    // The centre of the object's rect, in root-canvas units from the lower left.
    static engine::Vec2 PointOf(const engine::GameObject* g);
    // Moves the object (through its anchored position) so its centre lies on the point.
    static void MoveTo(engine::GameObject* g, engine::Vec2 point);
    // The anchored position that puts the object's centre on the point.
    static engine::Vec2 AnchoredFor(const engine::GameObject* g, engine::Vec2 point);
    // Canvas units in one world unit of the effects.
    static float Unit(const engine::GameObject* g);

    static engine::TweenHandle Move(engine::GameObject* g, engine::Vec2 point, float duration);
    // Hops to the point: one arc `height` world units high on top of the move.
    static engine::TweenHandle Jump(engine::GameObject* g, engine::Vec2 point, float height, float duration);
};
