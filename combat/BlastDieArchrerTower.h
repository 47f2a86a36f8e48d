#pragma once
// The crown tower's debris: faces and skins itself by side, deals its blast damage, fades out from
// 1 s and goes at 1.8 s.
#include "combat/BlastEffect.h"
#include "platform/anim/Skeleton.h"

class BlastDieArchrerTower : public BlastEffect {
public:
    static constexpr float DEBRIS_LIFE = 1.8f;
    static constexpr float FADE_START = 1;
    static constexpr float FADE_STEP_TIME = 0.05f;
    static constexpr float FADE_STEP = 0.1f;

    engine::Ref<engine::Skeleton> spineAnim;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    engine::Coroutine callMethods() override;
    void CallAlfa();

    // Turned unless this client plays from the left and runs it.
    static void face(AreaBlast& debris);
    // Red when turned, else blue.
    static void skinByRotation(const AreaBlast& debris, engine::Skeleton& skeleton);

private:
    engine::Coroutine DoAlfa();
};
