#pragma once
// The splash panel's loading bar: a percentage that runs up to its maximum and stays.
#include "platform/engine/Component.h"

namespace engine {
class Text;
class Scrollbar;
}  // namespace engine

class MenuSplash : public engine::Component {
public:
    engine::Ref<engine::Text> txtLoading;
    engine::Ref<engine::Text> txtPleaseWait;
    engine::Ref<engine::Scrollbar> scrollbar;
    float speed = 0;
    float speedAccelerationPerSecond = 26;
    float maxSpeed = 100;

    void fields(engine::Fields& f) override;
    void onEnable() override;
    void start() override;
    void update() override;
    void SetTxtLAll();

    // One frame of the bar: the new percentage after dt seconds.
    static float advance(float speed, float acceleration, float maxSpeed, float dt);
};

// Plays the maker's jingle when the logo scene starts, unless sound effects were switched off.
class LogoSoundPlayManager : public engine::Component {
public:
    void start() override { PlaySound(); }
    void PlaySound();
};

// Rebuilds its UI graphic every frame.
class SetDirty : public engine::Component {
public:
    void update() override;
};
