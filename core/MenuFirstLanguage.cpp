/*
 * Applies the stored language type on start, then leaves through a pick or a cancel; both report
 * the selection before calling the login hook, if one is set.
 */
#include "core/MenuFirstLanguage.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(MenuFirstLanguage);

void MenuFirstLanguage::start() {
    setDefaultLanGuage(GloalConstants::LANGUAGE_TYPE);
    SetTxtLAll();
}

void MenuFirstLanguage::OnClickLanguageType(int languageType) {
    setDefaultLanGuage(languageType);
    sendLanguageSelected();
    if (hooks.showLoginScreen) hooks.showLoginScreen();
}

void MenuFirstLanguage::OnClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Cancel applies no language, so the one set earlier stays.
    gameObject()->setActive(false);
    sendLanguageSelected();
    if (hooks.showLoginScreen) hooks.showLoginScreen();
}

void MenuFirstLanguage::fields(engine::Fields& f) {
    LanguagePicker::fields(f);
    f("menuLogin", menuLogin);
}
