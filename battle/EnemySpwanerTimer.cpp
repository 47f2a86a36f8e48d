// The battle controller's match clock: the time left, the last minute, sudden death and the end by time.
#include "battle/EnemySpwaner.h"

#include <algorithm>
#include <cmath>


#include "battle/HudCrown.h"
#include "battle/HudCrwonOffline.h"
#include "battle/OfflineLevels.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "net/UtilSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "units/EnemyMovement.h"
#include "battle/EnemySpwanerInternal.h"

using namespace enemy_spwaner;

// ---- timer ---------------------------------------------------------------------------------------

void EnemySpwaner::fixedUpdate() {
    // Once the match is decided every step ends here, and resultShown_ makes the closing work
    // happen a single time.
    if (GloalConstants::isWinLoseOccured) {
        // The end sequence: the result screen opens 1 s after the match is decided.
        if (!resultShown_) {
            resultShown_ = true;
            closeGame();
            invoke("ShowResult", 1);
        }
        return;
    }
    if (GloalConstants::IS_PAUSE) return;
    if (ResetBgImage) setBg();
    setButtonsAvailability();
    // The two flags choose one of three phases: regular time, sudden death, or the wait after a
    // regular time that ended with unequal crowns. Each subtracts the same elapsed time from its
    // own length.
    const double now = GetCurrentTime();
    const double elapsed = now - initialTimeCaptured;
    const bool onlineOrBot = !OfflineLevels::campaign();
    double v;
    if (isFirstWaitTime) {
        v = timeWait3Sec - elapsed;
        regularTime(v);
    } else if (isSuddenDeathActive) {
        v = timeWait2Sec - elapsed;
        suddenDeath(v);
    } else {
        // regularTime captures a new start only on a tie, so this phase still measures from the
        // start of regular time.
        v = timeWaitForSuddenDeathAnim - elapsed;
        if (v <= 0) CheckWinLooseCondition();
        if (onlineOrBot) showTime(-1);
    }
    // Online, a value this far out means the clock reading is not usable yet, so the text written
    // just above is replaced.
    if (!LoadingScene::IS_OFFLINE_MODE && (v < -300 || v > 600))
        if (auto* t = remainingTimeText.get()) t->text = StringConstants::Fetching;
    refreshBars();
}

// Runs the normal phase: shows the clock, ends the phase at zero outside the campaign, and fires
// the countdown and the 60 and 30 second notices.
void EnemySpwaner::regularTime(double v) {
    const bool onlineOrBot = !OfflineLevels::campaign();
    if (onlineOrBot)
        if (auto* t = remainingTimeText.get()) t->text = timeText(v, false);
    HudCrwonOffline::SetTimer(v);
    // The end is accepted only just after zero. A reading of -50 leaves the phase running, so a
    // wild clock value does not end the match.
    if (onlineOrBot && isFirstWaitTime && v > -10 && v <= 0) {
        engine::log::info("================= timeleft : " + std::to_string(v));
        isFirstWaitTime = false;
        isSuddenDeathActive = false;
        if (EnemyMovement::HERO_STAR_COUNT == EnemyMovement::ENEMY_STAR_COUNT) {
            // Sudden death counts from now, so its full length is available.
            initialTimeCaptured = GetCurrentTime();
            isSuddenDeathActive = true;
        }
        if (auto* t = txtSuddenDeath.get()) {
            t->text = StringConstants::Sudden_Death;
            t->gameObject()->setActive(true);
            setAlpha(t, 1);
            engine::Tweens::fade(t, 0.0f, 3);
        }
        SoundManager::Play(SOUND::HIDDEN_TOWER_LIGHTING);
        // The argument is true when the crowns differ, and the coroutine then settles the match
        // after its wait. On a tie it merely hides the text.
        startCoroutine(ShowTextSuddenDeath(!isSuddenDeathActive));
    }
    if (v > -1 && v < 11 && !isCoundDownTimeHold) startCoroutine(CoundDownWaitTime(static_cast<int>(v)));
    // The countdown's 0 leaves the hold set; it is released here so that sudden death gets a
    // countdown of its own.
    if (isSuddenDeathActive) isCoundDownTimeHold = false;
    // The flag makes this happen once. The number shown is cut to a whole one, so 60.98 reads as
    // 60; the 30 second notice below works the same way, and its window is two seconds wide so
    // that a step falls inside it.
    if (v < 61 && !isWarm60Play) {
        startCoroutine(WaitTimeLeft(static_cast<int>(v)));
        startCoroutine(X2Alixer());
        // The last minute: the battle music starts again, faster.
        SoundManager::SoundIngamePitchChange(1.25f);
        SoundManager::Play(SOUND::WARM_60_SEC);
        isWarm60Play = true;
    } else if (v > 29 && v < 31 && !isTimeLeft) {
        isTimeLeft = true;
        startCoroutine(WaitTimeLeft(static_cast<int>(v)));
    }
}

