/*
 * Fills the profile screen from the player's saved figures and passes edits and taps on to the
 * name, photo and account code. Entering runs Reset, which remembers the state to return to and
 * redraws everything; enabling the object or changing the language redraws only the texts, the
 * account labels and the name field. A typed name is cut to the limit, checked against the two
 * name rules and then stored, after which the top bar is told. Photo and Google label changes can
 * be requested from outside through statics, so callers need not hold this screen.
 */
#include "menus/MenuEditProfile.h"

#include "battle/OfflineLevels.h"
#include "cards/MenuDailyRewards.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/GameStateCanvas.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuAvatar.h"
#include "menus/MenuCommon.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "shop/FirebaseGoogleSignIn.h"

KR_COMPONENT(MenuEditProfile);

using G = GloalConstants;
using S = StringConstants;

void MenuEditProfile::fields(engine::Fields& f) {
    f("txtCrounCount", txtCrounCount);
    f("txtCupsCount", txtCupsCount);
    f("txtWinsCount", txtWinsCount);
    f("txtCardFoundCound", txtCardFoundCound);
    f("txtHighestWinStreakCount", txtHighestWinStreakCount);
    f("txtHighestTropiesCount", txtHighestTropiesCount);
    f("txtTotalGamesCount", txtTotalGamesCount);
    f("txtLevelsCopletedCount", txtLevelsCopletedCount);
    f("inputName", inputName);
    f("txtFbLogin", txtFbLogin);
    f("txtGoogleLogin", txtGoogleLogin);
    f("myPhoto", myPhoto);
    f("imgMedal", imgMedal);
    f("imgBrowns", imgBrowns);
    f("imgSilver", imgSilver);
    f("imgGold", imgGold);
    f("txt12day", txt12day);
    f("objLogInStreak", objLogInStreak);
    f("txtPlayerProfile", txtPlayerProfile);
    f("txtMax9Characters", txtMax9Characters);
    f("txtEnterNameHere", txtEnterNameHere);
    f("txtStatus", txtStatus);
    f("txtOnlineWin", txtOnlineWin);
    f("txtCardFound", txtCardFound);
    f("txtHighestWinStreak", txtHighestWinStreak);
    f("txtHighestTrophies", txtHighestTrophies);
    f("txtTotalGames", txtTotalGames);
    f("txtLevelsCompleted", txtLevelsCompleted);
    f("avatarObject", avatarObject);
}

void MenuEditProfile::awake() {
    instance = this;
    expose("OnClickPhoto", &MenuEditProfile::OnClickPhoto);
    expose("OnClickGoogleLogin", &MenuEditProfile::OnClickGoogleLogin);
    expose("OnClickFaceBookLogin", &MenuEditProfile::OnClickFaceBookLogin);
    expose("OnClickCancel", &MenuEditProfile::OnClickCancel);
    expose("OnClickBack", &MenuEditProfile::OnClickBack);
    if (inputName) inputName->onEndEdit.add([this](const std::string& s) { OnEndEditName(s); }, this);
}

void MenuEditProfile::onDestroy() {
    // Cleared only while it still points here, so destroying an old screen does not drop a newer
    // one that has registered since.
    if (instance.get() == this) instance.reset();
}

