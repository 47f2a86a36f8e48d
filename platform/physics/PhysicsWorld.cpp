#include "platform/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <type_traits>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Below this a box or circle has no shape at all (a closed tower sets its size to zero).
constexpr float MinHalfExtent = 1e-4f;
constexpr float PoseTolerance = 1e-6f;

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

class LayerFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Triggers are found by updateTriggers; a Box2D contact for one would only be tested and
        // thrown away every step.
        if (a->IsSensor() || b->IsSensor()) return false;
        Collider2D* ca = colliderOf(a);
        Collider2D* cb = colliderOf(b);
        if (!ca || !cb) return true;
        return PhysicsWorld::get().layersCollide(ca->gameObject()->layer(), cb->gameObject()->layer());
    }
};

// Queries walk Box2D's broad-phase tree themselves, so the callbacks are inlined (no virtual call
// per fixture) and a ray can test the point it starts at in the same walk.
const b2BroadPhase& broadPhase(const b2World& w) { return w.GetContactManager().m_broadPhase; }

template <class Fn>
struct TreeQuery {
    const b2BroadPhase& tree;
    Fn& fn;
    bool QueryCallback(int32 proxyId) {
        fn(static_cast<b2FixtureProxy*>(tree.GetUserData(proxyId))->fixture);
        return true;
    }
};

template <class Fn>
void queryAabb(const b2World& w, const b2AABB& box, Fn&& fn) {
    TreeQuery<std::remove_reference_t<Fn>> q{broadPhase(w), fn};
    q.tree.Query(&q, box);
}

// fn(fixture, input, child index) returns what the tree expects: the new length of the ray as a
// fraction, or -1 to go on as before (0 would end the walk).
template <class Fn>
struct TreeRay {
    const b2BroadPhase& tree;
    Fn& fn;
    float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(tree.GetUserData(proxyId));
        return fn(proxy->fixture, in, proxy->childIndex);
    }
};

template <class Fn>
void rayWalk(const b2World& w, const b2RayCastInput& in, Fn&& fn) {
    TreeRay<std::remove_reference_t<Fn>> r{broadPhase(w), fn};
    r.tree.RayCast(&r, in);
}

// Box2D pads polygons with a thin skin for contacts; queries and triggers use the shapes as authored.
float skinOf(const b2Shape* s) { return s->GetType() == b2Shape::e_polygon ? s->m_radius : 0.0f; }

b2AABB tightAabb(const b2Shape* s, const b2Transform& xf) {
    b2AABB box;
    s->ComputeAABB(&box, xf, 0);
    b2Vec2 skin(skinOf(s), skinOf(s));
    box.lowerBound += skin;
    box.upperBound -= skin;
    return box;
}

b2AABB shapeAabb(const b2Fixture* f) { return tightAabb(f->GetShape(), f->GetBody()->GetTransform()); }

// A fixture's broad-phase box holds its shape (and, after a step, where the shape was during it): a
// shape whose box stands clearly apart from `box` cannot touch it, which spares most candidates of
// a query the distance test. The margin is far above the distance test's rounding.
bool apart(const b2AABB& box, const b2Fixture* f) {
    constexpr float Margin = 1e-3f;
    const b2AABB& o = f->GetAABB(0);
    return o.lowerBound.x > box.upperBound.x + Margin || o.upperBound.x < box.lowerBound.x - Margin ||
           o.lowerBound.y > box.upperBound.y + Margin || o.upperBound.y < box.lowerBound.y - Margin;
}

// Queries see the shapes as authored and count edges that meet: the gap must be below rounding.
constexpr float TouchGap = 1e-6f;
// A sweep stops within this gap of the first contact.
constexpr float SweepGap = 1e-5f;

// The gap between two shapes as authored and its nearest points (A on a, B on b).
b2DistanceOutput separation(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    in.proxyA.m_radius -= skinOf(a);
    in.proxyB.m_radius -= skinOf(b);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

bool overlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    return separation(a, xa, b, xb).distance < TouchGap;
}

struct SweepHit {
    float fraction;
    b2Vec2 point, normal;
};

