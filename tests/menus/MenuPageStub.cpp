/*
 * Plays the part of a home page in tests: calls from the state machine and presses on its buttons
 * are turned into text, kept in order and logged. Entering or opening a chest also stores the
 * state to return to, and Back or the close button records itself first and then leaves by the
 * route chosen in the page's data. Tests read the recorded list to see what the surrounding
 * screens asked for.
 */
#include "MenuPageStub.h"

#include <algorithm>

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/SceneManager.h"
#include "menus/GameStateCanvas.h"
#include "menus/MenuBattle.h"
#include "menus/MenuCommon.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

KR_COMPONENT(MenuPageStub);

namespace {
const char* modeName(ChestInfoPage::Mode m) {
    switch (m) {
        case ChestInfoPage::Mode::SetStartUnlock: return "SetStartUnlock";
        case ChestInfoPage::Mode::SetLocked: return "SetLocked";
        case ChestInfoPage::Mode::SetLockTimerStarted: return "SetLockTimerStarted";
    }
    return "?";
}
}  // namespace

void MenuPageStub::fields(engine::Fields& f) {
    f("pageName", pageName);
    f("enterCall", enterCall);
    f("backCall", backCall);
    f("leave", leave);
}

void MenuPageStub::awake() {
    expose("OnClickClose", &MenuPageStub::OnClickClose);
    expose("LoadLevel", &MenuPageStub::LoadLevel);
}

// Sets the offline, test and opponent flags before asking for the loading scene, so they are in
// place whichever frame the load happens in.
void MenuPageStub::LoadLevel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    record("LoadLevel");
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateGamePlay);
    LoadingScene::IS_OFFLINE_MODE = true;
    LoadingScene::IS_TEST_MODE_ON = false;
    GloalConstants::isOpponentBoatMode = false;
    PhotonSuperclass::isOffline = true;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
    engine::log::info("============== scene 3 : ");
}

// The list keeps the bare call, while the page name is added only to the log line.
void MenuPageStub::record(const std::string& call) {
    calls.push_back(call);
    engine::log::info(pageName + " (stub): " + call);
}

// Matches the whole recorded string: after Entered with enterCall "Reset", "Reset" alone is not
// found, because the entry also holds the previous state's name.
bool MenuPageStub::called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The previous state is stored even when enterCall is empty, since Leave::Remembered depends on
// it.
void MenuPageStub::Entered(GameState previousState) {
    previous = previousState;
    if (enterCall.empty()) return;
    record(enterCall + " " + GameStateName(previousState));
}

void MenuPageStub::Back() {
    record(backCall.empty() ? "back" : backCall);
    leaveNow();
}

void MenuPageStub::OnClickClose() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    record("close");
    leaveNow();
}

// No return state is passed in, so the Battle page is assumed. SetLocked with cards 2 and 1 in
// slot 3 ends in "cards 2/1 slot 3".
void MenuPageStub::ShowChest(Mode mode, ChestType chest, int cardRere, int cardEpic, int slotIndex) {
    previous = GameState::StateMenuBattle;
    record(std::string(modeName(mode)) + " chest " + std::to_string(toInt(chest)) + " cards " + std::to_string(cardRere) +
           "/" + std::to_string(cardEpic) + " slot " + std::to_string(slotIndex));
}

void MenuPageStub::OpenChest(ChestType chest, GameState returnTo) {
    previous = returnTo;
    record("OpenChest " + std::to_string(toInt(chest)) + " return " + GameStateName(returnTo));
}

void MenuPageStub::leaveNow() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    switch (leave) {
        case Leave::Nothing: break;
        case Leave::BattleTab:
            if (MenuCommon* top = MenuCommon::instance.get()) top->OnclickBattle(false);
            break;
        case Leave::Remembered:
            // An overlay that returns to an overlay would otherwise stay on screen under it.
            gameObject()->setActive(false);
            if (canvas) canvas->SetGameState(previous);
            break;
        case Leave::HideSelf:
            gameObject()->setActive(false);
            // The hero comes back only if the Battle page is still the current state; on another
            // state it is left as it was.
            if (MenuBattle* page = MenuBattle::instance.get())
                if (canvas && canvas->gameState == GameState::StateMenuBattle && page->heroObj) page->heroObj->setActive(true);
            break;
        case Leave::Battle:
            if (canvas) canvas->SetGameState(GameState::StateMenuBattle);
            break;
    }
}
