#pragma once
// Stand-in for the online battle HUD: only what touch steering needs. The crown and health
// display, names, trophies and photos are not built yet.
// Face: touch steering closes the stats pop-ups.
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
    int closeHeroStatCalls = 0;
    int closeOpponentStatCalls = 0;
};