void MenuEditProfile::onEnable() {
    // The texts are redrawn on each enable because a language change made while the screen was
    // disabled, and so unsubscribed, would have been missed.
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuEditProfile::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuEditProfile::update() {
    // A one-shot redraw request: false asks for it and the next frame answers by setting it back
    // to true. It starts false, so the first frame draws the label too.
    if (ResetGoogle) return;
    S::SetText(txtGoogleLogin.get(), FirebaseGoogleSignIn::IsSignIn() ? S::Logout : S::Login);
    ResetGoogle = true;
}

// ---- the rules --------------------------------------------------------------------------------

namespace {
// Code points: every byte but a UTF-8 continuation byte starts one.
size_t codePointsOtherThanSpace(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx, which the mask picks out. "é a" is the four bytes
    // C3 A9 20 61: A9 and the space are skipped, giving 2.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80 && c != ' ') ++n;
    return n;
}
}  // namespace

// At least three characters must remain once spaces are left out: "a b" counts 2 and fails, "a bc"
// counts 3 and passes.
bool MenuEditProfile::HasNormalCharcterLength(const std::string& text) { return codePointsOtherThanSpace(text) > 2; }

bool MenuEditProfile::HasConsecutiveSpaces(const std::string& text) { return text.find("  ") != std::string::npos; }

// Each test relies on the one before it, so the order matters: up to 1 day gives none, 2 to 6
// bronze, 7 to 14 silver and 15 or more gold.
MenuEditProfile::Medal MenuEditProfile::MedalFor(int dayStreak) {
    if (dayStreak <= 1) return Medal::None;
    if (dayStreak <= 6) return Medal::Bronze;
    if (dayStreak <= 14) return Medal::Silver;
    return Medal::Gold;
}

std::string MenuEditProfile::LevelsCompletedText(int maxUnlockLevel) {
    // The highest unlocked level is still to be played, so it is not counted: 8 unlocked shows 7
    // completed, and a new player with 1 shows 0.
    return std::to_string(maxUnlockLevel - 1) + "/" + std::to_string(OfflineLevels::TOTAL_LEVEL);
}

// The streak the launch's daily-reward check counted.
int MenuEditProfile::CurrentDayStreak() { return MenuDailyRewards::CURRENT_DAY_STREAK; }

// ---- the screen -------------------------------------------------------------------------------

void MenuEditProfile::Reset(GameState previous) {
    // Opened over itself it keeps the state it came from.
    if (previous != GameState::StateMenuEditProfile) previousGameState = previous;
    auto num = [](const engine::Ref<engine::Text>& t, int v) {
        if (t) t->text = std::to_string(v);
    };
    num(txtCrounCount, G::GetMyXpLevel());
    num(txtCupsCount, G::getMyCups());
    num(txtWinsCount, G::GetMy_WINS());
    if (txtCardFoundCound) txtCardFoundCound->text = std::to_string(G::FOUND_CARDS) + "/" + std::to_string(G::TOTAL_CARDS);
    num(txtHighestWinStreakCount, G::GetMY_HIGHEST_WIN_STREAK());
    num(txtHighestTropiesCount, G::getMY_HIGHEST_TROPHY_OR_CUP());
    num(txtTotalGamesCount, G::GetMY_TOTAL_GAMES());
    if (txtLevelsCopletedCount) txtLevelsCopletedCount->text = LevelsCompletedText(OfflineLevels::MAX_UNLOCK_LEVEL);
    SetImgMyPhoto();
    SetAccountLabels();
    SetMedaleDaySteak();
    SetTxtLAll();
}

void MenuEditProfile::SetAccountLabels() {
    S::SetText(txtFbLogin.get(), FacebookLoginScript::IsFbLogin() ? S::Logout : S::Login);
    S::SetText(txtGoogleLogin.get(), FirebaseGoogleSignIn::IsSignIn() ? S::Logout : S::Login);
}

void MenuEditProfile::SetTxtLAll() {
    S::SetText(txtPlayerProfile.get(), S::Player_Profile);
    S::SetText(txtMax9Characters.get(), S::Max + " " + std::to_string(G::NameMaxLimit) + " " + S::Characters);
    S::SetText(txtEnterNameHere.get(), S::Enter_name_here);
    S::SetText(txtStatus.get(), S::Stats);
    S::SetText(txtOnlineWin.get(), S::Online_Wins);
    S::SetText(txtCardFound.get(), S::Card_Found);
    S::SetText(txtHighestWinStreak.get(), S::Highest_Win_Streak);
    S::SetText(txtHighestTrophies.get(), S::Highest_Trophies);
    S::SetText(txtTotalGames.get(), S::Total_Games);
    S::SetText(txtLevelsCompleted.get(), S::Levels_Completed);
    S::SetFont(txt12day.get());
    SetAccountLabels();
    if (inputName) {
        inputName->characterLimit = G::NameMaxLimit;
        // This puts the stored name back on each refresh, so text that was typed but not accepted
        // disappears when the screen is enabled again or the language changes.
        inputName->setText(G::getMyName());
    }
}

void MenuEditProfile::SetMedaleDaySteak() {
    const int streak = CurrentDayStreak();
    const Medal m = MedalFor(streak);
    if (objLogInStreak) objLogInStreak->setActive(m != Medal::None);
    // Without a medal the streak object is already hidden, so its text and sprite may keep their
    // old values.
    if (m == Medal::None) return;
    S::SetText(txt12day.get(), std::to_string(streak) + " " + S::Day_Logging_Streak);
    if (imgMedal) imgMedal->setSprite(m == Medal::Bronze ? imgBrowns : m == Medal::Silver ? imgSilver : imgGold);
}

void MenuEditProfile::SetImgMyPhoto() {
    if (myPhoto && G::instance) myPhoto->setSprite(G::instance->GetMyPhoto());
}

void MenuEditProfile::OnEndEditName(const std::string& typed) {
    // Counted and cut by characters, never inside one, so the saved game always takes it.
    const std::string name = G::getMaxLimitCharcterLength(typed);
    // The rules judge the shortened name, the one that would be stored, so a double space beyond
    // the limit does no harm. A refused name leaves the stored one as it was, and the field keeps
    // the typed text until the next refresh.
    if (!HasNormalCharcterLength(name) || HasConsecutiveSpaces(name)) return;
    G::SetMyName(name);
    // Called after SetMyName, so the top bar is notified once the new name is in place.
    if (MenuCommon* top = MenuCommon::instance.get()) top->NameEdited();
    engine::log::info("============= OnEndEditName    " + name);
}

void MenuEditProfile::OnClickPhoto() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (MenuAvatar* a = avatarObject.get()) {
        a->gameObject()->setActive(true);
        a->Reset();
    }
}

