#pragma once
// The exit confirmation: Quit leaves the game, No and back return to the Battle page.
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class MenuExit : public engine::Component, public TextRefresh {
public:
    static inline engine::Ref<MenuExit> instnce;
    engine::Ref<engine::Text> txtQuit, txtDoYouWantToQuitGame, txtBQuit, txtNo;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void SetTxtLAll() override;
    void OnClickQuit();
    void OnClickBack();

private:
    int languageSub_ = 0;
};