// Where `box`, moved by `travel`, first meets `shape`, both as authored (Box2D's own shape cast
// stops a skin short and finds shapes that only pass within the skin). The gap is convex along the
// move, so a step of gap over closing speed never passes the first contact.
std::optional<SweepHit> sweep(const b2Shape* shape, const b2Transform& xf, const b2PolygonShape& box, b2Vec2 travel) {
    b2Transform at;
    at.SetIdentity();
    float t = 0;
    b2Vec2 towards(0, 0);  // unit, from the box to the shape
    for (int i = 0; i < 64; ++i) {
        at.p = t * travel;
        b2DistanceOutput out = separation(shape, xf, &box, at);
        // Close in, the direction of the gap is rounding: the last one that was not stands.
        if (out.distance >= SweepGap || i == 0) towards = out.distance > 0 ? (1.0f / out.distance) * (out.pointA - out.pointB) : -travel;
        if (out.distance < SweepGap) return SweepHit{t, out.pointA, -towards};
        float closing = b2Dot(travel, towards);
        if (closing <= 0) return std::nullopt;  // moving alongside or away: the gap only grows
        t += out.distance / closing;
        if (t > 1) return std::nullopt;
    }
    return std::nullopt;
}

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

template <class T>
void insertOrdered(std::vector<T*>& v, T* item) {
    auto it = std::lower_bound(v.begin(), v.end(), item,
                               [](const T* a, const T* b) { return a->instanceId() < b->instanceId(); });
    if (it == v.end() || *it != item) v.insert(it, item);
}

bool near(float a, float b) { return std::fabs(a - b) <= PoseTolerance; }

bool usablePose(Vec3 p, float angle) {
    return PhysicsWorld::usable(p.x) && PhysicsWorld::usable(p.y) && PhysicsWorld::usable(angle);
}

// Registers the per-step work once the library is loaded.
const bool installed = [] {
    Engine::addSystem(Phase::Physics, [] { PhysicsWorld::get().step(Time::fixedDeltaTime()); });
    Engine::addSystem(Phase::AfterPhysics, [] { PhysicsWorld::get().updateTriggers(); });
    return true;
}();

}  // namespace

// Box2D aborts on a NaN or an infinity, and its bounds overflow far out: such a value from any
// caller is refused here with a log line, so a bad number costs the object its place, not the game.
bool PhysicsWorld::usable(float v) { return std::isfinite(v) && std::fabs(v) <= 1e9f; }

void PhysicsWorld::refuse(bool& flag, const GameObject* go, const std::string& what) {
    if (flag) return;
    flag = true;
    log::warning("physics: " + (go ? go->name + ": " : std::string()) + what + " is not a usable number, refused");
}

PhysicsWorld& PhysicsWorld::get() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<LayerFilter>()) {
    (void)installed;
    freshWorld(b2Vec2(0, -9.81f));
    std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu);
}

void PhysicsWorld::freshWorld(b2Vec2 gravity) {
    world_ = std::make_unique<b2World>(gravity);
    // Sleeping bodies would miss transform writes and make runs depend on wake-up timing.
    world_->SetAllowSleeping(false);
    world_->SetContactFilter(filter_.get());
}

void PhysicsWorld::renewIfEmpty() {
    // Box2D's pools and tree keep the shape of earlier scenes, which would change the solver's order;
    // an empty world starts over so the same scene plays the same way every time.
    if (bodies_.empty() && colliders_.empty() && world_->GetBodyCount() == 0) freshWorld(world_->GetGravity());
}

PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (masks[a] >> b) & 1u;
}

// ---- registration ----

void PhysicsWorld::addBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    const Transform& t = rb->transform();
    Vec3 p = t.position();
    float angle = t.eulerAngles().z * math::Deg2Rad;
    b2BodyDef def;
    def.type = toB2(rb->type_);
    if (usablePose(p, angle)) {
        def.position.Set(p.x, p.y);
        def.angle = angle;
    } else {
        refuse(rb->badPose_, rb->gameObject(), "the body's position or rotation");  // it starts at the origin
    }
    if (usable(rb->velocity_.x) && usable(rb->velocity_.y)) def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
    if (usable(rb->angularVelocity_)) def.angularVelocity = rb->angularVelocity_ * math::Deg2Rad;
    if (usable(rb->gravityScale_)) def.gravityScale = rb->gravityScale_;
    def.fixedRotation = (rb->constraints_ & FreezeRotation) != 0;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->stamp_ = {t.localPosition(), t.localEulerAngles(), rb->gameObject()->parent()};
    insertOrdered(bodies_, rb);
    // Colliders of this object and its children now move with this body.
    for (Collider2D* c : std::vector<Collider2D*>(colliders_))
        if (findHost(c) != c->host_) rehost(c);
    rb->applyMass();
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    b2Vec2 v = rb->body_->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * math::Rad2Deg;
    std::erase(bodies_, rb);
    std::vector<Collider2D*> moved;
    for (Collider2D* c : colliders_)
        if (c->host_ == rb) {
            destroyFixture(c);
            c->host_ = nullptr;
            moved.push_back(c);
        }
    world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    for (Collider2D* c : moved) rehost(c);
    renewIfEmpty();
}

