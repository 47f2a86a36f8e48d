#pragma once
// Fits the home canvas to the screen's shape: the rounded aspect ratio picks the reference height.
#include "platform/engine/Component.h"

namespace engine {
class Canvas;
}

class MenuHomeCanvasChanger : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvasScaler;

    void fields(engine::Fields& f) override;
    void onEnable() override;
    // 1100, 1000, 900 or 800 for the aspect ratio (width / height), rounded half-to-even to 2 decimals.
    static float GetAspectRatioReferenceResolutionY(float aspect);
};
