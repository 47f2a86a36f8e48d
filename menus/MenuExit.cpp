/*
 * Asks for confirmation before quitting: enabling it draws the four labels and subscribes to
 * language changes, after which a tap either closes the game or hands control back to the canvas.
 */
#include "menus/MenuExit.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/GameStateCanvas.h"
#include "menus/LanguageFollow.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuExit);

void MenuExit::fields(engine::Fields& f) {
    f("txtQuit", txtQuit);
    f("txtDoYouWantToQuitGame", txtDoYouWantToQuitGame);
    f("txtBQuit", txtBQuit);
    f("txtNo", txtNo);
}

void MenuExit::awake() {
    instnce = this;
    expose("OnClickQuit", &MenuExit::OnClickQuit);
    expose("OnClickBack", &MenuExit::OnClickBack);
}

void MenuExit::onEnable() {
    // Drawn again on each enable, since language changes are not received while the screen is
    // disabled.
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuExit::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuExit::SetTxtLAll() {
    // The heading and the confirming button are separate labels that share one text, so both
    // change together.
    StringConstants::SetText(txtQuit.get(), StringConstants::Quit);
    StringConstants::SetText(txtBQuit.get(), StringConstants::Quit);
    StringConstants::SetText(txtDoYouWantToQuitGame.get(), StringConstants::Do_you_want_to_quit);
    StringConstants::SetText(txtNo.get(), StringConstants::No);
}

void MenuExit::OnClickQuit() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GloalConstants::CloseGame();
}

void MenuExit::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Only the state is changed here; this object does not hide itself.
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateMenuBattle);
}
