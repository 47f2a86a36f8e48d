/*
 * Shows a short prompt about full chest slots and, on Ok, goes on with the play button pressed
 * before it. The choice is read from the flags of MenuBattle, so these must still be set when Ok
 * is pressed.
 */
#include "cards/MenuChestSlotFull.h"

#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuBattle.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuChestSlotFull);

void MenuChestSlotFull::fields(engine::Fields& f) {
    f("txtTitle", txtTitle);
    f("txtMessage", txtMessage);
    f("txtOk", txtOk);
    f("objPrompt", objPrompt);
}

void MenuChestSlotFull::awake() { expose("OnClickOk", &MenuChestSlotFull::OnClickOk); }

void MenuChestSlotFull::onEnable() {
    using S = StringConstants;
    for (auto* t : {txtTitle.get(), txtMessage.get(), txtOk.get()}) S::SetFont(t);
    S::SetText(txtTitle.get(), S::Chest_Slots_Full);
    S::SetText(txtMessage.get(), S::Cannot_receive_chests_from);
    S::SetText(txtOk.get(), S::Ok);
    // The prompt pops in.
    if (engine::GameObject* p = objPrompt.get()) {
        // The small scale is set at each enabling, because the last showing left the prompt at
        // full size.
        p->transform().setLocalScale({0.8f, 0.8f, 1});
        engine::Tweens::scale(p, {1, 1, 1}, 0.25f);
    }
}

void MenuChestSlotFull::OnClickOk() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
    // Without a battle page there is nothing to go on with, so the prompt just closes. If both
    // flags were set, online play would win.
    MenuBattle* page = MenuBattle::instance.get();
    if (!page) return;
    if (MenuBattle::OnlineButtonClick) page->OnClickOnlinePlay();
    else if (MenuBattle::OfflineButtonClick) page->OnClickOfflinePlay();
    else SwitchHomeState(GameState::StateMenuBattle);
}
