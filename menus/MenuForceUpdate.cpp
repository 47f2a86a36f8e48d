/*
 * Shows the forced-update panel and the please-wait panel in the current language. The update
 * panel writes its texts when enabled and stays subscribed to language changes until it is
 * disabled, while the waiting panel writes its text only on start and on enable.
 */
#include "menus/MenuForceUpdate.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/LanguageFollow.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuForceUpdate);
KR_COMPONENT(MenuFetching);

using S = StringConstants;

void MenuForceUpdate::fields(engine::Fields& f) {
    f("txtUpdateGame", txtUpdateGame);
    f("txtPleaseUpdateGameFromPlayStore", txtPleaseUpdateGameFromPlayStore);
    f("txtUpdate", txtUpdate);
}

void MenuForceUpdate::awake() { expose("OnClickUpateOnline", &MenuForceUpdate::OnClickUpateOnline); }

void MenuForceUpdate::onEnable() {
    SetTxtLAll();
    // languageSub_ ties this to the call in onDisable: each enable subscribes and each disable
    // drops it, so a hidden panel is not kept on the list.
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuForceUpdate::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuForceUpdate::SetTxtLAll() {
    S::SetText(txtUpdateGame.get(), S::Update_Game);
    S::SetText(txtPleaseUpdateGameFromPlayStore.get(), S::Please_update_game_from);
    S::SetText(txtUpdate.get(), S::Update);
}

void MenuForceUpdate::OnClickUpateOnline() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GloalConstants::OpenAddress(GloalConstants::appUrl());
}

void MenuFetching::fields(engine::Fields& f) { f("txtPleaseWait", txtPleaseWait); }

void MenuFetching::SetTxtLAll() { S::SetText(txtPleaseWait.get(), S::Please_wait); }