void PhysicsWorld::bodyTypeChanged(Rigidbody2D* rb) {
    if (!rb->body_) return;
    rb->body_->SetType(toB2(rb->type_));
    rb->applyMass();
}

void PhysicsWorld::addCollider(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->go_ = c->gameObject();
    c->go_->watchPlacement(1);
    insertOrdered(colliders_, c);
    rehost(c);
}

void PhysicsWorld::removeCollider(Collider2D* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    c->go_->watchPlacement(-1);
    if (c->queued_) std::erase(dirty_, c);
    c->queued_ = false;
    destroyFixture(c);
    if (c->ownBody_) world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
    c->host_ = nullptr;
    c->keyValid_ = false;
    std::erase(colliders_, c);
    // Its overlaps end now, while both colliders can still be read by the handlers.
    std::vector<Ended> ended;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != c && p.b != c) return false;
        ended.push_back({p.a, p.b, p.heardA, p.heardB});
        return true;
    });
    renewIfEmpty();
    for (const Ended& p : ended) deliverExit(p, c);
}

Rigidbody2D* PhysicsWorld::findHost(Collider2D* c) const {
    for (GameObject* g = c->gameObject(); g; g = g->parent())
        if (auto* rb = g->getComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

b2Body* PhysicsWorld::hostBody(const Collider2D* c) const { return c->host_ ? c->host_->body_ : c->ownBody_; }

void PhysicsWorld::rehost(Collider2D* c) {
    destroyFixture(c);
    c->host_ = findHost(c);
    c->simpleHost_ = !c->host_ || c->host_->gameObject() == c->gameObject();
    if (c->host_) {
        if (c->ownBody_) world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    } else if (!c->ownBody_) {
        const Transform& t = c->transform();
        Vec3 p = t.position();
        float angle = t.eulerAngles().z * math::Deg2Rad;
        b2BodyDef def;
        def.type = b2_staticBody;
        if (usablePose(p, angle)) {
            def.position.Set(p.x, p.y);
            def.angle = angle;
        } else {
            refuse(c->badPose_, c->gameObject(), "the collider's position or rotation");
        }
        c->ownBody_ = world_->CreateBody(&def);
    }
    c->keyValid_ = false;
    syncCollider(c);
}

void PhysicsWorld::destroyFixture(Collider2D* c) {
    if (!c->fixture_) return;
    c->fixture_->GetBody()->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
    if (c->host_) c->host_->applyMass();
}

// ---- transforms into Box2D ----

void PhysicsWorld::syncBody(Rigidbody2D* rb) {
    const Transform& t = rb->transform();
    GameObject* go = rb->gameObject();
    Rigidbody2D::Stamp s{t.localPosition(), t.localEulerAngles(), go->parent()};
    if (!s.parent && s == rb->stamp_) return;
    rb->stamp_ = s;
    Vec3 p = t.position();
    float a = t.eulerAngles().z * math::Deg2Rad;
    if (!usablePose(p, a)) return refuse(rb->badPose_, go, "the body's position or rotation");  // the body stays put
    rb->badPose_ = false;
    b2Vec2 cur = rb->body_->GetPosition();
    if (!near(cur.x, p.x) || !near(cur.y, p.y) || !near(rb->body_->GetAngle(), a))
        rb->body_->SetTransform(b2Vec2(p.x, p.y), a);
}

void PhysicsWorld::syncCollider(Collider2D* c, bool force) {
    if (!force && c->unchanged()) return;
    b2Body* body = hostBody(c);
    if (!body) return;
    GameObject* go = c->gameObject();
    const Transform& t = go->transform();
    Collider2D::Key k = c->currentKey();
    bool triggerChanged = c->keyValid_ && k.trigger != c->key_.trigger;
    bool layerChanged = c->keyValid_ && k.layer != c->key_.layer;
    c->key_ = k;
    c->keyValid_ = true;

    if (c->ownBody_) {
        Vec3 p = t.position();
        float a = t.eulerAngles().z * math::Deg2Rad;
        b2Vec2 cur = body->GetPosition();
        if (!usablePose(p, a)) refuse(c->badPose_, go, "the collider's position or rotation");
        else if (!near(cur.x, p.x) || !near(cur.y, p.y) || !near(body->GetAngle(), a))
            body->SetTransform(b2Vec2(p.x, p.y), a);
    }

    // The shape in the body's frame, from the collider's world transform (mirroring included).
    Affine m = t.localToWorld();
    const b2Transform& xf = body->GetTransform();
    Vec2 half = k.half;
    Vec3 wc = m.apply({c->offset_.x, c->offset_.y, 0});
    Vec3 wx = m.applyVector({half.x, 0, 0});
    Vec3 wy = m.applyVector({0, half.y, 0});
    b2Vec2 centre = b2MulT(xf, b2Vec2(wc.x, wc.y));
    b2Vec2 ax = b2MulT(xf.q, b2Vec2(wx.x, wx.y));
    b2Vec2 ay = b2MulT(xf.q, b2Vec2(wy.x, wy.y));
    float geo[5];
    geo[0] = centre.x;
    geo[1] = centre.y;
    if (c->shape() == Collider2D::Shape::Box) {
        geo[2] = ax.Length();
        geo[3] = ay.Length();
        geo[4] = std::atan2(ax.y, ax.x);
    } else {
        b2Vec2 ry = b2MulT(xf.q, b2Vec2(m.applyVector({0, half.x, 0}).x, m.applyVector({0, half.x, 0}).y));
        geo[2] = std::max(ax.Length(), ry.Length());
        geo[3] = geo[2];
        geo[4] = 0;
    }
    bool same = c->fixture_ != nullptr;
    for (int i = 0; i < 5 && same; ++i) same = near(geo[i], c->geo_[i]);
    if (same) {
        if (triggerChanged) c->fixture_->SetSensor(k.trigger);
        // Box2D filters a pair when it first meets: a trigger made solid must be met again.
        if (layerChanged || triggerChanged) c->fixture_->Refilter();
        return;
    }
    std::copy(std::begin(geo), std::end(geo), c->geo_);
    rebuildFixture(c);
}

void PhysicsWorld::rebuildFixture(Collider2D* c) {
    destroyFixture(c);
    b2Body* body = hostBody(c);
    if (!body) return;
    // A shape from a bad transform or size: the collider leaves the world until it is good again.
    if (!std::all_of(std::begin(c->geo_), std::end(c->geo_), [](float g) { return usable(g); }))
        return refuse(c->badPose_, c->gameObject(), "the collider's shape (position, rotation, scale or size)");
    c->badPose_ = false;
    if (c->geo_[2] < MinHalfExtent || c->geo_[3] < MinHalfExtent) return;
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (c->shape() == Collider2D::Shape::Box) {
        box.SetAsBox(c->geo_[2], c->geo_[3], b2Vec2(c->geo_[0], c->geo_[1]), c->geo_[4]);
        def.shape = &box;
    } else {
        circle.m_p.Set(c->geo_[0], c->geo_[1]);
        circle.m_radius = c->geo_[2];
        def.shape = &circle;
    }
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&def);
    if (c->host_) c->host_->applyMass();
}

void PhysicsWorld::sync() {
    for (Rigidbody2D* rb : bodies_) syncBody(rb);
    for (Collider2D* c : colliders_) syncCollider(c);
    for (Collider2D* c : dirty_) c->queued_ = false;
    dirty_.clear();
}

void PhysicsWorld::queue(Collider2D* c) {
    if (!c->registered_ || c->queued_) return;
    c->queued_ = true;
    dirty_.push_back(c);
}

void PhysicsWorld::syncForQuery() {
    // Only shapes are seen by queries, so a body is looked at through its colliders.
    for (Collider2D* c : dirty_) {
        c->queued_ = false;
        if (c->host_) syncBody(c->host_);
        syncCollider(c, true);
    }
    dirty_.clear();
}

// ---- the step ----

void PhysicsWorld::step(float dt) {
    sync();
    struct Before {
        b2Vec2 p;
        float a;
    };
    std::vector<Before> before(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        b2Body* b = bodies_[i]->body_;
        before[i] = {b->GetPosition(), b->GetAngle()};
        int frozen = bodies_[i]->constraints_;
        if (b->GetType() != b2_staticBody && (frozen & FreezePosition)) {
            b2Vec2 v = b->GetLinearVelocity();
            if (frozen & FreezePositionX) v.x = 0;
            if (frozen & FreezePositionY) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
    world_->Step(dt, 8, 3);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) continue;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        int frozen = rb->constraints_;
        if (frozen & FreezePosition) {
            b2Vec2 v = b->GetLinearVelocity();
            if (frozen & FreezePositionX) p.x = before[i].p.x, v.x = 0;
            if (frozen & FreezePositionY) p.y = before[i].p.y, v.y = 0;
            b->SetLinearVelocity(v);
            if (p != b->GetPosition()) b->SetTransform(p, a);
        }
        if (p == before[i].p && a == before[i].a) continue;
        Transform& t = rb->transform();
        t.setPosition({p.x, p.y, t.position().z});
        if (a != before[i].a) {
            Vec3 e = t.eulerAngles();
            t.setEulerAngles({e.x, e.y, a * math::Rad2Deg});
        }
        rb->stamp_ = {t.localPosition(), t.localEulerAngles(), rb->gameObject()->parent()};
    }
}

// ---- triggers ----

namespace {

// Who hears a collider's contacts: its own object, and the body's object when the collider sits on
// a child (its host).
std::array<GameObject*, 2> hearers(const Collider2D* c, const Rigidbody2D* host) {
    GameObject* own = c->gameObject();
    GameObject* body = host ? host->gameObject() : nullptr;
    return {own, body != own ? body : nullptr};
}

// Whether a trigger callback of this kind has anyone on the collider's side to hear it.
bool heard(const Collider2D* c, const Rigidbody2D* host, FrameCall call) {
    for (GameObject* go : hearers(c, host))
        if (go)
            for (auto& comp : go->components())
                if (comp->declares(call)) return true;
    return false;
}

}  // namespace

void PhysicsWorld::updateTriggers() {
    found_.clear();
    auto isStatic = [](const Collider2D* c) {
        return !c->host_ || c->host_->bodyType() == RigidbodyType2D::Static;
    };
    for (Collider2D* c : colliders_) {
        if (!c->fixture_ || !c->fixture_->IsSensor() || !c->isActiveAndEnabled()) continue;
        b2Fixture* fc = c->fixture_;
        const b2AABB area = shapeAabb(fc);
        queryAabb(*world_, area, [&](b2Fixture* f) {
            if (apart(area, f)) return;
            Collider2D* o = colliderOf(f);
            if (!o || o == c || !o->isActiveAndEnabled() || f->GetBody() == fc->GetBody()) return;
            if (isStatic(c) && isStatic(o)) return;
            if (!layersCollide(c->gameObject()->layer(), o->gameObject()->layer())) return;
            if (!overlap(fc->GetShape(), fc->GetBody()->GetTransform(), f->GetShape(), f->GetBody()->GetTransform()))
                return;
            Collider2D* lo = c->instanceId() < o->instanceId() ? c : o;
            Collider2D* hi = lo == c ? o : c;
            found_.push_back(Pair{PairKey{lo->instanceId(), hi->instanceId()}, lo, hi});
        });
    }
    // Two sensors that overlap each other are found from both sides.
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 found_.end());
    std::vector<Ended> exits;
    enters_.clear();
    stays_.clear();
    auto was = pairs_.begin();
    for (Pair& p : found_) {
        for (; was != pairs_.end() && was->key < p.key; ++was) exits.push_back({was->a, was->b, was->heardA, was->heardB});
        if (was != pairs_.end() && was->key == p.key) {
            p.heardA = was->heardA;
            p.heardB = was->heardB;
            ++was;
            // Most colliders have no stay handler: skip those pairs before any lookup.
            if (heard(p.a, p.a->host_, TriggerStayCall) || heard(p.b, p.b->host_, TriggerStayCall)) stays_.push_back(p.key);
        } else {
            enters_.push_back(p.key);
        }
    }
    for (; was != pairs_.end(); ++was) exits.push_back({was->a, was->b, was->heardA, was->heardB});
    pairs_.swap(found_);
    for (const Ended& p : exits) deliverExit(p);
    // A handler may have ended a pair that is still waiting for its enter or stay.
    for (const PairKey& k : enters_) deliverContact(Callback::Enter, k);
    for (const PairKey& k : stays_) deliverContact(Callback::Stay, k);
}

