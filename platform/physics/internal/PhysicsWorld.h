#pragma once
// The one Box2D world behind Rigidbody2D, the colliders and Physics2D. Internal to platform/physics:
// game code never includes this header. Keeps Box2D in step with the transforms, runs the step, and
// finds trigger overlaps itself, because Box2D reports none between two non-dynamic bodies.
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Component;

class PhysicsWorld {
public:
    static PhysicsWorld& get();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return *world_; }

    // A coordinate, size, angle or speed Box2D can take: finite and not absurdly far out.
    static bool usable(float v);
    // Logs a refused value once per bad spell: `flag` stays set until a usable value comes again.
    static void refuse(bool& flag, const GameObject* go, const std::string& what);

    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void addCollider(Collider2D* c);
    void removeCollider(Collider2D* c);
    void bodyTypeChanged(Rigidbody2D* rb);

    // Pushes transform writes into Box2D.
    void sync();
    // Brings the queued colliders up to date: all a query needs.
    void syncForQuery();
    // Queues a collider whose shape, placement, layer or trigger flag changed (once until synced).
    void queue(Collider2D* c);
    void step(float dt);
    // Finds the trigger overlaps after a step and delivers enter, stay and exit.
    void updateTriggers();

    // The nearest hit; or, with `all`, every hit appended to it, nearest first.
    RaycastHit2D raycast(Vec2 origin, Vec2 dir, float distance, int mask, std::vector<RaycastHit2D>* all = nullptr);
    RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 dir, float distance, int mask,
                         std::vector<RaycastHit2D>* all = nullptr);

    uint32_t masks[32];
    Vec3 gravity3D{0, -9.81f, 0};
    bool autoSync = true;
    bool layersCollide(int a, int b) const;

private:
    enum class Callback { Enter, Stay, Exit };
    using PairKey = std::pair<uint64_t, uint64_t>;
    // Two overlapping colliders, the lower instance id first. A pair leaves the list as soon as
    // either collider leaves physics, so both pointers stay good while it is listed.
    struct Pair {
        PairKey key;
        Collider2D* a;
        Collider2D* b;
        // Which sides have heard the enter: only they hear the exit.
        bool heardA = false, heardB = false;
    };
    // A pair that has ended, held across handlers that may destroy either side.
    struct Ended {
        Ref<Collider2D> a, b;
        bool heardA, heardB;
    };

    void freshWorld(b2Vec2 gravity);
    void renewIfEmpty();
    void syncBody(Rigidbody2D* rb);
    void syncCollider(Collider2D* c, bool force = false);
    void rebuildFixture(Collider2D* c);
    void destroyFixture(Collider2D* c);
    b2Body* hostBody(const Collider2D* c) const;
    Rigidbody2D* findHost(Collider2D* c) const;
    void rehost(Collider2D* c);
    bool queryable(b2Fixture* f, int mask) const;
    void deliver(Callback kind, Collider2D* self, Collider2D* other, const PairKey* key = nullptr,
                 TriggerExitCause cause = TriggerExitCause::Separated);
    // Enter or stay to both sides, each while the pair still stands.
    void deliverContact(Callback kind, const PairKey& key);
    // removed: the collider whose removal ended the pair (none when the shapes separated).
    void deliverExit(const Ended& p, const Collider2D* removed = nullptr);
    Pair* livePair(const PairKey& key);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2ContactFilter> filter_;
    // Both kept in creation order (instance id).
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Colliders changed since the last sync, in the order they changed.
    std::vector<Collider2D*> dirty_;
    // Sorted by key. `found_` and the two key lists are the trigger pass's own, kept for their room.
    std::vector<Pair> pairs_, found_;
    std::vector<PairKey> enters_, stays_;
};

}  // namespace engine
