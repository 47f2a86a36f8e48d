/*
 * A tap on a language button reaches the subclass through OnClickLanguageType, and applyLanguage
 * does the shared work. It stores the number, has Localise refill the texts, and only then moves
 * the tick, raises languageChange and redraws labels and screens, since all of these show the
 * refilled texts. Screens are held as plain component references and are redrawn through the
 * TextRefresh interface. The arrays here pair up by position, and not all of them use the same
 * order.
 */
#include "core/LanguagePicker.h"

#include <string>
#include <utility>

#include "core/GloalConstants.h"
#include "core/Localise.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuSetting.h"
#include "platform/engine/Fields.h"
#include "services/CustomAnalytics.h"

LanguagePicker::Hooks LanguagePicker::hooks;

int LanguagePicker::GetLanguageType(int n) { return n >= 1 && n <= 7 ? n : 0; }

std::string LanguagePicker::GetNameLanguageSelected() {
    const int v = GloalConstants::LANGUAGE_TYPE;
    // The range is tested here so that a bad number gives the English name from the text table,
    // not the fixed word that getLanguageName falls back to.
    return v >= 0 && v <= 7 ? Localise::getLanguageName(v) : StringConstants::English;
}

void LanguagePicker::SetDefault() {
    // Clears every tick without asking which one was on, so applyLanguage need not know the
    // previous language.
    for (auto* tick : {&objBtnActiveEnglish, &objBtnActiveGerman, &objBtnActiveHindi, &objBtnActivePortuguese,
                       &objBtnActiveSpanish, &objBtnActiveRussian, &objBtnActiveFrench, &objBtnActiveLatin})
        if (*tick) (*tick)->setActive(false);
}

void LanguagePicker::SetTxtLAll() {
    const engine::Ref<engine::Text>* labels[] = {&txtLSelectLanguage, &txtLEnglish, &TxtLGerman,  &TextHindi,
                                                 &TextPortuguese,     &TextSpanish, &TextRussian, &TextFrench,
                                                 &TextLatin};
    // Entries match labels by index, so both lists must change together. The order is that of the
    // labels, not of the language numbers: Portuguese follows Hindi here although its number is 5.
    const std::string* texts[] = {&StringConstants::Select_Language, &StringConstants::English,
                                  &StringConstants::German,          &StringConstants::Hindi,
                                  &StringConstants::Portuguese,      &StringConstants::Spanish,
                                  &StringConstants::Russian,         &StringConstants::French,
                                  &StringConstants::Indonasian};
    // The loop length comes from labels alone; a shorter texts array would be read past its end.
    for (size_t i = 0; i < std::size(labels); ++i) StringConstants::SetText(labels[i]->get(), *texts[i]);
}

void LanguagePicker::redraw(const engine::Ref<engine::Component>& screen) {
    // A scene reference names the screen's object; its redraw is whichever component draws texts there.
    engine::Component* named = screen.get();
    // An unset reference is skipped, which lets each picker fill in only the screens it has.
    if (!named) return;
    // The named component is tried first, and its siblings are searched only when it draws no
    // texts itself. The search stops at the first match, so one object is redrawn at most once per
    // call.
    if (auto* s = dynamic_cast<TextRefresh*>(named)) return s->SetTxtLAll();
    for (engine::Component* c : named->gameObject()->getComponents<engine::Component>())
        if (auto* s = dynamic_cast<TextRefresh*>(c)) return s->SetTxtLAll();
}

void LanguagePicker::sendLanguageSelected() {
    // The language comes from LocalizationManager, not from the tapped number, so this must run
    // after the switch to report the new one.
    if (auto* analytics = CustomAnalytics::Instance()) analytics->logGameLanguageSelectedEvent(LocalizationManager::Language());
}