// A crown lead ends the match at once. At zero the tie is broken in two steps: the first gives a
// crown to the side whose hero has more health, and the next call's check finds that lead. If
// health was equal too, that next call reports the result online with true.
void EnemySpwaner::suddenDeath(double v) {
    CheckWinLooseCondition();
    // The check may have decided the match already; going on could add a crown to a finished
    // battle.
    if (GloalConstants::isWinLoseOccured) return;
    if (v <= 0) {
        int& hero = EnemyMovement::HERO_STAR_COUNT;
        int& enemy = EnemyMovement::ENEMY_STAR_COUNT;
        if (isWinAfterSuddenDeath) {
            if (!LoadingScene::IS_OFFLINE_MODE && hero == enemy && UtilSingleton::refrence)
                UtilSingleton::refrence->WonLoseOccured(true);
        } else {
            if (HeroMovement::ENEMY_HERO_HEALTH < HeroMovement::SELF_HERO_HEALTH) {
                EnemyMovement::Set_HERO_STAR_COLLECTED(std::min(hero + 1, 3));
                engine::log::info("^^^^^^^^^^^^^^^^^^^^^^^^^hero health STAR_COLLECTED : " + std::to_string(hero));
            } else if (HeroMovement::ENEMY_HERO_HEALTH > HeroMovement::SELF_HERO_HEALTH) {
                EnemyMovement::Set_ENEMY_STAR_COLLECTED(std::min(enemy + 1, 3));
                engine::log::info("^^^^^^^^^^^^^^^^^^^^^^^^^hero health starLose : " + std::to_string(enemy));
            }
            isWinAfterSuddenDeath = true;
        }
    }
    showTime(v);
    HudCrwonOffline::SetTimer(v);
    if (v > -1 && v < 11 && !isCoundDownTimeHold) startCoroutine(CoundDownWaitTime(static_cast<int>(v)));
}

// Equal crowns decide nothing. Offline the result is set here for either side; online only the
// client that is ahead sends it, so the two clients do not both announce.
void EnemySpwaner::CheckWinLooseCondition() {
    const int hero = EnemyMovement::HERO_STAR_COUNT, enemy = EnemyMovement::ENEMY_STAR_COUNT;
    if (hero == enemy) return;
    auto* hub = UtilSingleton::refrence;
    if (LoadingScene::IS_OFFLINE_MODE) {
        if (hub) hub->WonLoseOccured(enemy > hero);
        else GloalConstants::isWinLoseOccured = true;
        return;
    }
    if (hero > enemy && hub) hub->callRPC("WonLoseOccured", engine::room::RpcTarget::All, {engine::Value(!IsMasterClientUpdated())});
}

