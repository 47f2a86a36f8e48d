/*
 * Sets the canvas's reference height from the shape of the screen each time the component is
 * enabled; a narrower aspect ratio gets a taller reference.
 */
#include "menus/MenuHomeCanvasChanger.h"

#include <cfenv>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

KR_COMPONENT(MenuHomeCanvasChanger);

void MenuHomeCanvasChanger::fields(engine::Fields& f) { f("canvasScaler", canvasScaler); }

// Rounding comes before the comparison: 4:3 is 1.3333, which would miss the 1.33 limit as it is,
// but rounds to 1.33 and gives 1100. 16:10 gives 900, and 16:9 rounds to 1.78 and gives 800.
float MenuHomeCanvasChanger::GetAspectRatioReferenceResolutionY(float aspect) {
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(static_cast<double>(aspect) * 100.0) / 100.0;
    if (rounded <= 1.33) return 1100;
    if (rounded <= 1.5) return 1000;
    if (rounded <= 1.75) return 900;
    return 800;
}

void MenuHomeCanvasChanger::onEnable() {
    engine::Canvas* canvas = canvasScaler.get();
    if (!canvas) return;
    float aspect;
    // Without a main camera the screen's size is used, its height held to at least 1 so the
    // division is never by zero.
    if (engine::Camera* cam = engine::Camera::main()) aspect = cam->aspect();
    else aspect = static_cast<float>(engine::Input::screenWidth()) / static_cast<float>(std::max(1, engine::Input::screenHeight()));
    canvas->referenceResolution.y = GetAspectRatioReferenceResolutionY(aspect);
}
