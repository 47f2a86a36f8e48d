#pragma once
// The reconnect panel of the battle ("No Network", retry, home) and its leave-game confirmation.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}
class PhotonCallbacks;

class MenuLeaveGame : public engine::Component {
public:
    engine::Ref<engine::Text> txtLeaveGame, txtMsg, txtyes, txtNo;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override { SetTxtLAll(); }
    void SetTxtLAll();
    void OnClickYes();
    void OnClickNo();
};

class MenuReconnectPanel : public engine::Component {
public:
    engine::Ref<PhotonCallbacks> photonCallbacks;
    engine::Ref<MenuLeaveGame> menuLeaveGame;
    engine::Ref<engine::Text> txtNoNetWork, txtMsg1, txtMsg2, txtRetry;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override { SetTxtLAll(); }
    void SetTxtLAll();
    void OnClickRetry();
    void OnClickHome();
    // The back key: closes the leave-game dialog when it is open.
    void OnClickBack();
};
