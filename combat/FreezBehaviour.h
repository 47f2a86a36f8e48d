#pragma once
// The freeze zone: the other side's objects inside it during its first tenth of a second stop for
// its lifeTime. Its side is its isMineUpdated.
#include "combat/SpellZone.h"
#include "platform/engine/Math.h"

namespace engine {
class BoxCollider2D;
}

class FreezBehaviour : public SpellZone {
public:
    static constexpr float COLLIDER_WINDOW = 0.1f;

    // The editor's outline box; no logic reads these.
    engine::Vec3 collsionStartPostion;
    engine::Vec3 collsionSize;
    bool collisionChecked = false;
    engine::Ref<engine::BoxCollider2D> boxCollier;

    FreezBehaviour() { lifeTime = 5; }
    void fields(engine::Fields& f) override;
    void awake() override;
    void applyUpgradeSystem() override;

protected:
    EnemyType cardKind() const override { return EnemyType::FREEZ_CARD; }
    const char* zoneTag() const override;
    void onStart() override;

private:
    engine::Coroutine hideCollier();
};