PhysicsWorld::Pair* PhysicsWorld::livePair(const PairKey& key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, const PairKey& k) { return p.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::deliverExit(const Ended& p, const Collider2D* removed) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;
    auto causeFor = [removed](const Collider2D* self) {
        if (!removed) return TriggerExitCause::Separated;
        return removed == self ? TriggerExitCause::SelfRemoved : TriggerExitCause::OtherRemoved;
    };
    if (p.heardA) deliver(Callback::Exit, a, b, nullptr, causeFor(a));
    if (p.heardB) deliver(Callback::Exit, b, a, nullptr, causeFor(b));
}

void PhysicsWorld::deliverContact(Callback kind, const PairKey& key) {
    // A handler that disables either collider ends the pair and its exits go out at once; no enter
    // or stay of that pair may follow them.
    if (Pair* live = livePair(key)) {
        if (kind == Callback::Enter) live->heardA = true;
        deliver(kind, live->a, live->b, &key);
    }
    if (Pair* live = livePair(key)) {
        if (kind == Callback::Enter) live->heardB = true;
        deliver(kind, live->b, live->a, &key);
    }
}

void PhysicsWorld::deliver(Callback kind, Collider2D* self, Collider2D* other, const PairKey* key,
                           TriggerExitCause cause) {
    const FrameCall call = kind == Callback::Enter ? TriggerEnterCall : TriggerStayCall;
    Ref<Collider2D> otherRef(other);
    std::vector<Ref<Component>> comps;
    for (GameObject* go : hearers(self, self->host_)) {
        if (!go) continue;
        comps.clear();
        for (auto& c : go->components())
            if (kind == Callback::Exit || c->declares(call)) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            if (key && !livePair(*key)) return;
            Component* comp = ref.get();
            if (!comp || !otherRef || !go->activeInHierarchy() || !comp->enabled() || !comp->hasStarted()) continue;
            // A doomed object is still in the world and hears its contacts until the frame ends.
            if (go->isDestroying() && World::destroysTakingEffect()) continue;
            try {
                switch (kind) {
                    case Callback::Enter: comp->onTriggerEnter2D(other); break;
                    case Callback::Stay: comp->onTriggerStay2D(other); break;
                    case Callback::Exit: comp->onTriggerExit2D(other, cause); break;
                }
            } catch (const std::exception& e) {
                log::error(std::string("exception in a trigger handler of ") + comp->typeName() + " on " + go->path() +
                           ": " + e.what());
            }
        }
    }
}

