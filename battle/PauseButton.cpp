/*
 * Forwards a click to MenuPause::BeginPause, along with the pause menu object and the address of
 * this button's own isPausedOnCouroutine flag, so the callee can work on it directly.
 */
#include "battle/PauseButton.h"

#include "battle/MenuPause.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(PauseButton);

void PauseButton::fields(engine::Fields& f) {
    f("menuPause", menuPause);
    f("showAd", showAd);
}

void PauseButton::awake() {
    instance = this;
    expose("OnClick", &PauseButton::OnClick);
}

void PauseButton::onDestroy() {
    if (instance == this) instance = nullptr;
}

void PauseButton::OnPause(bool ShowAd) { MenuPause::BeginPause(this, ShowAd, &isPausedOnCouroutine, menuPause.get()); }
