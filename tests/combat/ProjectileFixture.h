#pragma once
// A headless battle ground for projectiles and blasts: process-start match flags, the shipped stat
// sheets on a game-data object, and helpers for the objects they hit.
#include <memory>
#include <string>

#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/StatSheets.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/core/HeadlessFixture.h"

class ProjectileTest : public HeadlessTest {
protected:
    std::unique_ptr<GloalConstants> gameData;

    void SetUp() override {
        HeadlessTest::SetUp();
        GloalConstants::ResetStatics();
        resetMatch();
        engine::Physics2D::resetSettings();
        gameData = std::make_unique<GloalConstants>();
        gameData->awake();
        ASSERT_TRUE(gameData->LoadStatSheets(StatSheets::DefaultDirectory()));
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        gameData.reset();
        resetMatch();
    }
    static void resetMatch() {
        LoadingScene::IS_OFFLINE_MODE = false;
        GloalConstants::isOpponentConnected = false;
        GloalConstants::isOpponentBoatMode = false;
        GloalConstants::DestroyAllGameObjects = false;
        GloalConstants::IS_PAUSE = false;
        PhotonSuperclass::isOffline = true;
        PhotonSuperclass::isMine = true;
        PhotonSuperclass::isImAtLeft = true;
        SceneResync::Clear();
    }
    // A campaign battle: both sides on this device, the allied flag decides the side.
    static void campaign() { LoadingScene::IS_OFFLINE_MODE = true; }

    // A damageable object with a solid box on a layer, tagged as the side it is on.
    static PlayerProperties* dummy(const std::string& name, engine::Vec2 at, int layer, float health = 100,
                                   engine::Vec2 size = {0.6f, 1.2f}) {
        auto* go = engine::GameObject::create(name);
        go->setLayer(layer);
        go->tag = layer == HeroMovement::LAYER_ENEMIES ? "enemy" : "hero";
        go->transform().setPosition(at);
        auto* body = go->addComponent<engine::Rigidbody2D>();
        body->setBodyType(engine::RigidbodyType2D::Kinematic);
        go->addComponent<engine::BoxCollider2D>()->setSize(size);
        auto* p = go->addComponent<PlayerProperties>();
        p->health = p->maxHealth = health;
        return p;
    }
    // A thrower with its side, its health component and a muzzle child.
    template <class Base>
    static Base* thrower(const std::string& name, engine::Vec2 at, bool allies) {
        auto* go = engine::GameObject::create(name);
        go->transform().setPosition(at);
        auto* unit = go->addComponent<Base>();
        unit->isAllies_InOfflineMode = allies;
        go->addComponent<PlayerProperties>()->health = 100;
        engine::GameObject::create("Muzzle", go);
        return unit;
    }
    // The ground, tagged as projectiles expect, wide enough for every landing.
    static engine::GameObject* ground(float y = -0.5f) {
        auto* go = engine::GameObject::create("Ground");
        go->tag = "platfrom";
        go->transform().setPosition({0, y});
        go->addComponent<engine::BoxCollider2D>()->setSize({200, 1});
        return go;
    }
    float arrowDamage(EnemyType kind) const { return gameData->getArrowDamage(kind); }
};
