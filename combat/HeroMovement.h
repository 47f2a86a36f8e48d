#pragma once
// Stand-in for the hero: only the class-wide layer constants and camera flags that other parts read.
// Steering, camera, attacks and health are not built yet.
// Face: touch steering and the developer battle read the layers and camera flags.
class HeroMovement {
public:
    static constexpr int LAYER_ALLIES = 8;
    static constexpr int LAYER_ENEMIES = 9;
    static constexpr int LAYER_ALLIES_LOG = 10;
    static constexpr int LAYER_ENEMIES_LOG = 11;
    static inline bool cameraInit = false;
    static inline bool isCameraFliped = false;  // the right-hand player of an online match sees a mirrored view
};