void LanguagePicker::exposeLanguageButtons() {
    // The fold expands to eight expose calls, one for each N from 0 to 7: "OnClickLanguage3" is
    // bound to OnClickLanguageN<3>, which calls OnClickLanguageType(3). The name is built from the
    // same N as the method, so the two cannot drift apart.
    [this]<int... N>(std::integer_sequence<int, N...>) {
        (expose("OnClickLanguage" + std::to_string(N), &LanguagePicker::OnClickLanguageN<N>), ...);
    }(std::make_integer_sequence<int, 8>{});
}

void LanguagePicker::applyLanguage(int n, bool sendAnalytics, bool click) {
    // All ticks go off first; the one for the new language is set further down, which leaves a
    // single tick on.
    SetDefault();
    if (click) SoundManager::Play(SOUND::BUTTON_CLICK);
    // From here on v lies in 0 to 7, which keeps the index into ticks in bounds: n = 9 becomes 0
    // and selects English.
    const int v = GetLanguageType(n);
    GloalConstants::SetLanguageType(v);
    // The number must be stored before this call, because CustomAwake reads it from GloalConstants
    // to choose the column. With no Localise instance the number is still stored, but the texts
    // stay as they were.
    if (Localise* localise = Localise::Instance()) localise->CustomAwake();
    // After the switch: the font follows the stored language at once, the name only with the new texts.
    MenuSetting::SetTextLanguageSelection();
    if (sendAnalytics) sendLanguageSelected();
    // Indexed by language number, so the order must follow LanguageType and differs from the one
    // in SetTxtLAll: v = 3 ticks Spanish and v = 5 ticks Portuguese.
    const engine::Ref<engine::GameObject>* ticks[] = {&objBtnActiveEnglish, &objBtnActiveGerman, &objBtnActiveHindi,
                                                      &objBtnActiveSpanish, &objBtnActiveFrench, &objBtnActivePortuguese,
                                                      &objBtnActiveRussian, &objBtnActiveLatin};
    if (*ticks[v]) (*ticks[v])->setActive(true);
    // Subscribers run once the texts are refilled and before the picker redraws its own labels and
    // screens.
    languageChange.invoke();
    SetTxtLAll();
    for (auto* screen : {&menuCommon, &menuShop, &menuSetting, &menuBattle, &menuCardEnemySelectInfoAndUse,
                         &menuShopSpecialOffer, &menuShopValueOffer, &menuCardSelection})
        redraw(*screen);
    for (const auto& slot : chestRightHudBattles) redraw(slot);
    redrawOwnScreens();
}

void LanguagePicker::fields(engine::Fields& f) {
    f("objBtnActiveEnglish", objBtnActiveEnglish);
    f("objBtnActiveGerman", objBtnActiveGerman);
    f("objBtnActiveHindi", objBtnActiveHindi);
    f("objBtnActivePortuguese", objBtnActivePortuguese);
    f("objBtnActiveSpanish", objBtnActiveSpanish);
    f("objBtnActiveRussian", objBtnActiveRussian);
    f("objBtnActiveFrench", objBtnActiveFrench);
    f("objBtnActiveLatin", objBtnActiveLatin);
    f("txtLSelectLanguage", txtLSelectLanguage);
    f("txtLEnglish", txtLEnglish);
    f("TxtLGerman", TxtLGerman);
    f("TextHindi", TextHindi);
    f("TextPortuguese", TextPortuguese);
    f("TextSpanish", TextSpanish);
    f("TextRussian", TextRussian);
    f("TextFrench", TextFrench);
    f("TextLatin", TextLatin);
    f("menuCommon", menuCommon);
    f("menuShop", menuShop);
    f("menuSetting", menuSetting);
    f("menuBattle", menuBattle);
    f("menuCardEnemySelectInfoAndUse", menuCardEnemySelectInfoAndUse);
    f("menuShopSpecialOffer", menuShopSpecialOffer);
    f("menuShopValueOffer", menuShopValueOffer);
    f("menuCardSelection", menuCardSelection);
    f("chestRightHudBattles", chestRightHudBattles);
}
