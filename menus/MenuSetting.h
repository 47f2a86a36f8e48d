#pragma once
// The settings screen: music and sound switches (kept in the preferences by the sound layer), the
// language picker, the privacy-policy and store pages, and the Google account. Closing returns to
// the state it was opened from.
// Face: the sign-in flow asks it to redraw its Google label, the language pickers its language label.
#include "core/TextRefresh.h"
#include "menus/GameState.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class MenuSetting : public engine::Component, public HomePage, public TextRefresh {
public:
    // False asks for the Google label to be redrawn on the next frame.
    static inline bool ResetGoogle = false;
    engine::Ref<engine::GameObject> objMusicOn, objSoundOn, objMenuLanguageSelection;
    engine::Ref<engine::Text> txtLanguge, txtFbLogin, txtGoogleLogin;
    engine::Ref<engine::Text> txtLSetting, txtLMusic, txtLSound, txtLSelectLanguage, txtLConnectWithAnAccountBelow,
        TextRateus, TextPravaciPolicy, txtLMOn, txtLSOn, txtLMOff, txtLSOff;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void SetTxtLAll() override;
    static void SetTextLanguageSelection();
    void OnMusicClick();
    void OnSoundClick();
    void OnClickLanguage();
    void OnClickPrivacyPolicy();
    void OnClickRateUs();
    void OnClickGoogleSighIn();
    void OnClickFasebookSighIn();
    void OnCancel();
    void SetPriveousState(GameState s) { priveousState = s; }
    GameState PriveousState() const { return priveousState; }

    void Entered(GameState previous) override;
    void Back() override { OnCancel(); }

    static MenuSetting* Instance() { return instance.get(); }

private:
    static inline engine::Ref<MenuSetting> instance;
    GameState priveousState = GameState::StateMenuBattle;
    void SetAccountLabels();
    int languageSub_ = 0;
};
