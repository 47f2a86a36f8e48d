/*
 * Runs the settings screen: switches, language picker, outside pages and account buttons. Texts
 * are written on enable and again on a language change while the screen is shown, and the switches
 * are read from the sound layer on start and after each tap. Entered records the state the screen
 * was opened from, and OnCancel hands that state back to the game-state canvas. The static
 * instance lets other code reach the screen without holding a reference to it.
 */
#include "menus/MenuSetting.h"

#include "core/GloalConstants.h"
#include "core/LanguagePicker.h"
#include "core/MenuLanguageSelection.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/GameStateCanvas.h"
#include "menus/LanguageFollow.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "shop/FirebaseGoogleSignIn.h"

KR_COMPONENT(MenuSetting);

using S = StringConstants;

void MenuSetting::fields(engine::Fields& f) {
    f("objMusicOn", objMusicOn);
    f("objSoundOn", objSoundOn);
    f("objMenuLanguageSelection", objMenuLanguageSelection);
    f("txtLanguge", txtLanguge);
    f("txtFbLogin", txtFbLogin);
    f("txtGoogleLogin", txtGoogleLogin);
    f("txtLSetting", txtLSetting);
    f("txtLMusic", txtLMusic);
    f("txtLSound", txtLSound);
    f("txtLSelectLanguage", txtLSelectLanguage);
    f("txtLConnectWithAnAccountBelow", txtLConnectWithAnAccountBelow);
    f("TextRateus", TextRateus);
    f("TextPravaciPolicy", TextPravaciPolicy);
    f("txtLMOn", txtLMOn);
    f("txtLSOn", txtLSOn);
    f("txtLMOff", txtLMOff);
    f("txtLSOff", txtLSOff);
}

void MenuSetting::awake() {
    instance = this;
    expose("OnMusicClick", &MenuSetting::OnMusicClick);
    expose("OnSoundClick", &MenuSetting::OnSoundClick);
    expose("OnClickLanguage", &MenuSetting::OnClickLanguage);
    expose("OnClickPrivacyPolicy", &MenuSetting::OnClickPrivacyPolicy);
    expose("OnClickRateUs", &MenuSetting::OnClickRateUs);
    expose("OnClickGoogleSighIn", &MenuSetting::OnClickGoogleSighIn);
    expose("OnClickFasebookSighIn", &MenuSetting::OnClickFasebookSighIn);
    expose("OnCancel", &MenuSetting::OnCancel);
}

void MenuSetting::onDestroy() {
    // A newer screen may already have put itself here, so only the registered one clears the
    // reference.
    if (instance.get() == this) instance.reset();
}

void MenuSetting::start() {
    if (objSoundOn) objSoundOn->setActive(SoundManager::SoundOn());
    if (objMusicOn) objMusicOn->setActive(SoundManager::MusicOn());
}

