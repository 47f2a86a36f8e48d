#pragma once
// Stand-in for the online battle HUD: what touch steering, the units and the hero call. The crown
// and health display, names, trophies and photos are not built yet; the calls are counted.
#include "platform/engine/Component.h"

class HudCrown : public engine::Component {
public:
    static inline HudCrown* instance = nullptr;
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void CloseHeroStat() { ++closeHeroStatCalls; }
    void CloseOpponentStat() { ++closeOpponentStatCalls; }
    void UpdateCrownCount() { ++updateCrownCountCalls; }
    void UpdateHealthCount() { ++updateHealthCountCalls; }
    void SetCupText() { ++setCupTextCalls; }
    int closeHeroStatCalls = 0;
    int closeOpponentStatCalls = 0;
    int updateCrownCountCalls = 0;
    int updateHealthCountCalls = 0;
    int setCupTextCalls = 0;
};