// Minutes and seconds are cut, not rounded: 125.7 gives 2 and 5, shown as "2 : 05". Negative times
// show zeros, but the padding is chosen from the seconds before the second reset: -12 gives "0 :
// 00" with clampNegative and "0 : 0" without it.
std::string EnemySpwaner::timeText(double v, bool clampNegative) {
    int m = static_cast<int>(v / 60);
    int s = static_cast<int>(std::fmod(v, 60.0));
    if (clampNegative && v < 0) m = s = 0;
    const bool pad = s >= -9 && s <= 9;
    if (v < 0) m = s = 0;
    std::string sep = hindi() ? (pad ? " % 0" : " % ") : (pad ? " : 0" : " : ");
    return std::to_string(m) + sep + std::to_string(s);
}

void EnemySpwaner::showTime(double timeLeft) {
    if (OfflineLevels::campaign()) return;
    if (auto* t = remainingTimeText.get()) t->text = timeText(timeLeft, true);
}

engine::Coroutine EnemySpwaner::CoundDownWaitTime(int n) {
    showCenter(std::to_string(n));
    // Set before the wait, so the steps of the coming second do not start the same number again.
    isCoundDownTimeHold = true;
    if (auto* t = txtCoundDownTime.get()) engine::Tweens::scaleBy(t->gameObject(), {1, 1, 1}, 0.9f);
    // Relies on the CALL_ sounds being consecutive in the enum: 3 plays CALL_1 + 2.
    if (n >= 1 && n <= 10) SoundManager::Play(static_cast<SOUND>(static_cast<int>(SOUND::CALL_1) + n - 1));
    co_await engine::WaitForSeconds(1);
    show(txtCoundDownTime, false);
    // After 0 the hold stays, because a time between -1 and 0 is also cut to 0 and would start the
    // count again.
    if (n != 0) isCoundDownTimeHold = false;
}

engine::Coroutine EnemySpwaner::WaitTimeLeft(int n) {
    showCenter(std::to_string(n) + " " + StringConstants::Second_Left);
    if (auto* t = txtCoundDownTime.get()) engine::Tweens::scaleBy(t->gameObject(), {1, 1, 1}, 1);
    co_await engine::WaitForSeconds(1);
    // Undoes the scaling, since the countdown and the elixir notice use the same text object.
    if (auto* t = txtCoundDownTime.get()) t->transform().setLocalScale({1, 1, 1});
    show(txtCoundDownTime, false);
}

engine::Coroutine EnemySpwaner::X2Alixer() {
    // WaitTimeLeft starts in the same step and holds the shared text for 1 s; this longer wait
    // lets it finish first.
    co_await engine::WaitForSeconds(1.5f);
    show(imgElixir, true);
    showCenter(hindi() ? "2 " + StringConstants::Times + " " + StringConstants::Elixir : "2X " + StringConstants::Elixir);
    if (auto* t = txtCoundDownTime.get()) {
        engine::Tweens::punchRotation(t->gameObject(), {5, 5, 2}, 0.6f, 10, 1);
        engine::Tweens::punchScale(t->gameObject(), {0.25f, 0.2f, 0}, 0.6f, 5, 5);
    }
    co_await engine::WaitForSeconds(1);
    if (auto* t = txtCoundDownTime.get()) t->transform().setLocalScale({1, 1, 1});
    show(txtCoundDownTime, false);
    show(imgElixir, false);
}

engine::Coroutine EnemySpwaner::ShowTextSuddenDeath(bool checkcondition) {
    // Matches the 3 s fade that regularTime starts on this text.
    co_await engine::WaitForSeconds(3);
    show(txtSuddenDeath, false);
    if (!checkcondition) co_return;
    // Online, with the opponent still connected, the client for which isMineUpdated() holds leaves
    // the report to the other one.
    if (!LoadingScene::IS_OFFLINE_MODE && isMineUpdated() && GloalConstants::isOpponentConnected) co_return;
    if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    if (auto* hub = UtilSingleton::refrence) {
        bool flag = !IsMasterClientUpdated();
        hub->WonLoseOccured(flag);
        if (!LoadingScene::IS_OFFLINE_MODE) hub->callRPC("WonLoseOccured", engine::room::RpcTarget::All, {engine::Value(flag)});
    }
}
