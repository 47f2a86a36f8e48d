/*
 * Runs the lane directly on Box2D, with the constructor building one ground body and the units,
 * and each step() making every unit search, count and walk in turn. The searches go through small
 * query callbacks that filter by category bits, since Box2D's world queries do not. Hits add up in
 * counts_ over all the steps, and the world itself is stepped once, after the last unit has moved.
 */
#include "bench/BareLane.h"

#include <box2d/b2_distance.h>

namespace {

constexpr float UnitY = LaneWork::UnitHeight / 2;

// The gap between two polygons as authored: Box2D's own overlap test counts shapes within the
// polygon skin (two of b2_polygonRadius) as touching.
float gap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    b2DistanceInput in;
    // Set copies the shape's skin radius into the proxy, so the radii can be zeroed only after
    // both calls.
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    in.proxyA.m_radius = in.proxyB.m_radius = 0;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

// Every fixture of the mask whose shape meets the query box (edges that meet count).
struct OverlapAll : b2QueryCallback {
    const b2PolygonShape* box;
    b2Transform identity;
    uint16 mask;
    long hits = 0;
    bool ReportFixture(b2Fixture* f) override {
        // The world query only compares bounding boxes, so the exact gap still has to decide.
        if (f->GetFilterData().categoryBits & mask)
            if (gap(box, identity, f->GetShape(), f->GetBody()->GetTransform()) < LaneWork::TouchGap) ++hits;
        return true;
    }
};

// Whether a fixture of the mask holds the point: Box2D's ray misses the shape it starts in.
struct StartsInside : b2QueryCallback {
    b2Vec2 point;
    uint16 mask;
    bool inside = false;
    bool ReportFixture(b2Fixture* f) override {
        // Returning false on a hit ends the query, so a later fixture cannot overwrite a true
        // result.
        inside = (f->GetFilterData().categoryBits & mask) && f->TestPoint(point);
        return !inside;
    }
};

// The nearest fixture of the mask: the ray is clipped at each hit.
struct FirstHit : b2RayCastCallback {
    uint16 mask;
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        // Returning -1 skips this fixture and leaves the ray at its current length.
        if (!(f->GetFilterData().categoryBits & mask)) return -1;
        hit = true;
        return fraction;
    }
};

}  // namespace

BareLane::BareLane(int units) {
    world_.SetAllowSleeping(false);
    b2BodyDef groundDef;
    // Centre -0.5 plus half height 0.5 puts the ground's top at y = 0, where units centred at 0.6
    // stand.
    groundDef.position.Set(0, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(100, 0.5f);
    world_.CreateBody(&groundDef)->CreateFixture(&groundShape, 0);
    for (int i = 0; i < units; ++i) {
        Unit u{nullptr, LaneWork::startX(i, units), LaneWork::startDir(i), static_cast<uint16>(LaneWork::enemyMask(i))};
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position.Set(u.x, UnitY);
        u.body = world_.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(LaneWork::UnitWidth / 2, LaneWork::UnitHeight / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        // Side 0 carries bit 8 (256) and searches for bit 9 (512). The ground keeps Box2D's
        // default category 1, so no unit's search finds it.
        fd.filter.categoryBits = static_cast<uint16>(1 << LaneWork::SideLayer[LaneWork::side(i)]);
        u.body->CreateFixture(&fd);
        units_.push_back(u);
    }
}

void BareLane::step() {
    for (Unit& u : units_) {
        b2PolygonShape box;
        // The box is built in world coordinates, hence the identity transform. A unit at x = 0
        // facing right searches from -0.1 to 1.1.
        box.SetAsBox(LaneWork::BoxWidth / 2, LaneWork::BoxHeight / 2, b2Vec2(u.x + u.dir * LaneWork::BoxAhead, UnitY), 0);
        OverlapAll q;
        q.box = &box;
        q.identity.SetIdentity();
        q.mask = u.mask;
        b2AABB aabb;
        box.ComputeAABB(&aabb, q.identity, 0);
        world_.QueryAABB(&q, aabb);
        counts_.boxHits += q.hits;

        FirstHit r;
        r.mask = u.mask;
        b2Vec2 from(u.x + u.dir * LaneWork::RayAhead, UnitY);
        world_.RayCast(&r, from, from + b2Vec2(u.dir * LaneWork::RayLength, 0));
        // The point query runs only after a miss, so a ray is counted once at most.
        if (!r.hit) {
            StartsInside in;
            in.point = from;
            in.mask = u.mask;
            b2AABB at;
            at.lowerBound = at.upperBound = from;
            world_.QueryAABB(&in, at);
            r.hit = in.inside;
        }
        if (r.hit) ++counts_.rayHits;

        LaneWork::walk(u.x, u.dir);
        // The move takes effect at once, so units later in the loop search against this new
        // position.
        u.body->SetTransform(b2Vec2(u.x, UnitY), 0);
    }
    world_.Step(LaneWork::Step, 8, 3);
}
