/*
 * Runs the panel where the player opens a room under the own code or moves on to type a friend's.
 * The choice travels in two statics, LoadingScene::IS_PLAY_WITH_FREIND and IS_CREATE_ROOM, which
 * the searching screen reads when it starts, so both are set before MenuBattle is called. Creating
 * goes straight to that call; joining only swaps panels, and the code panel makes the call later.
 * Both share buttons build the same invitation and write it to the log.
 */
#include "net/MenuPlayWithFriend.h"

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuBattle.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuPlayWithFriend);

namespace {
// The target only labels the log line: an empty one drops the " for ..." part.
void share(const std::string& target) {
    // No share sheet exists on the desktop; a share that cannot happen is no error to the player.
    engine::log::info("share sheet not available" + (target.empty() ? std::string() : " for " + target) +
                      "; invitation: " + MenuPlayWithFriend::InvitationText(GloalConstants::MY_PLAY_WITH_FRIEND_ROOM_CODE));
}
}  // namespace

void MenuPlayWithFriend::fields(engine::Fields& f) {
    f("txtTitle", txtTitle);
    f("txtRoomCode", txtRoomCode);
    f("txtRoomCodeCounter", txtRoomCodeCounter);
    f("txtConnectFriendWith", txtConnectFriendWith);
    f("txtCreateRoom", txtCreateRoom);
    f("txtJoinRoom", txtJoinRoom);
    f("menuPlayWithFriendJoinRoom", menuPlayWithFriendJoinRoom);
}

void MenuPlayWithFriend::awake() {
    expose("OnClick_CreateRoom", &MenuPlayWithFriend::OnClick_CreateRoom);
    expose("OnClick_JoinRoom", &MenuPlayWithFriend::OnClick_JoinRoom);
    expose("OnClickBack", &MenuPlayWithFriend::OnClickBack);
    expose("shareOnWhatsapp", &MenuPlayWithFriend::shareOnWhatsapp);
    expose("normalShare", &MenuPlayWithFriend::normalShare);
}

void MenuPlayWithFriend::start() {
    SetTxtLAll();
    // The digits are written once here; SetTxtLAll gives this label its font but leaves its text
    // alone.
    if (auto* t = txtRoomCodeCounter.get()) t->setText(std::to_string(GloalConstants::MY_PLAY_WITH_FRIEND_ROOM_CODE));
}

void MenuPlayWithFriend::SetTxtLAll() {
    using S = StringConstants;
    S::SetFont(txtRoomCodeCounter);
    // Language type 2 joins the two words with "@", the others with "/".
    std::string slash = GloalConstants::LANGUAGE_TYPE == 2 ? "@" : "/";
    S::SetText(txtTitle.get(), S::CONNECT + slash + S::JOIN);
    S::SetText(txtRoomCode.get(), S::Room_Code);
    S::SetText(txtConnectFriendWith.get(), S::Connect_friends_with_room_code);
    S::SetText(txtCreateRoom.get(), S::Create_Room);
    S::SetText(txtJoinRoom.get(), S::Join_Room);
}

void MenuPlayWithFriend::OnClick_CreateRoom() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    IS_CREATE_ROOM = true;
    MenuBattle::OnlinePlayPlayWithFriend();
}

void MenuPlayWithFriend::OnClick_JoinRoom() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    IS_CREATE_ROOM = false;
    // The panels swap: without a linked code panel this one still closes.
    if (auto* p = menuPlayWithFriendJoinRoom.get()) p->setActive(true);
    gameObject()->setActive(false);
}

void MenuPlayWithFriend::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Leaving clears the friend flag, or the next search would still count as a friend match.
    LoadingScene::IS_PLAY_WITH_FREIND = false;
    gameObject()->setActive(false);
}

std::string MenuPlayWithFriend::InvitationText(int code) {
    // The setting replaces only the host; path and package id stay fixed.
    std::string host = engine::Settings::getString("storeHost", "https://play.google.com");
    return "I wish to play Kolvane game. Please install from " + host + "/store/apps/details?id=com.tarvo.kolvane" +
           " Launch the game and go inside 'Play with friends' mode and use " + std::to_string(code) +
           " code inside JOIN ROOM.";
}

void MenuPlayWithFriend::shareOnWhatsapp() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    share("com.whatsapp");
}

void MenuPlayWithFriend::normalShare() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    share("");
}
