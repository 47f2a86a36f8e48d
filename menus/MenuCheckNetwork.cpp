/*
 * Keeps the four texts of the no-network dialog in the current language and hides the dialog on OK
 * or back. Showing it sets the texts and subscribes to language changes; hiding it ends the
 * subscription held in languageSub_.
 */
#include "menus/MenuCheckNetwork.h"

#include "core/StringConstants.h"
#include "menus/LanguageFollow.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuCheckNetwork);

void MenuCheckNetwork::fields(engine::Fields& f) {
    f("txtTitle", txtTitle);
    f("txtok", txtok);
    f("txtMsg1", txtMsg1);
    f("txtMsg2", txtMsg2);
}

void MenuCheckNetwork::awake() {
    // Lets a caller reach the dialog without searching the scene.
    instnce = this;
    expose("OnClickOk", &MenuCheckNetwork::OnClickOk);
    expose("OnClickBack", &MenuCheckNetwork::OnClickBack);
}

void MenuCheckNetwork::onEnable() {
    // A hidden dialog hears of no language change, so each showing sets the texts afresh.
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuCheckNetwork::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuCheckNetwork::SetTxtLAll() {
    StringConstants::SetText(txtTitle.get(), StringConstants::Connection_Error);
    StringConstants::SetText(txtok.get(), StringConstants::Ok);
    StringConstants::SetText(txtMsg1.get(), StringConstants::Network_Msg1);
    StringConstants::SetText(txtMsg2.get(), StringConstants::Network_Msg2);
}

// No sound: the dialog closes as quietly as it came.
void MenuCheckNetwork::OnClickOk() { gameObject()->setActive(false); }
