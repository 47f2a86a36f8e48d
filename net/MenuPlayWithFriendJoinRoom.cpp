/*
 * Takes a friend's room code and starts the search with it. Each edit recounts the text and
 * switches JOIN between its grey and yellow look; a click on the yellow button stores the code and
 * calls MenuBattle. The code goes into MenuPlayWithFriend's static for the searching screen and
 * into the preferences for the next start of this panel.
 */
#include "net/MenuPlayWithFriendJoinRoom.h"

#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuBattle.h"
#include "net/MenuPlayWithFriend.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

KR_COMPONENT(MenuPlayWithFriendJoinRoom);

namespace {
const char* PREF_JOIN_CODE = "STR_JOIN_ROOM_CODE";
}

void MenuPlayWithFriendJoinRoom::fields(engine::Fields& f) {
    f("inputFieldCode", inputFieldCode);
    f("imgButtonGray", imgButtonGray);
    f("imgButtonYellow", imgButtonYellow);
    f("imgButtonBG", imgButtonBG);
    f("txtJoinRoom", txtJoinRoom);
    f("txtRoomCode", txtRoomCode);
    f("txtEnterPrivetCodeHere", txtEnterPrivetCodeHere);
    f("txtJoin", txtJoin);
}

void MenuPlayWithFriendJoinRoom::awake() {
    expose("OnClickJoin", &MenuPlayWithFriendJoinRoom::OnClickJoin);
    expose("OnClickBack", &MenuPlayWithFriendJoinRoom::OnClickBack);
}

void MenuPlayWithFriendJoinRoom::start() {
    setButton(false);
    SetTxtLAll();
    MenuPlayWithFriend::STR_JOIN_ROOM_CODE = engine::Prefs::getString(PREF_JOIN_CODE, "");
    if (auto* field = inputFieldCode.get()) {
        // The stored code goes in before the listener is added, so filling it in neither plays the
        // click nor recounts: JOIN stays grey until the first edit.
        field->setText(MenuPlayWithFriend::STR_JOIN_ROOM_CODE);
        // Edits after the stored code is shown are the player's.
        field->onValueChanged.add([this](const std::string&) { CheckInputFieldCodeCount(); }, this);
    }
}

void MenuPlayWithFriendJoinRoom::SetTxtLAll() {
    using S = StringConstants;
    S::SetText(txtJoinRoom.get(), S::Join_Room);
    S::SetText(txtEnterPrivetCodeHere.get(), S::Enter_private_code_here);
    S::SetText(txtJoin.get(), S::JOIN);
    S::SetText(txtRoomCode.get(), S::Room_Code);
}

void MenuPlayWithFriendJoinRoom::setButton(bool active) {
    // The flag and the sprite change together here, so the look matches what OnClickJoin accepts.
    isButtonActive = active;
    if (auto* img = imgButtonBG.get()) img->setSprite(active ? imgButtonYellow : imgButtonGray);
}

void MenuPlayWithFriendJoinRoom::CheckInputFieldCodeCount() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    const std::string text = inputFieldCode ? inputFieldCode->text() : std::string();
    // Characters count, not bytes: five two-byte letters take ten bytes but still leave JOIN grey.
    setButton(engine::utf8::length(text) >= MinCodeLength);
}

void MenuPlayWithFriendJoinRoom::OnClickJoin() {
    // Grey is only a sprite and does not stop the click, so the flag has to.
    if (!isButtonActive) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    MenuPlayWithFriend::STR_JOIN_ROOM_CODE = inputFieldCode ? inputFieldCode->text() : std::string();
    engine::Prefs::setString(PREF_JOIN_CODE, MenuPlayWithFriend::STR_JOIN_ROOM_CODE);
    // Marks the player as the joining side; the friend flag was already set by the panel that
    // opens this one.
    MenuPlayWithFriend::IS_CREATE_ROOM = false;
    MenuBattle::OnlinePlayPlayWithFriend();
}

void MenuPlayWithFriendJoinRoom::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}
