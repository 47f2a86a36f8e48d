#pragma once
// The pause button of the battle HUD: starts the same pause as the menu's own entry.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

class PauseButton : public engine::Component {
public:
    static inline PauseButton* instance = nullptr;
    engine::Ref<engine::GameObject> menuPause;
    bool isPausedOnCouroutine = false;
    bool showAd = false;  // what the button passes to OnPause

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void OnPause(bool ShowAd);
    void OnClick() { OnPause(showAd); }
};
