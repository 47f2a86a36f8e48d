/*
 * Checks the numbers and layers callers pass in, then forwards to the single PhysicsWorld, which
 * holds gravity, the layer masks and the sync flag; settings are therefore shared by the whole
 * program. A query with an unusable number returns empty before it gets to Box2D. The forms that
 * return a vector run the ones that fill a caller's list, so both follow the same path.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>
#include <initializer_list>

#include "platform/physics/internal/PhysicsWorld.h"

namespace engine {

namespace {
bool validLayer(int l) { return l >= 0 && l < Physics2D::LayerCount; }

// Box2D's tree walk aborts on a query from a place it cannot take: such a query finds nothing. An
// infinite distance is fine (it is cut to MaxDistance); a NaN is not.
bool usableQuery(std::initializer_list<float> place, float distance) {
    bool ok = !std::isnan(distance);
    // Usable means finite and no larger than 1e9 in size, so an origin at x = 2e9 finds nothing.
    for (float v : place) ok = ok && PhysicsWorld::usable(v);
    if (ok) return true;
    // The flag is new on each call, so every refused query is logged, unlike a collider's
    // badPose_, which logs once until the pose is good again.
    bool once = false;
    PhysicsWorld::refuse(once, nullptr, "a query's origin, size, angle, direction or distance");
    return false;
}
}  // namespace

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    if (!usableQuery({origin.x, origin.y, direction.x, direction.y}, distance)) return {};
    return PhysicsWorld::get().raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    raycastAll(origin, direction, distance, layerMask, hits);
    return hits;
}

size_t Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& results) {
    // Cleared before the check, so a refused query does not leave the previous search's hits
    // behind.
    results.clear();
    if (!usableQuery({origin.x, origin.y, direction.x, direction.y}, distance)) return 0;
    // Given a list, the world collects and sorts every hit instead of keeping the nearest, which
    // then stands first in the list.
    PhysicsWorld::get().raycast(origin, direction, distance, layerMask, &results);
    return results.size();
}

RaycastHit2D Physics2D::boxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, int layerMask) {
    if (!usableQuery({origin.x, origin.y, size.x, size.y, angle, direction.x, direction.y}, distance)) return {};
    // A side shorter than 0.0002 finds nothing, because the world drops boxes with a half extent
    // under 0.0001.
    return PhysicsWorld::get().boxCast(origin, size, angle, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> hits;
    boxCastAll(origin, size, angle, direction, distance, layerMask, hits);
    return hits;
}

size_t Physics2D::boxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance, int layerMask,
                             std::vector<RaycastHit2D>& results) {
    results.clear();
    if (!usableQuery({origin.x, origin.y, size.x, size.y, angle, direction.x, direction.y}, distance)) return 0;
    PhysicsWorld::get().boxCast(origin, size, angle, direction, distance, layerMask, &results);
    return results.size();
}

Vec2 Physics2D::gravity() {
    b2Vec2 g = PhysicsWorld::get().world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 g) {
    bool once = false;
    // A refused vector leaves the old gravity in force.
    if (!PhysicsWorld::usable(g.x) || !PhysicsWorld::usable(g.y)) return PhysicsWorld::refuse(once, nullptr, "gravity");
    PhysicsWorld::get().world().SetGravity(b2Vec2(g.x, g.y));
}

Vec3 Physics2D::gravity3D() { return PhysicsWorld::get().gravity3D; }

// Only stored, never handed to the Box2D world, so it needs no usable() check.
void Physics2D::setGravity3D(Vec3 g) { PhysicsWorld::get().gravity3D = g; }

void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
    // Outside 0 to 31 the index would leave the array and the shift would be undefined.
    if (!validLayer(a) || !validLayer(b)) return;
    auto& m = PhysicsWorld::get().masks;
    if (ignore) {
        // layersCollide(a, b) reads row a alone, so both rows must change together: for layers 3
        // and 5, bit 5 of masks[3] and bit 3 of masks[5].
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

bool Physics2D::getIgnoreLayerCollision(int a, int b) {
    // An invalid layer counts as not ignored, matching layersCollide, which lets such layers
    // collide.
    return validLayer(a) && validLayer(b) && !PhysicsWorld::get().layersCollide(a, b);
}

// Bit n is set when the layer collides with layer n; the 0 for an invalid layer matches nothing if
// used as a query mask.
uint32_t Physics2D::collisionMask(int layer) { return validLayer(layer) ? PhysicsWorld::get().masks[layer] : 0; }

// Visits every body and collider, while the pick-up before a query visits only the queued
// colliders.
void Physics2D::syncTransforms() { PhysicsWorld::get().sync(); }

bool Physics2D::autoSyncTransforms() { return PhysicsWorld::get().autoSync; }

void Physics2D::setAutoSyncTransforms(bool on) { PhysicsWorld::get().autoSync = on; }

void Physics2D::resetSettings() {
    auto& w = PhysicsWorld::get();
    w.world().SetGravity(b2Vec2(0, -9.81f));
    w.gravity3D = {0, -9.81f, 0};
    w.autoSync = true;
    // All bits set means each layer collides with all 32.
    for (auto& m : w.masks) m = 0xFFFFFFFFu;
}

}  // namespace engine
