#pragma once
// Stand-in for the online battle HUD: what touch steering and the hero need. The crown and health
// display, names, trophies and photos are not built yet; the refreshes only count their calls.
#include "platform/engine/Component.h"

class HudCrown : public engine::Component {
public:
    static inline HudCrown* instance = nullptr;
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // The stats pop-ups do not exist yet; these count calls so steering can be checked.
    void CloseHeroStat() { ++closeHeroStatCalls; }
    void CloseOpponentStat() { ++closeOpponentStatCalls; }
    void UpdateCrownCount() { ++crownCountUpdates; }
    void UpdateHealthCount() { ++healthCountUpdates; }
    int closeHeroStatCalls = 0;
    int closeOpponentStatCalls = 0;
    int crownCountUpdates = 0;
    int healthCountUpdates = 0;
};
