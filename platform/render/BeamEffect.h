#pragma once
// A beam drawn from a fire point to an end point. It can be switched on (staying on if it already
// is), refreshed to where both points stand now, and switched off after a delay that a new switch-on
// cancels. While on it follows its points by itself every frame, so a copy that was told once that
// the beam is on keeps drawing it without being told again. Headless it only keeps its state.
#include "platform/engine/Component.h"
#include "platform/engine/Describable.h"

namespace engine {

class GameObject;

class BeamEffect : public Component, public Describable {
public:
    Ref<GameObject> firePoint;
    Ref<GameObject> endPoint;
    float width = 0.12f;      // world units
    float growTime = 0.1f;    // seconds from switch-on to the full length
    Color color{1, 0.35f, 0.25f, 1};
    int sortingOrder = 5;

    void switchOn();
    void refresh();
    void switchOffAfter(double delay);
    bool isOn() const { return on_; }
    bool offPending() const { return offPending_; }
    Vec2 from() const { return from_; }
    Vec2 to() const { return to_; }
    // How far the beam has grown toward its end, 0 to 1.
    float grown() const;

    void fields(Fields& f) override;
    void describe(Description& d) const override;
    void onDisable() override;
    void update() override;

private:
    bool on_ = false;
    bool offPending_ = false;
    double offAt_ = 0;
    double onSince_ = 0;
    Vec2 from_{}, to_{};
};

}  // namespace engine
