#pragma once
// Stand-in for the campaign objectives HUD: its static entry points. A registered HUD keeps the
// time left and counts the icon calls; the icons and the timer text are not drawn yet.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class HudCrwonOffline : public engine::Component {
public:
    double timeLeft = 0;
    engine::Vec3 crownTarget{};
    int activeCrownCalls = 0;
    int activeCrownTowerOnlyCalls = 0;

    void fields(engine::Fields& f) override {
        f("timeLeft", timeLeft);
        f("crownTarget", crownTarget);
    }
    void awake() override { instance_ = this; }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    // -10 while no campaign HUD is registered.
    static double GetTimeLeft() { return instance_ ? instance_->timeLeft : -10; }
    static void SetTimer(double left) {
        if (instance_) instance_->timeLeft = left;
    }
    static void SetActiveCrown() {
        if (instance_) ++instance_->activeCrownCalls;
    }
    static void SetActiveCrownTowerOnly() {
        if (instance_) ++instance_->activeCrownTowerOnlyCalls;
    }
    static engine::Vec3 PosCrownOffline() { return instance_ ? instance_->crownTarget : engine::Vec3{}; }

private:
    static inline HudCrwonOffline* instance_ = nullptr;
};
