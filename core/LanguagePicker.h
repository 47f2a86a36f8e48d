#pragma once
// What the first-launch and the settings language pickers share: eight language buttons with
// their ticks, nine labels, the choice itself and the redraw of the open screens.
#include <functional>
#include <string>
#include <vector>

#include "core/TextRefresh.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/Text.h"

class LanguagePicker : public engine::Component, public TextRefresh {
public:
    // Ticks, one per language button (objBtnActiveLatin is Indonasian's).
    engine::Ref<engine::GameObject> objBtnActiveEnglish, objBtnActiveGerman, objBtnActiveHindi, objBtnActivePortuguese,
        objBtnActiveSpanish, objBtnActiveRussian, objBtnActiveFrench, objBtnActiveLatin;
    engine::Ref<engine::Text> txtLSelectLanguage, txtLEnglish, TxtLGerman, TextHindi, TextPortuguese, TextSpanish,
        TextRussian, TextFrench, TextLatin;
    // Screens redrawn after a change; any may be absent.
    engine::Ref<engine::Component> menuCommon, menuShop, menuSetting, menuBattle, menuCardEnemySelectInfoAndUse,
        menuShopSpecialOffer, menuShopValueOffer, menuCardSelection;
    std::vector<engine::Ref<engine::Component>> chestRightHudBattles;

    // Raised after every change; screens subscribe their SetTxtLAll to the settings picker's.
    engine::Event<> languageChange;

    // Services the pickers call that live in other parts of the game; the app wires them.
    struct Hooks {
        std::function<void()> showLoginScreen;             // home screen state: login
    };
    static Hooks hooks;

    void SetTxtLAll() override;
    void SetDefault();
    // n when it lies in 1 to 7, else 0.
    static int GetLanguageType(int n);
    // The localised name of the stored language.
    static std::string GetNameLanguageSelected();

    void onEnable() override { SetTxtLAll(); }
    void fields(engine::Fields& f) override;
    virtual void OnClickLanguageType(int languageType) = 0;

protected:
    // The eight language buttons name their language in the method they call: OnClickLanguage0 .. 7.
    void exposeLanguageButtons();
    // The language's own click sound comes from applyLanguage: one per tap.
    template <int N>
    void OnClickLanguageN() {
        OnClickLanguageType(N);
    }
    // Stores the language, switches the texts, shows its tick and redraws the screens; with `click`
    // it plays the click sound.
    void applyLanguage(int n, bool sendAnalytics, bool click = true);
    virtual void redrawOwnScreens() {}
    static void redraw(const engine::Ref<engine::Component>& screen);
    static void sendLanguageSelected();
};
