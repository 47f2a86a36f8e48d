#pragma once
// 2D physics queries and project settings. Queries never see trigger colliders, so zones and
// projectiles do not hide a target from a search. They see the shapes as authored: edges that meet
// are a contact, and the thin skin the solver pads polygons with is none. Hits come nearest first;
// equal distances go by the colliders' creation order, so "the first hit" is the same on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int LayerCount = 32;
    // What an "endless" ray reaches.
    static constexpr float MaxDistance = 100000.0f;

    // A ray from origin along direction. A negative distance runs the other way over its absolute
    // length. The collider the ray starts inside is hit at distance 0.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = MaxDistance, int layerMask = AllLayers);
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = MaxDistance,
                                                int layerMask = AllLayers);
    // A box (centre, full size, angle in degrees) swept along direction. With distance 0 it is an
    // overlap test: every collider the box touches is hit at distance 0.
    static RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = 0,
                                int layerMask = AllLayers);
    static std::vector<RaycastHit2D> boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = 0, int layerMask = AllLayers);
    // The same into a list the caller keeps (cleared first): a search run every step allocates
    // nothing once the list has grown. Returns the number of hits.
    static size_t raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& results);
    static size_t boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& results);

    // The 2D gravity vector, and the separate 3D gravity the ballistic launcher reads as a magnitude.
    static Vec2 gravity();
    static void setGravity(Vec2 g);
    static Vec3 gravity3D();
    static void setGravity3D(Vec3 g);

    // The layer collision matrix; it filters solid contacts and trigger events alike.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    static uint32_t collisionMask(int layer);

    // Transform writes are picked up before every query and step; benchmarks may turn the query-time
    // pick-up off (the step still does it).
    static void syncTransforms();
    static bool autoSyncTransforms();
    static void setAutoSyncTransforms(bool on);

    // Gravity, matrix and sync setting back to their defaults (tests).
    static void resetSettings();
};

}  // namespace engine
