#pragma once
// The arrow shower spell: a short-lived object over the lane whose arrows (ArrowShowerEvent) land as
// blasts under it. Its health component owns those blasts, so its side's rage raises them.
#include "net/PhotonSuperclass.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"

class ArrowShowerScript : public PhotonSuperclass {
public:
    static constexpr float LIFE = 1;

    int enemyType = 4;
    engine::Vec3 collisionAreaSize{1, 1, 1};  // only the editor's outline reads it
    float damage = 1;            // taken at set-up, read by nothing
    float crownTowerDamage = 1;  // the same

    void fields(engine::Fields& f) override;
    void start() override;

private:
    engine::Coroutine removeAfterLife();
};
