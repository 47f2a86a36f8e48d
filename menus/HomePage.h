#pragma once
// What the home screen's state machine and back key need of a page whose own screen is built
// elsewhere (shop, cards, level map, chest screens, settings, login, profile, daily reward): the
// extra step on entering it and its back action. The page's component on its page object answers.
// Face: the chest and card screens answer the state machine and the chest slots, and switch the screen.
#include "menus/GameState.h"

// The home screen's switch (SetGameState of the state machine); nothing happens outside the home scene.
void SwitchHomeState(GameState s);

class HomePage {
public:
    virtual ~HomePage() = default;
    // The switch's extra step (a Reset, remembering `previous`, the level map's scroll).
    virtual void Entered(GameState previous) = 0;
    // The back key while this page's state is current.
    virtual void Back() = 0;
};

#include "core/ChestType.h"

// What the chest slots and the Battle page need of the chest info screen.
class ChestInfoPage {
public:
    enum class Mode { SetStartUnlock, SetLocked, SetLockTimerStarted };
    virtual ~ChestInfoPage() = default;
    virtual void ShowChest(Mode mode, ChestType chest, int cardRere, int cardEpic, int slotIndex) = 0;
};

// What they need of the chest-opening screen: open this chest, then go back to `returnTo`.
class ChestOpeningPage {
public:
    virtual ~ChestOpeningPage() = default;
    virtual void OpenChest(ChestType chest, GameState returnTo) = 0;
};
