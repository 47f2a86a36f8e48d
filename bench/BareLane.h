#pragma once
// The lane work of the physics benchmark run straight on Box2D, with nothing of ours in between: the
// yardstick our physics layer is measured against. Both sides take their numbers from LaneWork.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

// What both sides of the benchmark do. N kinematic boxes stand on a ground box, alternating sides;
// every step each unit looks for enemies with a box overlap just ahead (every hit; the shapes as
// authored, edges that meet included, no polygon skin) and a first-hit ray (which hits the enemy it
// starts in), then walks by writing its position, turning at the ends of the lane.
struct LaneWork {
    static constexpr float HalfLength = 30;
    static constexpr float UnitWidth = 0.8f, UnitHeight = 1.2f;
    static constexpr float BoxWidth = 1.2f, BoxHeight = 1.3f, BoxAhead = 0.5f;
    static constexpr float RayAhead = 0.45f, RayLength = 5;
    static constexpr float Speed = 1;  // units per second
    static constexpr float Step = 0.02f;
    static constexpr int Steps = 9000;
    static constexpr int SideLayer[2] = {8, 9};
    // Shapes closer than this touch (the physics layer's rounding allowance).
    static constexpr float TouchGap = 1e-6f;

    static float startX(int i, int n) { return -HalfLength + 2 * HalfLength * (static_cast<float>(i) + 0.5f) / static_cast<float>(n); }
    static int side(int i) { return i % 2; }
    static float startDir(int i) { return side(i) == 0 ? 1.0f : -1.0f; }
    // A unit searches for the other side only.
    static int enemyMask(int i) { return 1 << SideLayer[1 - side(i)]; }
    // The walk of one step: forward, turning back past either end.
    static void walk(float& x, float& dir) {
        x += dir * Speed * Step;
        if (x > HalfLength) dir = -1;
        if (x < -HalfLength) dir = 1;
    }
};

struct LaneCounts {
    long boxHits = 0;  // colliders found by the overlaps, summed
    long rayHits = 0;  // rays that hit something
};

class BareLane {
public:
    explicit BareLane(int units);
    void step();
    const LaneCounts& counts() const { return counts_; }

private:
    struct Unit {
        b2Body* body;
        float x, dir;
        uint16 mask;
    };
    b2World world_{b2Vec2(0, -9.81f)};
    std::vector<Unit> units_;
    LaneCounts counts_;
};
