#pragma once
// A stand-in home page for the home-screen tests: it takes the state machine's calls, logs and
// keeps each one ("MenuShop: Reset"), and leaves the way a player would expect, so a test can put
// it where a page goes and watch the frame around it.
#include <string>
#include <vector>

#include "menus/HomePage.h"
#include "platform/engine/Component.h"

class MenuPageStub : public engine::Component, public HomePage, public ChestInfoPage, public ChestOpeningPage {
public:
    // What back (and the page's close button) does.
    enum class Leave {
        Nothing = 0,
        BattleTab = 1,  // through the tab bar's Battle button, as the shop and cards pages do
        Remembered = 2, // to the state it was opened from, hiding itself first
        HideSelf = 3,   // a dialog shown without a state
        Battle = 4,     // straight to the Battle page
    };

    std::string pageName;   // the class it stands in for, e.g. "MenuShop"
    std::string enterCall;  // the operation the switch calls, e.g. "Reset" ("" for none)
    std::string backCall;   // the operation the back key calls, e.g. "OnClickBack"
    Leave leave = Leave::Battle;

    // Every call in order, as "Reset", "statePrevious=0", "OnClickBack", "OpenChest Gold return 0".
    std::vector<std::string> calls;
    GameState previous = GameState::StateMenuBattle;

    void fields(engine::Fields& f) override;
    void awake() override;

    void Entered(GameState previousState) override;
    void Back() override;
    void ShowChest(Mode mode, ChestType chest, int cardRere, int cardEpic, int slotIndex) override;
    void OpenChest(ChestType chest, GameState returnTo) override;

    // The page's close button.
    void OnClickClose();
    // The level map's play button: the campaign's first open level, through the loading scene.
    void LoadLevel();
    bool called(const std::string& call) const;

private:
    void record(const std::string& call);
    void leaveNow();
};
