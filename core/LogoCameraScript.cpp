/*
 * Turns the screen's width and height into one uniform scale for the splash object each time the
 * component is enabled; the same lookup supplies the label.
 */
#include "core/LogoCameraScript.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/input/Input.h"

KR_COMPONENT(LogoCameraScript);
KR_COMPONENT(SplashHandler);

ScreenShape::Shape ScreenShape::forAspect(float aspect) {
    // Compare in hundredths so 1.33 and 2.0 land on the side the table puts them.
    int a = static_cast<int>(std::lround(static_cast<double>(aspect) * 100.0));
    // Limits are inclusive and the first match wins, so they must stay in rising order: 1920x1080
    // gives 178 and takes scale 1.1.
    if (a <= 133) return {"2732x2048", 1.0f};
    if (a <= 200) return {"2160x1080", 1.1f};
    if (a <= 206) return {"2960x1440", 1.12f};
    if (a <= 222) return {"2400x1080", 1.2f};
    return {"Default", 1.0f};
}

float ScreenShape::currentAspect() {
    int h = engine::Input::screenHeight();
    // A height of zero would divide by zero; ratio 1.0 lands in the first row, scale 1.
    return h > 0 ? static_cast<float>(engine::Input::screenWidth()) / static_cast<float>(h) : 1.0f;
}

void LogoCameraScript::fields(engine::Fields& f) {
    f("camera", camera);
    f("splashtransform", splashtransform);
}

void LogoCameraScript::onEnable() {
    float s = ScreenShape::forAspect(ScreenShape::currentAspect()).scale;
    if (splashtransform) splashtransform->transform().setLocalScale({s, s, s});
}

std::string LogoCameraScript::GetAspectRatio() const { return ScreenShape::forAspect(ScreenShape::currentAspect()).label; }
