#pragma once
// The login screen of the first run: play as a guest, the Facebook button (which plays as a guest
// too) or Google sign-in; then the tutorial battle, or the Battle page once the tutorial is done.
#include "core/TextRefresh.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class MenuLogin : public engine::Component, public HomePage, public TextRefresh {
public:
    static inline engine::Ref<MenuLogin> instance;
    engine::Ref<engine::GameObject> objMenuChallenges;
    engine::Ref<engine::Text> txtLogIn, txtSecureYourAccountByLoggin, txtPlayAsGuest, txtLoginWithFaceBook,
        txtSingWithGoole;
    bool GoogleLoginPressed = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void SetTxtLAll() override;

    void OnClickPlayAsGuest();
    void OnClickLoginWithFacebook();
    void OnClickSignInWithGoogle();
    void OnGoogleSignInSucess();
    void OnCancel();
    void CallFTUE();
    void menuFTUEDesible();

    void Entered(GameState) override {}
    void Back() override { OnCancel(); }

    // Whether the login screen is the page on screen.
    static bool Shown();

private:
    int languageSub_ = 0;
};
