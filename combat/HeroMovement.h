#pragma once
// Stand-in for the hero: only the class-wide camera flags that touch steering reads. Steering,
// camera, attacks and health are not built yet.
class HeroMovement {
public:
    static inline bool cameraInit = false;
    static inline bool isCameraFliped = false;  // the right-hand player of an online match sees a mirrored view
};
