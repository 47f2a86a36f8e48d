#pragma once
// A unit's death puff, scaled to the unit's size and gone after 1 s. Its creation data is
// [the unit's kind as an int]; anything else reads as kind 0.
#include "core/EnemyType.h"
#include "net/PhotonSuperclass.h"

class DeadEffect : public PhotonSuperclass {
public:
    static constexpr float LIFE_TIME = 1;

    void start() override;
    static float GetResizeEffect(EnemyType kind);
    // The kind the creation data names.
    static int kindOf(const engine::ValueArray& data);

private:
    engine::Coroutine destroyLater();
};
