#pragma once
// Scales the splash art to the screen's shape. LogoCameraScript and SplashHandler behave the same.
#include <string>

#include "platform/engine/Component.h"

class ScreenShape {
public:
    struct Shape {
        const char* label;
        float scale;
    };
    // By the aspect ratio (width / height) rounded to 2 decimals.
    static Shape forAspect(float aspect);
    static float currentAspect();  // of the main camera, which fills the screen
};

class LogoCameraScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> camera;  // kept for the scene data; nothing reads it
    engine::Ref<engine::GameObject> splashtransform;

    void fields(engine::Fields& f) override;
    void onEnable() override;
    std::string GetAspectRatio() const;
};

class SplashHandler : public LogoCameraScript {};
