#pragma once
// The battle background's parallax: each layer follows the hero's moves against them by its own
// factor, eased by `smoothing`; walking far enough also moves the tutorial on. The holder lets the
// hero find the background.
// Face: the hero hands the background its moves.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class Parallaxing : public engine::Component {
public:
    static inline Parallaxing* Instance = nullptr;

    std::vector<engine::Ref<engine::GameObject>> backgrounds;
    std::vector<float> parallaxScales;
    float smoothing = 1;
    engine::Ref<engine::GameObject> hero;
    engine::Vec3 previousCamPos{};
    float speed = 1;
    engine::Ref<engine::GameObject> heroPostionObject;
    engine::Vec3 posForX{};

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void setHeroPosition(engine::GameObject* h);
    void BGMove(float speed);
    void DirectionForword() { moveLayers(); }
    void DirectionReverse() { moveLayers(); }
    float GetX(float speed);
    bool isMoving() const;

    // Moves every layer against the followed object's move since `previous` (then updated), each by
    // its factor, eased by smoothing times the frame time.
    // The point `speed` ahead of (s > 0) or behind the followed object in x, eased like the layers;
    // stored in posForX, its x returned.
    static float LookAhead(engine::Vec3 followed, float s, float speed, float smoothing, engine::Vec3& posForX);
    static void MoveLayers(const std::vector<engine::Ref<engine::GameObject>>& layers, const std::vector<float>& scales,
                           float smoothing, engine::Vec3& previous, engine::Vec3 followed);

private:
    void moveLayers();
};

class BgMovementSingleton : public engine::Component {
public:
    static inline BgMovementSingleton* refrence = nullptr;
    void awake() override { refrence = this; }
    void onDestroy() override {
        if (refrence == this) refrence = nullptr;
    }
};
