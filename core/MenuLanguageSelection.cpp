#include "core/MenuLanguageSelection.h"

#include <string>
#include <utility>

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(MenuLanguageSelection);

void MenuLanguageSelection::awake() {
    INSTANCE = this;
    expose("OnClickCancel", &MenuLanguageSelection::OnClickCancel);
    [this]<int... N>(std::integer_sequence<int, N...>) {
        (expose("OnClickLanguage" + std::to_string(N), &MenuLanguageSelection::OnClickLanguageN<N>), ...);
    }(std::make_integer_sequence<int, 8>{});
}

void MenuLanguageSelection::start() {
    OnClickLanguageType(GloalConstants::LANGUAGE_TYPE);
    SetTxtLAll();
}

void MenuLanguageSelection::OnClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}
