#pragma once
// Shakes the main camera each time it is enabled: by its own strength and duration, or, with no
// strength set, for 0.5 s straight up and down.
#include "platform/engine/Component.h"

class ScreenShake : public engine::Component {
public:
    float xShake = 0;
    float yShake = 0;
    float duration = 0.5f;

    void fields(engine::Fields& f) override;
    void onEnable() override;
};
