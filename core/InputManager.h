#pragma once
// Turns a held finger into the hero's steering value (-1, 0, +1) once per physics step.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class InputManager : public engine::Component {
public:
    static inline InputManager* refrence = nullptr;

    int horizontalAxies = 0;
    engine::Ref<engine::GameObject> reconnectPanel;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;

    int getHorizontalAxies() const { return horizontalAxies; }

    // One step of the rule: the new value from the previous one and the pointer state.
    // `viewport` is the touch in 0..1 across the screen, y up.
    static int steer(int previous, bool held, engine::Vec2 viewport, bool reconnectShowing);
    // The tutorial's limit on a direction at a tutorial step.
    static bool allowedInTutorial(int direction, int step);
};
