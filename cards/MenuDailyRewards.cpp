/*
 * Decides when the next daily gift is due and shows and pays it. The static part keeps the
 * window's start, the day and the streak in the preferences; IsDailyRewardCompleted moves them on
 * and leaves the result in CURRENT_DAY and CURRENT_DAY_STREAK. The screen draws from these shared
 * values and pays from them, so the due test has to run before the screen is enabled. Both Collect
 * and a watched video end in collect, where the collected flag allows one payment per showing.
 */
#include "cards/MenuDailyRewards.h"

#include <cmath>

#include "battle/OfflineLevels.h"
#include "cards/CardDaily.h"
#include "cards/DailyRewardWindow.h"
#include "core/DateTimeText.h"
#include "core/GloalConstants.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/HomeShortcuts.h"
#include "menus/SSTools.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/AdMobSdkManager.h"

KR_COMPONENT(MenuDailyRewards);

using G = GloalConstants;
using P = engine::Prefs;

namespace {
// A window start this far ahead of the server's clock was written by a clock that ran fast.
constexpr auto AHEAD_TOLERANCE = std::chrono::minutes(5);
}  // namespace

// The streak in use starts at 0, so no bonus is shown or paid before the due test has loaded the
// saved one.
void MenuDailyRewards::ResetStatics() {
    IS_COME_FROM_DAILY_REWORD_AND_OFFLINE_WIN = false;
    CURRENT_DAY = SAVED_DAY_STREAK = 1;
    CURRENT_DAY_STREAK = 0;
    askedCount = 0;
}

void StartDailyRewardWindow() { MenuDailyRewards::GetDailyRewordTimeRMSData(); }

void MenuDailyRewards::GetDailyRewordTimeRMSData() {
    // An unreadable start is replaced by the due test itself, which logs it.
    if (P::hasKey(PREF_START)) return;
    // The saved game is read before the server has answered: a window started on a device clock
    // that is behind would be due at once. The launch's due test starts it on the server's clock.
    if (!G::IsServerTimeAvailable()) {
        G::Log("daily reward: the first window waits for the server's clock");
        return;
    }
    StartWindowNow();
}

// Both keys get the same text, so the day and the streak windows start together. The time is
// stored as text and has to be readable again by DateTimeText::Parse.
void MenuDailyRewards::StartWindowNow() {
    const std::string now = DateTimeText::Format(G::GetSeverTime());
    P::setString(PREF_START, now);
    P::setString(PREF_START_STREAK, now);
    P::save();
}

// This is more than a question: when it returns true it has already saved the next day and started
// a new window, so a second call right after gives false. Ask once and keep the answer.
bool MenuDailyRewards::IsDailyRewardCompleted() {
    ++askedCount;
    std::optional<G::Instant> start;
    if (P::hasKey(PREF_START)) {
        start = DateTimeText::Parse(P::getString(PREF_START));
        if (!start) G::Log("daily reward window start unreadable; a new window starts now");
    }
    CURRENT_DAY = std::max(1, P::getInt(PREF_CURRENT_DAY, 1));
    SAVED_DAY_STREAK = std::max(1, P::getInt(PREF_SAVED_DAY_STREAK, 1));
    // Set here for the paths that return false below; the path that moves the day on sets it
    // again.
    CURRENT_DAY_STREAK = SAVED_DAY_STREAK;
    if (!start) {
        StartWindowNow();
        return false;
    }
    // Only the server's clock moves the day on: without it an ended window stays shut, and a start
    // written by a device clock that ran ahead is taken back to now rather than locking the reward.
    if (G::IsServerTimeAvailable() && *start > G::GetSeverTime() + AHEAD_TOLERANCE) {
        G::Log("daily reward window starts after the server's now; a new window starts now");
        StartWindowNow();
        return false;
    }
    const int64_t remaining = G::GetTimeRemaning(*start, WINDOW_SECONDS);
    G::Log("Daily Reward=============================== remaingTimeDailyReward : " + std::to_string(remaining));
    // The window's last second still belongs to it: 0 left is not due, -1 is.
    if (remaining >= 0) return false;
    // Counts the whole windows missed since the end of the last one. Late by half a window gives 0
    // and the streak goes on; late by 1.2 windows gives 1, and both day and streak fall back to 1.
    const float gap = std::trunc(std::fabs(static_cast<float>(remaining)) / static_cast<float>(WINDOW_SECONDS));
    if (gap < 1) {
        // With no key saved yet, the first finished window gives day 1 and the next one day 2. A
        // negative saved value is lifted to 0 first, so it also leads to 1.
        CURRENT_DAY = P::hasKey(PREF_CURRENT_DAY) ? std::max(0, P::getInt(PREF_CURRENT_DAY)) + 1 : 1;
        SAVED_DAY_STREAK = P::hasKey(PREF_SAVED_DAY_STREAK) ? std::max(0, P::getInt(PREF_SAVED_DAY_STREAK)) + 1 : 1;
    } else {
        CURRENT_DAY = SAVED_DAY_STREAK = 1;
    }
    P::setInt(PREF_CURRENT_DAY, CURRENT_DAY);
    P::setInt(PREF_SAVED_DAY_STREAK, SAVED_DAY_STREAK);
    CURRENT_DAY_STREAK = SAVED_DAY_STREAK;
    G::Log("========= curret day " + std::to_string(CURRENT_DAY));
    StartWindowNow();
    G::Log("Daily Reward =============================== CURRENT_DAY_STREAK : " + std::to_string(CURRENT_DAY_STREAK));
    return true;
}

