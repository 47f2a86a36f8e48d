/*
 * On waking it publishes itself as INSTANCE and exposes its handlers; on start it applies the
 * current language again and refreshes its texts, while cancelling hides the panel and changes no
 * language.
 */
#include "core/MenuLanguageSelection.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(MenuLanguageSelection);

void MenuLanguageSelection::awake() {
    INSTANCE = this;
    expose("OnClickCancel", &MenuLanguageSelection::OnClickCancel);
    exposeLanguageButtons();
}

void MenuLanguageSelection::start() {
    // The settings button that opened the panel has clicked already.
    applyLanguage(GloalConstants::LANGUAGE_TYPE, true, false);
    SetTxtLAll();
}

void MenuLanguageSelection::OnClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}
