#pragma once
// The castle's debris: faces its side, deals its blast damage and goes at 5 s; no fade.
#include "combat/BlastEffect.h"
#include "platform/anim/Skeleton.h"

class BlastDieCannonTower : public BlastEffect {
public:
    static constexpr float DEBRIS_LIFE = 5;

    engine::Ref<engine::Skeleton> spineAnim;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    engine::Coroutine callMethods() override;
};
