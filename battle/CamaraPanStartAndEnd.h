#pragma once
// The battle camera's opening pan (a closer view that widens to the play view; in the tutorial it
// also starts the first step) and the end zoom onto the player's hero. Only the first instance of a
// battle pans.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

class HeroMovement;

class CamaraPanStartAndEnd : public engine::Component {
public:
    static inline bool IS_ONLINE_CAM_PAN_COMPLETED = false;
    static inline float cameraDefaultSize = 0;

    float startPan = 1;
    float endPan = 1;
    engine::Ref<HeroMovement> heroMovement;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;

    engine::Coroutine StarPan();
    void CallFTUE();
    void ZoomOnLooseApplied();

private:
    HeroMovement* hero();
};
