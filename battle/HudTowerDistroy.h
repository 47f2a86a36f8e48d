#pragma once
// The crown-taken banner: the side's strips fade in and its crowns appear one by one over the empty
// slots (in the campaign the player's three objective icons instead); it hides 1.5 s after the last
// crown. A second banner restarts it, and the first one's hide may still cut it short.
// Face: units announce a crown taken.
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HudTowerDistroy : public engine::Component {
public:
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imgBlueStrip, imgBlueStrip1, imgRedStrip, imgRedStrip1;
    engine::Ref<engine::Image> imgCrownBlack1, imgCrownBlack2, imgCrownBlack3;
    engine::Ref<engine::Image> imgCrownBlue1, imgCrownBlue2, imgCrownBlue3;
    engine::Ref<engine::Image> imgCrownRed1, imgCrownRed2, imgCrownRed3;
    engine::Ref<engine::Image> imgCrossBo, imgTower, imgTimer;
    engine::Color defultColor{1, 1, 1, 0};
    engine::Color defultClolorBlack{0, 0, 0, 0};
    bool isHeroCrown = false;
    int countCrown = 0;

    std::vector<std::pair<bool, int>> shown;  // (hero side, crowns) per banner

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    static void SetActiveAndCrownCount(bool isHeroCrown, int countCrown);
    static HudTowerDistroy* registered() { return instance_; }

    // The images of crowns 1 to 3 for a side (the objective icons for the campaign player).
    std::vector<engine::Image*> crownImages(bool hero) const;

private:
    void show(bool hero, int count);
    void reset();
    engine::Coroutine crownSequence();
    engine::Coroutine hideLater();
    static inline HudTowerDistroy* instance_ = nullptr;
};
