#pragma once
// The bomb giant's bomb: falls, settles on the ground and, where it is decided, lies still for
// FUSE seconds before its blast. The copy on the other device rests where it landed until the
// running client removes it.
#include "combat/RangeWeaponMovement.h"

class BombGaintWeaponDrop : public RangeWeaponMovement {
public:
    static constexpr float FUSE = 1.7f;

    void SetOwnerProperties(PlayerProperties* ownersProperties) override;
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool landed_ = false;
    std::string ownerText() const;
    engine::Coroutine WaitToBlast();
};