// ---- queries ----

bool PhysicsWorld::queryable(b2Fixture* f, int mask) const {
    if (f->IsSensor()) return false;
    Collider2D* c = colliderOf(f);
    // An object on its way out keeps its fixtures until the frame ends, even once switched off.
    if (!c || !c->isActiveAndEnabled()) return false;
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

namespace {

RaycastHit2D makeHit(Collider2D* c, b2Vec2 point, b2Vec2 normal, float distance, float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.point = {point.x, point.y};
    h.normal = {normal.x, normal.y};
    h.distance = distance;
    h.fraction = fraction;
    return h;
}

// Nearest first, then creation order. A collider is hit at most once per query, so no two hits
// compare equal and any sort gives the same order.
bool closer(const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->instanceId() < b.collider->instanceId();
}

// Where a query's hits go: every one into the caller's list, or only the nearest kept.
struct HitSink {
    std::vector<RaycastHit2D>* all;
    size_t first = all ? all->size() : 0;
    RaycastHit2D nearest{};

    void take(const RaycastHit2D& h) {
        if (all) all->push_back(h);
        else if (!nearest || closer(h, nearest)) nearest = h;
    }
    RaycastHit2D finish() {
        if (!all) return nearest;
        std::sort(all->begin() + static_cast<std::ptrdiff_t>(first), all->end(), closer);
        return all->size() > first ? (*all)[first] : RaycastHit2D{};
    }
};

// Direction and length of a query, a negative length running the other way.
bool normalise(Vec2& dir, float& distance) {
    float len = dir.length();
    if (len < 1e-9f) return false;
    dir = dir / len;
    if (distance < 0) {
        dir = -dir;
        distance = -distance;
    }
    distance = std::min(distance, 100000.0f);
    return true;
}

}  // namespace

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 dir, float distance, int mask, std::vector<RaycastHit2D>* all) {
    if (autoSync) syncForQuery();
    if (!normalise(dir, distance)) return {};
    HitSink sink{all};
    b2Vec2 o(origin.x, origin.y);
    b2Vec2 d(dir.x, dir.y);
    if (distance <= 1e-6f) {
        b2AABB at;
        at.lowerBound = o - b2Vec2(1e-4f, 1e-4f);
        at.upperBound = o + b2Vec2(1e-4f, 1e-4f);
        queryAabb(*world_, at, [&](b2Fixture* f) {
            if (queryable(f, mask) && f->TestPoint(o)) sink.take(makeHit(colliderOf(f), o, -d, 0, 0));
        });
        return sink.finish();
    }
    b2RayCastInput in;
    in.p1 = o;
    in.p2 = o + distance * d;
    in.maxFraction = 1;
    rayWalk(*world_, in, [&](b2Fixture* f, const b2RayCastInput& sub, int32 child) -> float {
        if (!queryable(f, mask)) return -1;
        b2RayCastOutput out;
        if (f->RayCast(&out, sub, child)) {
            b2Vec2 p = (1.0f - out.fraction) * sub.p1 + out.fraction * sub.p2;
            sink.take(makeHit(colliderOf(f), p, out.normal, out.fraction * distance, out.fraction));
        } else if (f->TestPoint(o)) {
            // Box2D's ray misses the shape it starts in; that collider is hit where the ray starts.
            sink.take(makeHit(colliderOf(f), o, -d, 0, 0));
        } else {
            return -1;
        }
        if (all) return -1;
        // A first-hit ray goes no farther than its nearest hit. Never 0, which would end the walk:
        // an equal fraction must still be seen for the creation-order tie-break.
        return std::max(sink.nearest.fraction, std::numeric_limits<float>::min());
    });
    return sink.finish();
}

