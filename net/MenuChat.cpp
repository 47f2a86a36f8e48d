/*
 * Holds the chat's on/off flag and keeps the switch's pictures and the emoji selector in step with
 * it. MenuChatInSmiles reads the flag before it shows or sends anything, and closes the selector
 * through this class after a message is sent.
 */
#include "net/MenuChat.h"

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Show.h"

KR_COMPONENT(MenuChat);

namespace {
// A reference that is not set counts as off.
bool isOn(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
}  // namespace

void MenuChat::fields(engine::Fields& f) {
    f("objUpTik", objUpTik);
    f("objUpBlock", objUpBlock);
    f("objDownTik", objDownTik);
    f("objDownBlock", objDownBlock);
    f("objSelectSmiles", objSelectSmiles);
    f("isMsgActive", isMsgActive);
}

void MenuChat::awake() {
    expose("SetMsgToggle", &MenuChat::SetMsgToggle);
    expose("OnClickShowSmilies", &MenuChat::OnClickShowSmilies);
    expose("OnClickDisableSmiles", &MenuChat::OnClickDisableSmiles);
}

// The switch starts in its on look whatever the flag says. A campaign battle has nobody to talk to.
void MenuChat::start() {
    showSwitch(true);
    if (LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode) gameObject()->setActive(false);
}

// The upper tick and the lower block show together when on, the other two when off, so each half
// displays one picture.
void MenuChat::showSwitch(bool on) {
    show(objUpTik, on);
    show(objUpBlock, !on);
    show(objDownTik, !on);
    show(objDownBlock, on);
}

void MenuChat::SetMsgToggle() {
    isMsgActive = !isMsgActive;
    showSwitch(isMsgActive);
    // Switching off also closes an open selector; switching on does not open it.
    if (!isMsgActive) OnClickDisableSmiles();
}

void MenuChat::OnClickShowSmilies() {
    // While the switch is off, the button gives no click sound either.
    if (!isMsgActive) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    show(objSelectSmiles, !isOn(objSelectSmiles));
}

void MenuChat::OnClickDisableSmiles() {
    if (isOn(objSelectSmiles)) show(objSelectSmiles, false);
}