// Weeks count from 0 and day 7 closes its week: 7 / 7 is 1, lowered to 0, while day 8 gives 1 and
// day 14 is lowered from 2 to 1. Day 0 would give -1 and is held at 0.
int MenuDailyRewards::WeekOf(int day) {
    int w = day / 7;
    if (day % 7 == 0) --w;
    return std::max(0, w);
}

// Streaks 2 to 10 map to rows 0 to 8, as a streak of 1 has no bonus. After that the rows repeat in
// tens: 11 gives 0, 20 gives 9 and 21 gives 0 again. A streak of 1 gives -1, so callers check the
// range.
int MenuDailyRewards::StreakRow(int streak) { return streak <= 10 ? streak - 2 : (streak - 1) % 10; }

std::string MenuDailyRewards::MedalSprite(int streak) {
    // The limits are inclusive: 6 is still brown, 7 and 14 are silver, and 15 is gold.
    return streak <= 6 ? "imgBrowns" : streak <= 14 ? "imgSilver" : "imgGold";
}

void MenuDailyRewards::fields(engine::Fields& f) {
    f("cardDailies", cardDailies);
    f("objStreak", objStreak);
    f("btnVideo", btnVideo);
    f("btnCollect", btnCollect);
    f("txtTitle", txtTitle);
    f("txtStreak", txtStreak);
    f("txtStreakCount", txtStreakCount);
    f("txtCollect", txtCollect);
    f("txtClaim", txtClaim);
    f("imgStreakIcon", imgStreakIcon);
    f("imgMedal", imgMedal);
}

void MenuDailyRewards::awake() {
    expose("OnClickCollect", &MenuDailyRewards::OnClickCollect);
    expose("OnClickClaim", &MenuDailyRewards::OnClickClaim);
}

void MenuDailyRewards::onEnable() { Reset(); }

void MenuDailyRewards::SetTxtLAll() {
    using S = StringConstants;
    for (auto* t : {txtTitle.get(), txtStreak.get(), txtStreakCount.get(), txtCollect.get(), txtClaim.get()}) S::SetFont(t);
    S::SetText(txtTitle.get(), S::Daily_Gift);
    S::SetText(txtCollect.get(), S::Collect);
    S::SetText(txtClaim.get(), S::Claim);
}

