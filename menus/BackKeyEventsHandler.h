#pragma once
// The back key (Escape): the back action of whatever the current screen state is, in the menus and
// in a battle, and the pause of a campaign battle when the app loses focus.
// Face: the battle's pause menu wires the battle hooks.
#include <functional>

#include "menus/GameState.h"
#include "platform/engine/Component.h"

class BackKeyEventsHandler : public engine::Component {
public:
    static inline engine::Ref<BackKeyEventsHandler> Instance;
    engine::Ref<engine::GameObject> menuPause;

    // What the back key needs of a battle's screens; the battle scene wires these once its pause
    // menu, result screens and reconnect panel exist. An unset one reads as "not shown".
    struct Battle {
        std::function<bool()> campaignResultShown, campaignResultBackEnabled, onlineResultShown, reconnectShown;
        std::function<void()> campaignResultBack, onlineResultBack, reconnectBack;
        std::function<void(bool showAd)> pause;  // shows the pause menu and pauses
        std::function<void()> resume;
    };
    static inline Battle battle;

    void fields(engine::Fields& f) override;
    void start() override;
    void onDestroy() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // The back action of the current state.
    void CheckBackKey();
    void OnPause();
    // Whether the back key acts at all now: always in a battle; in the menus only while the
    // forced-update panel exists and is hidden.
    static bool BackKeyAllowed();

private:
    void InGame();
};