void MenuSetting::onEnable() {
    SetTxtLAll();
    // Paired with onDisable through languageSub_, so only a shown screen follows language changes;
    // one made while it was hidden is picked up by the SetTxtLAll call above.
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuSetting::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

// Works as a one-shot: whoever sets ResetGoogle to false gets one redraw of the Google label,
// after which the flag is true again and each frame returns at once. The flag is static, so a
// request made while no screen exists waits for the next one to update.
void MenuSetting::update() {
    if (ResetGoogle) return;
    S::SetText(txtGoogleLogin.get(), FirebaseGoogleSignIn::IsSignIn() ? S::Logout : S::Login);
    ResetGoogle = true;
}

// Each label names what a tap would do, not the present state: Logout while signed in, Login
// otherwise.
void MenuSetting::SetAccountLabels() {
    S::SetText(txtFbLogin.get(), FacebookLoginScript::IsFbLogin() ? S::Logout : S::Login);
    S::SetText(txtGoogleLogin.get(), FirebaseGoogleSignIn::IsSignIn() ? S::Logout : S::Login);
}

void MenuSetting::SetTxtLAll() {
    S::SetText(txtLSetting.get(), S::Settings);
    S::SetText(txtLMusic.get(), S::Music);
    S::SetText(txtLSound.get(), S::Sound);
    S::SetText(txtLSelectLanguage.get(), S::Select_Language);
    S::SetText(txtLConnectWithAnAccountBelow.get(), S::Connect_with_an_account_below_to);
    S::SetText(TextRateus.get(), S::Rate_us);
    S::SetText(TextPravaciPolicy.get(), S::PrivacyPolicy);
    for (auto* t : {txtLMOn.get(), txtLSOn.get()}) S::SetText(t, S::ON);
    for (auto* t : {txtLMOff.get(), txtLSOff.get()}) S::SetText(t, S::OFF);
    SetAccountLabels();
    S::SetText(txtLanguge.get(), LanguagePicker::GetNameLanguageSelected());
}

// Redraws just the language's name, and does nothing while no settings screen is registered.
void MenuSetting::SetTextLanguageSelection() {
    if (MenuSetting* me = instance.get()) S::SetText(me->txtLanguge.get(), LanguagePicker::GetNameLanguageSelected());
}

void MenuSetting::OnMusicClick() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The same name reads and writes: without an argument it returns the setting, with one it sets
    // it. The next line reads it again, so the marker shows what the sound layer holds rather than
    // what was asked for.
    SoundManager::MusicOn(!SoundManager::MusicOn());
    if (objMusicOn) objMusicOn->setActive(SoundManager::MusicOn());
}

void MenuSetting::OnSoundClick() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    SoundManager::SoundOn(!SoundManager::SoundOn());
    if (objSoundOn) objSoundOn->setActive(SoundManager::SoundOn());
}

void MenuSetting::OnClickLanguage() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (objMenuLanguageSelection) objMenuLanguageSelection->setActive(true);
}

void MenuSetting::OnClickPrivacyPolicy() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GloalConstants::OpenAddress(GloalConstants::privacyPolicy());
}

void MenuSetting::OnClickRateUs() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GloalConstants::OpenAddress(GloalConstants::appUrl());
}

// The sign-in state is read before either call, since it decides both the action and the event. A
// login is logged as an attempt before SignIn starts, as its outcome is not known here. The label
// is not touched; update redraws it once ResetGoogle is false.
void MenuSetting::OnClickGoogleSighIn() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    CustomAnalytics* a = CustomAnalytics::Instance();
    if (FirebaseGoogleSignIn::IsSignIn()) {
        FirebaseGoogleSignIn::SignOut();
        if (a) a->GoogleLogOut("SettingScreen");
    } else {
        if (a) a->GoogleLoginAttempt("SettingScreen");
        FirebaseGoogleSignIn::SignIn();
    }
}

void MenuSetting::OnClickFasebookSighIn() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (FacebookLoginScript::IsFbLogin()) FacebookLoginScript::CallFBLogout();
    else FacebookLoginScript::FBLogin(true);
    // Redrawn here because the ResetGoogle flag covers only the Google label.
    SetAccountLabels();
}

// Also reached through Back. With the picker open, one call closes only the picker and returns, so
// a second is needed to leave the settings.
void MenuSetting::OnCancel() {
    // An open picker closes first, with its own cancel's click.
    if (objMenuLanguageSelection && objMenuLanguageSelection->activeSelf()) {
        // The picker's own cancel is preferred; an object without that component is just hidden,
        // with the click played here instead.
        if (auto* picker = objMenuLanguageSelection->getComponent<MenuLanguageSelection>()) picker->OnClickCancel();
        else {
            SoundManager::Play(SOUND::BUTTON_CLICK);
            objMenuLanguageSelection->setActive(false);
        }
        return;
    }
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // An overlay's own page goes first, so returning to another overlay never leaves this one up.
    gameObject()->setActive(false);
    // Without a canvas the screen is still hidden, but no state change follows.
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(priveousState);
}

// For example, opened from StateMenuBattle and then entered again from StateMenuSetting, it keeps
// StateMenuBattle. Storing the settings state would make closing lead back to the settings.
void MenuSetting::Entered(GameState previous) {
    // Opened over itself (a second tap through the top bar) it keeps the state it came from.
    if (previous != GameState::StateMenuSetting) priveousState = previous;
}