void MenuDailyRewards::Reset() {
    // Each enabling opens a new chance to collect; without this the flag from the last showing
    // would block every payment.
    collected = false;
    SetTxtLAll();
    const int week = WeekOf(CURRENT_DAY);
    const auto rows = OfflineLevels::GetDailyReword(week);
    for (size_t k = 0; k < cardDailies.size(); ++k) {
        CardDaily* tile = cardDailies[k].get();
        if (!tile || k >= rows.size()) continue;
        // Gives the tiles the days of the current week. On day 9 the week is 1, so the tiles start
        // at day 8 and the second one is today's.
        tile->Reset(week * 7 + static_cast<int>(k) + 1, OfflineLevels::GetIntToDailyRewordType(rows[k][0]), rows[k][1],
                    CURRENT_DAY);
    }
    CardDaily* t = today();
    // The video offer depends on today's tile holding a currency; with no tile for today the
    // button is hidden as well.
    const bool video = t && t->IsCurrency();
    if (btnVideo) btnVideo->setActive(video);
    // Collect stands alone in the middle when there is no video to offer.
    if (auto* r = btnCollect ? btnCollect->getComponent<engine::RectTransform>() : nullptr) r->anchoredPosition.x = video ? -190.0f : 0.0f;
    const int s = CURRENT_DAY_STREAK;
    if (objStreak) objStreak->setActive(s > 1);
    if (s > 1) {
        const auto bonus = OfflineLevels::GetDailyRewordLoginStreak(s);
        const int row = StreakRow(s);
        if (row >= 0 && row < static_cast<int>(bonus.size())) {
            StringConstants::SetText(txtStreakCount.get(), std::string("+").append(std::to_string(bonus[row][1])));
            if (imgStreakIcon) imgStreakIcon->setSprite(bonus[row][0] == 1 ? "icon_gem" : "icon_coin");
        }
        StringConstants::SetText(txtStreak.get(), std::to_string(s) + " " + StringConstants::Day_Logging_Streak);
        if (imgMedal) imgMedal->setSprite(MedalSprite(s));
    }
}

CardDaily* MenuDailyRewards::today() const {
    for (const auto& c : cardDailies)
        if (c && c->day == CURRENT_DAY) return c.get();
    return nullptr;
}

// Picks the row just as Reset does, so the amount paid is the amount shown. The multiplier is not
// passed in, so a watched video leaves the streak bonus as it is.
void MenuDailyRewards::payStreakBonus() {
    const int s = CURRENT_DAY_STREAK;
    if (s <= 1) return;
    const auto bonus = OfflineLevels::GetDailyRewordLoginStreak(s);
    const int row = StreakRow(s);
    if (row < 0 || row >= static_cast<int>(bonus.size())) return;
    if (bonus[row][0] == 1) G::SetMyGems(bonus[row][1]);
    else G::SetMyCoins(bonus[row][1]);
    G::SavingData();
}

void MenuDailyRewards::collect(int multiplier) {
    if (collected) return;
    // Set before anything is paid, so a second call that arrives during the payment is turned
    // away.
    collected = true;
    CardDaily* t = today();
    if (!t) {
        G::Log("daily reward: no tile for day " + std::to_string(CURRENT_DAY) + "; nothing paid");
    } else {
        // The streak bonus first: a chest tile hands the screen over to the opening.
        payStreakBonus();
        t->CollectReword(multiplier);
    }
    gameObject()->setActive(false);
    // The reward may already have led to another page, so the battle page opens only if the daily
    // page is still the current one.
    if (HomeShortcuts::CurrentState() == GameState::StateMenuDailyReword) SwitchHomeState(GameState::StateMenuBattle);
}

void MenuDailyRewards::OnClickCollect() {
    if (collected) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    collect(1);
}

// Does not set collected: until the video pays, Collect still works, and whichever comes first is
// the one that counts.
void MenuDailyRewards::OnClickClaim() {
    if (collected) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    AdMobSdkManager* ads = Singleton<AdMobSdkManager>::Instance();
    CardDaily* t = today();
    if (!ads || !t || !ads->IsRewardedAdAvailable()) {
        SSTools::ShowMessage(NO_VIDEO, SSTools::Position::bottom, SSTools::Time::twoSecond);
        return;
    }
    // The reward and this listener are registered before the ad starts, so they are in place when
    // it closes.
    ads->setReward(t->type == DailyRewordType::GEMS ? RewardType::GEMS : RewardType::COINS, t->count, this);
    ads->ShowRewardedAd(VIDEO_PLACEMENT);
}

void MenuDailyRewards::onAdClosed(RewardType, int) {
    // A reward that arrives after Collect, or once the screen is gone, pays nothing.
    if (collected || !gameObject()->activeInHierarchy()) return;
    // The arguments of the callback are not used: today's tile decides what is paid, with a
    // multiplier of 2.
    collect(2);
}
