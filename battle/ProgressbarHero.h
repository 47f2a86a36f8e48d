#pragma once
// A hero health bar's low-health warning: the first time the hero falls to a quarter of its health
// the bar swells, flashes white and blinks from then on; in the campaign the player also gets a
// pop-up that halts the battle for 3 s, at most three times on this device.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class HeroMovement;

class ProgressbarHero : public engine::Component {
public:
    static constexpr float HaltSeconds = 3;
    static constexpr const char* PopupName = "LowHealthPopup";  // on the battle canvas

    engine::Ref<HeroMovement> heroMovement;
    engine::Ref<engine::Image> imgWhitTint, imgBlueBar, imgRedBar, imgCostionBlink, imgGrayBarBG;
    engine::Ref<engine::GameObject> objHelthBar;
    bool isHealthLessThan25Per = false;
    engine::Ref<engine::GameObject> objPopupShow;  // the battle scene's pop-up when not set
    engine::Ref<engine::Text> txtWelcomToKolvane;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;

    void HelthCotion();
    void FadeOut();
    void DisableFTUE25Per();
    void DisableObj();

private:
    engine::Image* bar() const;
    engine::Coroutine blink();
};
