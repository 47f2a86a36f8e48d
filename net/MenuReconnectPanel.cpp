/*
 * Holds the battle's reconnect panel and the leave-game dialog that its home button opens. Retry
 * goes to PhotonCallbacks, while home only shows the dialog, so leaving takes a second click on
 * yes. Both write their labels in awake and again at each enable, which picks up a changed
 * language when they reopen.
 */
#include "net/MenuReconnectPanel.h"

#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "net/PhotonCallbacks.h"
#include "net/UtilSingleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuLeaveGame);
KR_COMPONENT(MenuReconnectPanel);

namespace {
// Sets font and text together, as a new language may need another font; an unlinked label is
// skipped.
void label(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* p = t.get()) {
        p->font = StringConstants::GetFont();
        p->text = s;
    }
}
}  // namespace

void MenuLeaveGame::fields(engine::Fields& f) {
    f("txtLeaveGame", txtLeaveGame);
    f("txtMsg", txtMsg);
    f("txtyes", txtyes);
    f("txtNo", txtNo);
}

void MenuLeaveGame::awake() {
    expose("OnClickYes", &MenuLeaveGame::OnClickYes);
    expose("OnClickNo", &MenuLeaveGame::OnClickNo);
    SetTxtLAll();
}

void MenuLeaveGame::SetTxtLAll() {
    label(txtLeaveGame, StringConstants::Leave_Game);
    label(txtMsg, StringConstants::Are_you_sure_you_want_to_leave_the_game);
    label(txtyes, StringConstants::Yes);
    label(txtNo, StringConstants::No);
}

void MenuLeaveGame::OnClickYes() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The loading state is reset before the restart leads home, so that home does not start with
    // the battle's state.
    LoadingScene::ResetHome();
    if (UtilSingleton::refrence) UtilSingleton::refrence->restartTheInGameToHome();
}

void MenuLeaveGame::OnClickNo() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}

void MenuReconnectPanel::fields(engine::Fields& f) {
    f("photonCallbacks", photonCallbacks);
    f("menuLeaveGame", menuLeaveGame);
    f("txtNoNetWork", txtNoNetWork);
    f("txtMsg1", txtMsg1);
    f("txtMsg2", txtMsg2);
    f("txtRetry", txtRetry);
}

void MenuReconnectPanel::awake() {
    expose("OnClickRetry", &MenuReconnectPanel::OnClickRetry);
    expose("OnClickHome", &MenuReconnectPanel::OnClickHome);
    SetTxtLAll();
}

void MenuReconnectPanel::SetTxtLAll() {
    label(txtNoNetWork, StringConstants::NoNetwork);
    label(txtMsg1, StringConstants::Network_Msg1);
    label(txtMsg2, StringConstants::Network_Msg2);
    label(txtRetry, StringConstants::Retry);
}

void MenuReconnectPanel::OnClickRetry() {
    // Without linked callbacks the click does nothing.
    if (auto* c = photonCallbacks.get()) c->reconnectTryAgain();
}

void MenuReconnectPanel::OnClickHome() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The panel stays active beneath the dialog, so answering no returns to it.
    if (auto* d = menuLeaveGame.get()) d->gameObject()->setActive(true);
}

void MenuReconnectPanel::OnClickBack() {
    // Closing goes through OnClickNo and so sounds like a click on no. With the dialog closed,
    // nothing happens here.
    if (auto* d = menuLeaveGame.get())
        if (d->gameObject()->activeSelf()) d->OnClickNo();
}
