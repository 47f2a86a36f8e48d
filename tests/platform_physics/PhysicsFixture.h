/*
 * Builds small physics worlds for tests and turns what happens in them into strings that are easy
 * to compare. One helper places a box collider and, if asked, a body; a listener component added
 * to such an object records its trigger callbacks in arrival order, while query hits are reduced
 * to object names. The physics settings are reset around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/platform_engine/EngineFixture.h"

// Writes every trigger callback it hears as "enter Other", "stay Other", "exit Other".
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> events;
    // Optional; runs after the enter is recorded, so a handler that disables or destroys objects
    // cannot lose that entry.
    std::function<void(engine::Collider2D*)> onEnter;
    void onTriggerEnter2D(engine::Collider2D* o) override {
        events.push_back("enter " + o->gameObject()->name);
        if (onEnter) onEnter(o);
    }
    void onTriggerStay2D(engine::Collider2D* o) override { events.push_back("stay " + o->gameObject()->name); }
    void onTriggerExit2D(engine::Collider2D* o) override { events.push_back("exit " + o->gameObject()->name); }
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// An object with a box collider; a body of the given type when `body` is set.
inline engine::GameObject* box(const std::string& name, engine::Vec2 pos, engine::Vec2 size, int layer = 0,
                               bool trigger = false, const engine::RigidbodyType2D* body = nullptr) {
    auto* go = engine::GameObject::create(name);
    go->setLayer(layer);
    go->transform().setPosition(pos);
    auto* c = go->addComponent<engine::BoxCollider2D>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    // With null no Rigidbody2D is added, which is a different case from passing a body of type
    // Static.
    if (body) {
        auto* rb = go->addComponent<engine::Rigidbody2D>();
        rb->setBodyType(*body);
    }
    return go;
}
// Named objects rather than bare enumerators, because box() takes a pointer: callers write
// &Kinematic.
inline constexpr engine::RigidbodyType2D Kinematic = engine::RigidbodyType2D::Kinematic;
inline constexpr engine::RigidbodyType2D Dynamic = engine::RigidbodyType2D::Dynamic;
inline constexpr engine::RigidbodyType2D Static = engine::RigidbodyType2D::Static;

inline std::vector<std::string> names(const std::vector<engine::RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject()->name);
    return out;
}

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics2D::resetSettings();
    }
    void TearDown() override {
        // The world goes first, then the settings, so nothing a test changed reaches the next one.
        EngineTest::TearDown();
        engine::Physics2D::resetSettings();
    }
};
