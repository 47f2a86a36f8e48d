#pragma once
// The lane sandbox: the offline battle lane of the unit tests (ground, layers 8 to 11, the hub, a
// recording sound manager, the room service offline, statics reset) with the shipped templates of
// the towers, the aiming kinds and the flyers, whose skeletons have known clip timings (a 0.5 s
// swing that hits at 0.2 s and ends at 0.5 s).
#include <string>

#include "combat/ProjectileWeapon.h"
#include "platform/anim/Skeleton.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/room/NetworkView.h"
#include "tests/units/UnitFixture.h"

class LaneSandbox : public UnitTest {
protected:
    // Towers stand on foundations sunk below the lane, so their sight ray runs low over it.
    static constexpr float TOWER_Y = -1.3f;

    // A target of the lane: a box on a layer, with health, tagged as a unit or as scenery.
    engine::GameObject* target(engine::Vec2 centre, engine::Vec2 size, int layer = 9, const char* tag = "enemy",
                               float health = 1000) {
        auto* go = engine::GameObject::create("Target");
        go->tag = tag;
        go->setLayer(layer);
        go->transform().setPosition({centre.x, centre.y - size.y / 2, 0});
        auto* box = go->addComponent<engine::BoxCollider2D>();
        box->setSize(size);
        box->setOffset({0, size.y / 2});
        auto* p = go->addComponent<PlayerProperties>();
        p->health = p->maxHealth = health;
        return go;
    }
    // Deploys and lets the start and the zero wait run.
    template <class T>
    T* ready(const std::string& templ, float x, bool computer = false, float y = 0) {
        T* u = deploy<T>(templ, x, {}, computer, y);
        frames(2);
        return u;
    }
    static int made(const std::string& templ) { return liveCount(templ + "(Clone)"); }
    static engine::GameObject* newest(const std::string& templ) {
        engine::GameObject* last = nullptr;
        for (auto* g : engine::GameObject::all())
            if (g->name == templ + "(Clone)" && !g->isDestroying()) last = g;
        return last;
    }
    static engine::Vec2 velocityOf(engine::GameObject* projectile) {
        return projectile->getComponent<engine::Rigidbody2D>()->velocity();
    }
    static engine::Vec3 at(engine::GameObject* go) { return go->transform().position(); }
    static engine::Vec3 at(const engine::Ref<engine::GameObject>& go) { return go->transform().position(); }
    // The instantiation data an object was created with.
    static const engine::ValueArray& dataOf(engine::GameObject* go) {
        return go->getComponent<engine::room::NetworkView>()->view()->instantiationData();
    }
    // Arms one attack on the unit and fires it at a point.
    static void fireAt(EnemyMovement* u, engine::Vec3 p) {
        u->hitPoint = p;
        u->checkAttackImplDuplicacy = true;
        u->AttackImpl();
    }
};