RaycastHit2D PhysicsWorld::boxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 dir, float distance, int mask,
                                   std::vector<RaycastHit2D>* all) {
    if (autoSync) syncForQuery();
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (hx < MinHalfExtent || hy < MinHalfExtent) return {};
    if (!normalise(dir, distance)) {
        dir = {0, 0};
        distance = 0;
    }
    HitSink sink{all};
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(origin.x, origin.y), angleDeg * math::Deg2Rad);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB start = tightAabb(&box, identity);
    b2Vec2 travel(dir.x * distance, dir.y * distance);
    b2AABB swept = start;
    swept.lowerBound = b2Min(start.lowerBound, start.lowerBound + travel);
    swept.upperBound = b2Max(start.upperBound, start.upperBound + travel);
    b2Vec2 back(-dir.x, -dir.y);
    queryAabb(*world_, swept, [&](b2Fixture* f) {
        if (apart(swept, f) || !queryable(f, mask)) return;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (overlap(&box, identity, f->GetShape(), xf)) {
            // Touching at the start: report the middle of the overlap of the two boxes' bounds.
            b2AABB other = shapeAabb(f);
            b2Vec2 lo = b2Max(start.lowerBound, other.lowerBound);
            b2Vec2 hi = b2Min(start.upperBound, other.upperBound);
            sink.take(makeHit(colliderOf(f), 0.5f * (lo + hi), back, 0, 0));
            return;
        }
        if (distance <= 1e-6f) return;
        if (auto hit = sweep(f->GetShape(), xf, box, travel))
            sink.take(makeHit(colliderOf(f), hit->point, hit->normal, hit->fraction * distance, hit->fraction));
    });
    return sink.finish();
}

}  // namespace engine
