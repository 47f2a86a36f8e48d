#pragma once
// Parallax for a background that follows an object by itself: every frame its layers move against
// the object's move since the last frame, each by its own factor (a negative one drifts with it),
// eased by `smoothing`. The battle's skies follow the camera with it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class ParallaxingUI : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> backgrounds;
    std::vector<float> parallaxScales;
    float smoothing = 1;
    engine::Ref<engine::GameObject> hero;
    engine::Vec3 previousCamPos{};
    float speed = 1;
    engine::Ref<engine::GameObject> heroPostionObject;
    float priviousX = 0;
    engine::Vec3 posForX{};

    void fields(engine::Fields& f) override;
    void start() override;
    void update() override;

    void setHeroPosition(engine::GameObject* h);
    void BGMove(float speed);
    void DirectionForword() { moveLayers(); }
    void DirectionReverse() { moveLayers(); }
    float GetX(float speed);
    bool isMoving() const;

private:
    void moveLayers();
};
