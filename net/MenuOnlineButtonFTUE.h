#pragma once
// The one-time highlight of the online button once online play is unlocked: a zoom and a burst.
#include "net/OnlinePanel.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class MenuOnlineButtonFTUE : public OnlinePanel {
public:
    engine::Ref<engine::Image> imgButtonOnline;
    engine::Ref<engine::GameObject> objBlastOnlineBtn;
    engine::Ref<engine::Text> txtOnlineMode, txtBattle;

    static constexpr const char* PrefKey = "MenuOnlineButtonFTUE";

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void SetTxtLAll() override;
    void ZoomOnlineButton();
    void DisableBlastOnlineBtn();
};
