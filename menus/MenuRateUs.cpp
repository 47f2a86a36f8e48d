/*
 * Decides when the rate-us popup is due and handles its buttons. A counter, held in a static and
 * saved in the preferences, goes up with each check until a star button sets it to a negative
 * value, which ends the counting. The popup leaves through Close, either from its own buttons or
 * from the feedback form's thanks panel.
 */
#include "menus/MenuRateUs.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuFeedBack.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuRateUs);

using S = StringConstants;

namespace {
constexpr const char* PREF = "COUNTER_SHOW_RATEUS";
}

void MenuRateUs::fields(engine::Fields& f) {
    f("menufeedback", menufeedback);
    f("txtRateUs", txtRateUs);
    f("txtHavingFun", txtHavingFun);
    f("txtLetUsKnow", txtLetUsKnow);
    f("txt1To4Star", txt1To4Star);
    f("txt5Star", txt5Star);
}

void MenuRateUs::awake() {
    instance = this;
    expose("OnClickRateUs1_4", &MenuRateUs::OnClickRateUs1_4);
    expose("OnClickRateUs", &MenuRateUs::OnClickRateUs);
    expose("OnClickBack", &MenuRateUs::OnClickBack);
}

void MenuRateUs::onDestroy() {
    // Cleared only if it still points here, so a newer popup that has registered itself is not
    // lost.
    if (instance.get() == this) instance.reset();
}

void MenuRateUs::start() { SetTxtLAll(); }
void MenuRateUs::onEnable() { SetTxtLAll(); }

void MenuRateUs::SetTxtLAll() {
    S::SetText(txtRateUs.get(), S::Rate_us);
    S::SetText(txtHavingFun.get(), S::Having_Fun);
    S::SetText(txtLetUsKnow.get(), S::Let_us_know_how);
    // The Hindi font draws "-" as Hindi punctuation.
    const bool hindi = GloalConstants::LANGUAGE_TYPE == 2;
    S::SetText(txt1To4Star.get(), std::string(hindi ? "1&4 " : "1-4 ") + S::Star);
    S::SetText(txt5Star.get(), "5 " + S::Star);
}

void MenuRateUs::Store(int counter) {
    COUNTER_SHOW_RATEUS = counter;
    engine::Prefs::setInt(PREF, counter);
    engine::Prefs::save();
}

// A saved counter replaces the one in memory. From 0, the first three calls see 0, 1 and 2 and
// return false, the fourth sees 3 and returns true, and the next true comes at 6. A negative
// counter returns before Store, so it is never counted back up towards zero.
bool MenuRateUs::CheckRateUpPopShow() {
    if (engine::Prefs::hasKey(PREF)) COUNTER_SHOW_RATEUS = engine::Prefs::getInt(PREF, 0);
    if (COUNTER_SHOW_RATEUS < 0) return false;
    const bool show = COUNTER_SHOW_RATEUS != 0 && COUNTER_SHOW_RATEUS % 3 == 0;
    Store(COUNTER_SHOW_RATEUS + 1);
    return show;
}

void MenuRateUs::OnClickRateUs1_4() {
    Store(NEVER_AGAIN);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The popup stays open under the form; the thanks panel's OK closes both.
    if (menufeedback) menufeedback->gameObject()->setActive(true);
}

void MenuRateUs::OnClickRateUs() {
    Store(NEVER_AGAIN);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Only the configured store page, never an address from anywhere else.
    GloalConstants::OpenAddress(GloalConstants::appUrl());
    Close();
}

void MenuRateUs::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Back closes one layer at a time: an open form handles it first, and the popup stays.
    if (menufeedback && menufeedback->gameObject()->activeSelf()) {
        menufeedback->OnClickBack();
        return;
    }
    Close();
}

void MenuRateUs::Close() {
    gameObject()->setActive(false);
    // Nothing may have been assigned yet, and calling an empty std::function would throw.
    if (EnableDisableShildsForRateUs) EnableDisableShildsForRateUs(true);
}
