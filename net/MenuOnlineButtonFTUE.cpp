/*
 * Plays a highlight on the online button once per stored preference, then switches its own object
 * off. The steps run as a timed chain: start enlarges the button, ZoomOnlineButton shrinks it with
 * a burst and sounds, and DisableBlastOnlineBtn cleans up.
 */
#include "net/MenuOnlineButtonFTUE.h"

#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuOnlineButtonFTUE);

void MenuOnlineButtonFTUE::fields(engine::Fields& f) {
    f("imgButtonOnline", imgButtonOnline);
    f("objBlastOnlineBtn", objBlastOnlineBtn);
    f("txtOnlineMode", txtOnlineMode);
    f("txtBattle", txtBattle);
}

void MenuOnlineButtonFTUE::awake() {
    // These are the names the delayed calls use, so they must be exposed before start schedules
    // the first.
    expose("ZoomOnlineButton", &MenuOnlineButtonFTUE::ZoomOnlineButton);
    expose("DisableBlastOnlineBtn", &MenuOnlineButtonFTUE::DisableBlastOnlineBtn);
}

void MenuOnlineButtonFTUE::SetTxtLAll() {
    StringConstants::SetFont(txtOnlineMode);
    StringConstants::SetFont(txtBattle);
}

void MenuOnlineButtonFTUE::start() {
    // Only the presence of the key counts, not its value.
    if (engine::Prefs::hasKey(PrefKey)) {
        gameObject()->setActive(false);
        return;
    }
    // Written before the animation: an interrupted highlight does not come back.
    engine::Prefs::setInt(PrefKey, 1);
    StringConstants::SetText(txtOnlineMode.get(), StringConstants::Online_mode);
    StringConstants::SetText(txtBattle.get(), StringConstants::Battle);
    if (auto* img = imgButtonOnline.get()) {
        // Starts from 1.1 and grows to 1.5 in 0.3 s. The next step comes at 0.4 s, which leaves
        // the button at full size for 0.1 s.
        img->gameObject()->transform().setLocalScale({1.1f, 1.1f, 1.1f});
        engine::Tweens::scale(img->gameObject(), 1.5f, 0.3f);
    }
    invoke("ZoomOnlineButton", 0.4f);
}

void MenuOnlineButtonFTUE::ZoomOnlineButton() {
    if (auto* img = imgButtonOnline.get()) engine::Tweens::scale(img->gameObject(), 1.0f, 0.1f);
    SoundManager::Play(SOUND::SHIELD_PLACE);
    SoundManager::Play(SOUND::LEVEL_UNLOCK);
    if (auto* burst = objBlastOnlineBtn.get()) burst->setActive(true);
    // The burst stays for a second, so the whole highlight ends about 1.4 s after start.
    invoke("DisableBlastOnlineBtn", 1.0f);
}

void MenuOnlineButtonFTUE::DisableBlastOnlineBtn() {
    if (auto* burst = objBlastOnlineBtn.get()) burst->setActive(false);
    // The button image is not touched here; it was already sent back to scale 1.
    gameObject()->setActive(false);
}