void MenuEditProfile::OnClickGoogleLogin() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    CustomAnalytics* a = CustomAnalytics::Instance();
    // The label is not touched here; it follows when update sees ResetGoogle false or the account
    // labels are next redrawn. An attempt is reported before SignIn begins, so it is counted
    // whatever the outcome.
    if (FirebaseGoogleSignIn::IsSignIn()) {
        FirebaseGoogleSignIn::SignOut();
        if (a) a->GoogleLogOut("ProfileScreen");
    } else {
        if (a) a->GoogleLoginAttempt("ProfileScreen");
        FirebaseGoogleSignIn::SignIn();
    }
}

void MenuEditProfile::OnClickFaceBookLogin() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Unlike the Google label, the Facebook one is not covered by update; it changes when
    // SetAccountLabels runs.
    if (FacebookLoginScript::IsFbLogin()) FacebookLoginScript::CallFBLogout();
    else FacebookLoginScript::FBLogin(true);
}

void MenuEditProfile::OnClickBack() {
    // While the avatar picker is open, back goes to the picker alone and the profile stays; the
    // next back closes the profile.
    if (MenuAvatar* a = avatarObject.get(); a && a->gameObject()->activeSelf()) {
        a->OnClickCancel();
        return;
    }
    OnClickCancel();
}

void MenuEditProfile::OnClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    // Hidden first in every case, so a return to an overlay never leaves this screen on top.
    gameObject()->setActive(false);
    // previousGameState was set by Reset; if the screen was never entered that way, its default
    // leads to the Battle page.
    if (canvas) canvas->SetGameState(previousGameState);
}

void MenuEditProfile::ResetPhoto() {
    // Each of the three places is skipped when it does not exist, so this can be called with the
    // profile or the picker absent.
    if (MenuCommon* top = MenuCommon::instance.get()) top->SetImgMyPhoto();
    if (MenuEditProfile* me = instance.get()) me->SetImgMyPhoto();
    if (MenuAvatar* a = MenuAvatar::instance.get()) a->SetImgMyPhoto();
}
