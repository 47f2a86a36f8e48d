#pragma once
// The old ray tower: a networked object, not a unit. It casts one ray ahead of it, fires its shot
// template whenever the ray finds something, then waits its delay; no pause, freeze or match-end
// test. No card or scene carries it; its health travels to the owner as "reducHealth".
#include <string>

#include "net/PhotonSuperclass.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class PlayerProperties;
class Progressbar;

class Tower : public PhotonSuperclass {
public:
    engine::Vec3 directionToAttack{1, 0, 0};
    int attacksight = 3;
    engine::TemplateRef nameOfweapon;
    int delayInAttack = 1;  // whole seconds between shots
    engine::Ref<PlayerProperties> properties;
    engine::Ref<Progressbar> healthBar;
    bool isAttacking = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    void onDamage(float health);
    // The owner's health write; a value that is not a number is refused.
    void reducHealth(float helath);

private:
    engine::Coroutine WaitToAttack();
    void showHealth(float health);
};
