#include "bench/BareLane.h"

namespace {

constexpr float UnitY = LaneWork::UnitHeight / 2;

// Every fixture of the mask whose shape overlaps the query box.
struct OverlapAll : b2QueryCallback {
    const b2PolygonShape* box;
    b2Transform identity;
    uint16 mask;
    long hits = 0;
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetFilterData().categoryBits & mask)
            if (b2TestOverlap(box, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) ++hits;
        return true;
    }
};

// The nearest fixture of the mask: the ray is clipped at each hit.
struct FirstHit : b2RayCastCallback {
    uint16 mask;
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!(f->GetFilterData().categoryBits & mask)) return -1;
        hit = true;
        return fraction;
    }
};

}  // namespace

BareLane::BareLane(int units) {
    world_.SetAllowSleeping(false);
    b2BodyDef groundDef;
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
        fd.filter.categoryBits = static_cast<uint16>(1 << LaneWork::SideLayer[LaneWork::side(i)]);
        u.body->CreateFixture(&fd);
        units_.push_back(u);
    }
}

void BareLane::step() {
    for (Unit& u : units_) {
        b2PolygonShape box;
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
        if (r.hit) ++counts_.rayHits;

        LaneWork::walk(u.x, u.dir);
        u.body->SetTransform(b2Vec2(u.x, UnitY), 0);
    }
    world_.Step(LaneWork::Step, 8, 3);
}
