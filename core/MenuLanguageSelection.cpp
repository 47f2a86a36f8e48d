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
    OnClickLanguageType(GloalConstants::LANGUAGE_TYPE);
    SetTxtLAll();
}

void MenuLanguageSelection::OnClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}
