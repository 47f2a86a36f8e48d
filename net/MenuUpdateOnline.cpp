/*
 * Shows the popup that asks for an update before online play. Gate opens it when an update is
 * forced and hides the battle page's hero; OnClickBack closes it and brings the hero back. The
 * update button writes the game's store address to the log.
 */
#include "net/MenuUpdateOnline.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuBattle.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuUpdateOnline);

void MenuUpdateOnline::fields(engine::Fields& f) {
    f("txtUpdateGame", txtUpdateGame);
    f("txtPleaseUpdateGameFromPlayStore", txtPleaseUpdateGameFromPlayStore);
    f("txtUpdate", txtUpdate);
    f("txtCancle", txtCancle);
}

void MenuUpdateOnline::awake() {
    expose("OnClickUpateOnline", &MenuUpdateOnline::OnClickUpateOnline);
    expose("OnClickBack", &MenuUpdateOnline::OnClickBack);
}

void MenuUpdateOnline::SetTxtLAll() {
    using S = StringConstants;
    S::SetText(txtUpdateGame.get(), S::Update_Game);
    S::SetText(txtPleaseUpdateGameFromPlayStore.get(), S::Please_update_game_from);
    S::SetText(txtUpdate.get(), S::Update);
    S::SetText(txtCancle.get(), S::Cancel);
}

std::string MenuUpdateOnline::appUrl() {
    // Only the host comes from the settings; the public store is the fallback.
    return engine::Settings::getString("storeHost", "https://play.google.com") + "/store/apps/details?id=com.tarvo.kolvane";
}

void MenuUpdateOnline::OnClickUpateOnline() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // No address opener exists on the desktop yet: the address goes to the log.
    engine::log::info("open address: " + appUrl());
}

void MenuUpdateOnline::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
    // The hero returns only while the battle page is showing, or it would appear over another
    // page.
    if (auto* battle = MenuBattle::instance.get(); battle && MenuBattle::OnBattlePage())
        if (auto* hero = battle->heroObj.get()) hero->setActive(true);
}

// True means that an update is forced and the popup has taken over, so the caller should not go on
// to online play; false leaves everything untouched.
bool MenuUpdateOnline::Gate(engine::GameObject* popup) {
    if (!GloalConstants::IsForceUpdate()) return false;
    if (auto* battle = MenuBattle::instance.get())
        if (auto* hero = battle->heroObj.get()) hero->setActive(false);
    // The answer stays true without a popup, so a missing link does not open the way online.
    if (popup) popup->setActive(true);
    return true;
}
