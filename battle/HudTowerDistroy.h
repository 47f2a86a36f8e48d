#pragma once
// Stand-in for the crown-taken banner: its static entry point. The banner is not drawn yet; a
// registered one keeps what it was asked to show.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

class HudTowerDistroy : public engine::Component {
public:
    void awake() override { instance_ = this; }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    static void SetActiveAndCrownCount(bool isHeroCrown, int countCrown) {
        if (instance_) instance_->shown.emplace_back(isHeroCrown, countCrown);
    }
    static HudTowerDistroy* registered() { return instance_; }

    std::vector<std::pair<bool, int>> shown;  // (hero side, crowns) per banner

private:
    static inline HudTowerDistroy* instance_ = nullptr;
};
