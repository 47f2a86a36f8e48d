/*
 * Offers the ways into the game from the login screen and leads them to one exit,
 * OnGoogleSignInSucess(), which opens the battle menu or the tutorial battle. Guest, Facebook and
 * cancel go there directly. The Google button only starts an attempt; the exit then comes through
 * the hooks set in awake(). Meanwhile GoogleLoginPressed blocks a second attempt and guest play.
 */
#include "shop/MenuLogin.h"

#include "battle/MenuChallenges.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/GameStateCanvas.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "services/CloudSaveChain.h"
#include "services/CustomAnalytics.h"
#include "shop/FirebaseGoogleSignIn.h"

KR_COMPONENT(MenuLogin);

using S = StringConstants;

void MenuLogin::fields(engine::Fields& f) {
    f("objMenuChallenges", objMenuChallenges);
    f("txtLogIn", txtLogIn);
    f("txtSecureYourAccountByLoggin", txtSecureYourAccountByLoggin);
    f("txtPlayAsGuest", txtPlayAsGuest);
    f("txtLoginWithFaceBook", txtLoginWithFaceBook);
    f("txtSingWithGoole", txtSingWithGoole);
}

void MenuLogin::awake() {
    instance = this;
    expose("OnClickPlayAsGuest", &MenuLogin::OnClickPlayAsGuest);
    expose("OnClickLoginWithFacebook", &MenuLogin::OnClickLoginWithFacebook);
    expose("OnClickSignInWithGoogle", &MenuLogin::OnClickSignInWithGoogle);
    expose("OnCancel", &MenuLogin::OnCancel);
    expose("menuFTUEDesible", &MenuLogin::menuFTUEDesible);
    // The server's answers finish the login only while this screen is up.
    auto complete = [] {
        // The hooks hold no pointer to the screen but look up the instance at each call, so a late
        // answer cannot reach a destroyed one.
        if (MenuLogin* me = instance.get(); me && Shown()) me->OnGoogleSignInSucess();
    };
    CloudSaveChain::CompleteLogin = complete;
    GloalConstants::OnCloudCopyApplied = [complete](bool applied) {
        if (applied) complete();
    };
    // A sign-in that ends without a user frees the buttons again.
    FirebaseGoogleSignIn::OnAttemptEnded = [] {
        if (MenuLogin* me = instance.get()) me->GoogleLoginPressed = false;
    };
}

void MenuLogin::onDestroy() {
    // Only the current instance clears the hooks; an older screen going away must not remove those
    // its successor has set.
    if (instance.get() != this) return;
    instance.reset();
    CloudSaveChain::CompleteLogin = nullptr;
    GloalConstants::OnCloudCopyApplied = nullptr;
    FirebaseGoogleSignIn::OnAttemptEnded = nullptr;
}

void MenuLogin::start() {
    invoke("menuFTUEDesible", 1);
    SetTxtLAll();
}

void MenuLogin::onEnable() {
    // Catches up with a language change made while the screen was disabled and unsubscribed.
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuLogin::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuLogin::SetTxtLAll() {
    S::SetText(txtLogIn.get(), S::Log_in);
    S::SetText(txtSecureYourAccountByLoggin.get(), S::Secure_your_account_by_logging);
    S::SetText(txtPlayAsGuest.get(), S::Play_as_guest);
    S::SetText(txtLoginWithFaceBook.get(), S::Login_with_facebook);
    S::SetText(txtSingWithGoole.get(), S::Sign_in_with_google);
}

// Both tests count: the canvas must be in the login state and the object active, or a late answer
// could pull the player out of another screen.
bool MenuLogin::Shown() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    MenuLogin* me = instance.get();
    return canvas && me && canvas->gameState == GameState::StateMenuLogin && me->gameObject()->activeInHierarchy();
}

void MenuLogin::OnClickPlayAsGuest() {
    if (GoogleLoginPressed) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    OnGoogleSignInSucess();
}

void MenuLogin::OnClickLoginWithFacebook() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    OnGoogleSignInSucess();
}

void MenuLogin::OnClickSignInWithGoogle() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (GoogleLoginPressed) return;
    // With the service not yet configured, this press only sets it up: Init() itself signs in when
    // a success is remembered, and the pressed flag stays clear.
    if (!FirebaseGoogleSignIn::Inited) {
        FirebaseGoogleSignIn::Init();
        return;
    }
    // Set before the call and cleared by OnAttemptEnded; after a success it stays set.
    GoogleLoginPressed = true;
    if (auto* a = CustomAnalytics::Instance()) a->GoogleLoginAttempt("LoginScreen");
    FirebaseGoogleSignIn::SignIn();
}

void MenuLogin::OnGoogleSignInSucess() {
    if (GloalConstants::IS_FTUE_ON) {
        CallFTUE();
        return;
    }
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateMenuBattle);
}

void MenuLogin::OnCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    OnGoogleSignInSucess();
}

void MenuLogin::CallFTUE() {
    if (objMenuChallenges) objMenuChallenges->setActive(true);
    if (auto* a = CustomAnalytics::Instance()) a->FTUE_Start();
    // Must be set before LoadLevel is called, which starts whatever level is selected.
    MenuChallenges::levelCurrentSelected = 0;
    // The level map's own play button loads the selected level.
    if (engine::GameObject* map = objMenuChallenges.get())
        for (const auto& c : map->components())
            if (c->hasMethod("LoadLevel")) {
                c->callMethod("LoadLevel");
                return;
            }
    // Reached when the map is not set or none of its components has the method; a match has
    // already returned.
    engine::log::error("login: the level map has no LoadLevel; the tutorial battle cannot start");
}

void MenuLogin::menuFTUEDesible() { MenuFTUEBlackScreen::SetDesible(); }
