#include "menus/MenuBattle.h"

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "net/MenuUpdateOnline.h"
#include "net/PhotonLauncher.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

KR_COMPONENT(MenuBattle);

namespace {
void intoMatchmaking(bool withFriend) {
    LoadingScene::IS_OFFLINE_MODE = false;
    LoadingScene::IS_TEST_MODE_ON = false;
    LoadingScene::IS_PLAY_WITH_FREIND = withFriend;
    GloalConstants::isOpponentBoatMode = false;
    if (PhotonLauncher::battle.Reset) PhotonLauncher::battle.Reset();
    engine::SceneManager::loadScene(toIndex(SceneIndex::Matchmaking));
    PhotonSuperclass::isOffline = false;
}
}  // namespace

void MenuBattle::fields(engine::Fields& f) {
    f("heroObj", heroObj);
    f("menuUpdateOnline", menuUpdateOnline);
    f("menuPlayWithFriend", menuPlayWithFriend);
}

void MenuBattle::awake() {
    instance = this;
    expose("OnClickOnlinePlay", &MenuBattle::OnClickOnlinePlay);
    expose("OnClickPlayWithFriend", &MenuBattle::OnClickPlayWithFriend);
    expose("OnClickBack", &MenuBattle::OnClickBack);
}

void MenuBattle::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuBattle::OnClickOnlinePlay() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (MenuUpdateOnline::Gate(menuUpdateOnline.get())) return;
    OnlinePlay();
}

void MenuBattle::OnClickPlayWithFriend() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (MenuUpdateOnline::Gate(menuUpdateOnline.get())) return;
    if (auto* p = menuPlayWithFriend.get()) p->setActive(true);
}

void MenuBattle::OnClickBack() {
    auto* popup = menuUpdateOnline.get();
    if (popup && popup->activeSelf())
        if (auto* u = popup->getComponent<MenuUpdateOnline>()) u->OnClickBack();
}

void MenuBattle::OnlinePlay() { intoMatchmaking(false); }

void MenuBattle::OnlinePlayPlayWithFriend() { intoMatchmaking(true); }
