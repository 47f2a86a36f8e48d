/*
 * Runs the campaign map: it keeps the stars and the unlock level, starts levels and leads back to
 * the battle page. A tap stores the level in levelCurrentSelected, and from then on that value
 * drives everything: which waves are set up, what a replay starts and which entry receives the
 * stars. Starting a level sets the static mode flags and then loads the Loading scene. Leaving may
 * first wait for an interstitial, in a coroutine that blocks further back presses until it is
 * done.
 */
#include "battle/MenuChallenges.h"

#include <algorithm>

#include "battle/EnemySpwaner.h"
#include "battle/LevelButton.h"
#include "cards/MenuOfflineBattleDeck.h"
#include "battle/OfflineLevels.h"
#include "battle/OfflineWaveCreator.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "menus/MenuBattle.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollRect.h"
#include "shop/AdMobSdkManager.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(MenuChallenges);

void MenuChallenges::fields(engine::Fields& f) {
    f("menuOfflineBattleDake", menuOfflineBattleDake);
    f("scrollRect", scrollRect);
    f("objHandFTUE", objHandFTUE);
    f("listLevelButton", listLevelButton);
}

void MenuChallenges::awake() {
    instance = this;
    expose("ResetScroll", &MenuChallenges::ResetScroll);
    expose("SetActiveHandLevelButton", &MenuChallenges::SetActiveHandLevelButton);
    expose("OnClickBackButton", &MenuChallenges::OnClickBackButton);
    expose("LoadSelectedLevel", &MenuChallenges::LoadSelectedLevel);
}

void MenuChallenges::onDestroy() {
    // Clears the reference only if it is still this map, so a newer one stays registered.
    if (instance.get() == this) instance.reset();
}

void MenuChallenges::Entered(GameState) { ResetScroll(); }

// ---- progress ----------------------------------------------------------------------------------

int MenuChallenges::StarsOf(int level) {
    auto* data = GloalConstants::instance;
    // No game data, a negative index and a level past the end of the list all read as 0, the same
    // as a level not finished.
    if (!data || level < 0 || level >= static_cast<int>(data->OfflineCollectedStar.size())) return 0;
    return data->OfflineCollectedStar[level];
}

// The list may be shorter than the level's index (a server-raised unlock, or a gap): the missing
// entries are filled with 0 ("not finished") so the stars land on their own level.
bool MenuChallenges::recordStars() {
    // The result says whether this was an offline battle, not whether stars were stored: it is
    // true even when there is no data or the index is out of range. UPDATAE_MAX_UNLOCK_LEVEL
    // relies on false to leave the unlock alone.
    if (!LoadingScene::IS_OFFLINE_MODE) return false;
    const int k = levelCurrentSelected;
    const int s = std::clamp(EnemyMovement::HERO_STAR_COUNT, 0, 3);
    if (auto* data = GloalConstants::instance; data && k >= 0 && k < OfflineLevels::TOTAL_LEVEL) {
        auto& stars = data->OfflineCollectedStar;
        // With 2 entries and k = 4 the list grows to 5, and entries 2 and 3 become 0.
        if (static_cast<int>(stars.size()) <= k) stars.resize(k + 1, 0);
        // The best result stays: replaying a 3-star level for 1 star leaves 3.
        stars[k] = std::max(stars[k], s);
    }
    return true;
}

void MenuChallenges::UPDATAE_LEVEL_STAR_ONLY() { recordStars(); }

void MenuChallenges::UPDATAE_MAX_UNLOCK_LEVEL() {
    if (!recordStars()) return;
    // Only the newest level opens another one. With 5 unlocked, index 4 raises it to 6, while a
    // replay of index 2 changes nothing.
    if (levelCurrentSelected + 1 == OfflineLevels::MAX_UNLOCK_LEVEL) ++OfflineLevels::MAX_UNLOCK_LEVEL;
}

// ---- picking and starting a level -------------------------------------------------------------

void MenuChallenges::setHand(bool on) {
    const int newest = OfflineLevels::MAX_UNLOCK_LEVEL - 1;
    if (newest < 0 || OfflineLevels::MAX_UNLOCK_LEVEL >= static_cast<int>(listLevelButton.size())) return;
    if (auto* b = listLevelButton[newest].get()) b->SetActiveHand(on);
}

void MenuChallenges::OnClickLevelBtn(int levelID) {
    LoadingScene::IsGameOver = false;
    // Stored before any branch below, because LoadLevel ignores its argument and starts the level
    // held here.
    levelCurrentSelected = levelID;
    // This path goes straight into the battle, without the deck preview, the hand or the reward
    // lookup.
    if (GloalConstants::IS_FTUE_ON) {
        LoadLevel(levelID);
        return;
    }
    // While only the first level is open, the first pick ends the pointing hand and notes that in
    // the preferences.
    if (OfflineLevels::MAX_UNLOCK_LEVEL == 1) {
        engine::Prefs::setInt("objHandFTUE", 1);
        if (auto* h = objHandFTUE.get()) h->setActive(false);
    }
    setHand(false);
    // Emptied first so a card from an earlier pick cannot linger. The reward lookup that follows
    // is made for its side effect of naming the card, and only for the newest level, so a replay
    // leaves this at Nun.
    OfflineLevels::NEW_UNLOCK_CARD = EnemyType::Nun;
    if (levelCurrentSelected + 1 == OfflineLevels::MAX_UNLOCK_LEVEL)
        OfflineLevels::GetOfflineChallegesLevelReword(levelCurrentSelected);
    // With a preview present the level does not start here; the player still has to confirm or
    // cancel.
    if (auto* preview = menuOfflineBattleDake.get()) {
        preview->SelectCurrentLevelCards(levelCurrentSelected);
    } else {
        engine::log::warning("level map: no deck preview; starting the level");
        LoadLevel(levelID);
    }
}

void MenuChallenges::startLevel() {
    // A campaign level is never a bot match, whatever the last match was.
    GloalConstants::isOpponentBoatMode = false;
    // These flags are static and keep the last match's values, so each one is set again on every
    // start. The crown banner, for one, takes a battle for a campaign one only with offline mode
    // on and the bot flag off.
    LoadingScene::IS_TEST_MODE_ON = false;
    LoadingScene::IS_OFFLINE_MODE = true;
    OfflineWaveCreator::SetCurrentLevel(levelCurrentSelected);
    PhotonSuperclass::isOffline = true;
    EnemySpwaner::Reset();
    GloalConstants::isOpponentConnected = false;
    // Requested last, once the mode, the level and the spawner are ready for the scenes that
    // follow.
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
    engine::log::info("============== scene 3 : Loading");
}

void MenuChallenges::LoadLevel(int) {
    LoadingScene::IsGameOver = false;
    SwitchHomeState(GameState::StateGamePlay);
    startLevel();
}

void MenuChallenges::OnClickReplayOffline() {
    SoundManager::Play(SOUND::ATTACK_BUTTON);
    // No level is passed: the replay depends on levelCurrentSelected still holding the level just
    // played.
    startLevel();
}

// ---- scroll, hand, back -----------------------------------------------------------------------

void MenuChallenges::ResetScroll() {
    MenuBattle* page = MenuBattle::instance.get();
    if (page) {
        // The page remembers that the map has scrolled, so coming back keeps the player's position
        // until that flag is cleared. Without a page the scroll runs on every call.
        if (page->IsChallengeMapScrolled) return;
        page->IsChallengeMapScrolled = true;
    }
    auto* scroll = scrollRect.get();
    if (scroll) scroll->setHorizontalNormalizedPosition(0);
    scrollTarget = 0;
    if (OfflineLevels::MAX_UNLOCK_LEVEL > 5) {
        // The cast keeps the fraction, which whole-number division would drop to 0. With 11 of 55
        // levels open the target is 0.2; up to 5 levels the map stays at the left edge.
        scrollTarget = static_cast<float>(OfflineLevels::MAX_UNLOCK_LEVEL) / OfflineLevels::TOTAL_LEVEL;
        if (scroll) engine::Tweens::scrollHorizontal(scroll, scrollTarget, 1);
    }
}

void MenuChallenges::SetActiveHandLevelButton() { setHand(true); }

void MenuChallenges::OnClickBack(bool ShowAd) {
    // The first back press only closes an open preview; leaving the map takes another.
    if (auto* preview = menuOfflineBattleDake.get(); preview && preview->isShown()) {
        preview->OnClickCancle();
        return;
    }
    // A return is already waiting on its ad, and a second coroutine would switch the page twice.
    if (isShowAdCouroutineStarted) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (!ShowAd) {
        GloalConstants::CHECK_FOR_CHEST_ANIM = true;
        SwitchHomeState(GameState::StateMenuBattle);
        return;
    }
    startCoroutine(ReturnToBattlePage(true));
}

engine::Coroutine MenuChallenges::ReturnToBattlePage(bool showAd) {
    AdMobSdkManager* ads = Singleton<AdMobSdkManager>::Instance();
    bool shown = false;
    // Raised before the first wait, so a back press during the ad is turned away by OnClickBack.
    isShowAdCouroutineStarted = true;
    if (showAd && ads && ads->IsInterstialAdLoaded()) {
        // Set before the ad is asked for, because the loop below waits for as long as this is
        // true.
        ads->ISAdVisible = true;
        ads->ShowInterstitialAd("MainMenu", nullptr);
        shown = true;
    }
    // Measured in real time, which goes on even if game time is paused or slowed during the ad.
    const double giveUpAt = engine::Time::realtimeSinceStartup() + AD_WAIT_CAP_SECONDS;
    while (ads && ads->ISAdVisible) {
        // A frame that falls within HalfStep before the deadline already counts, so a tiny
        // rounding difference does not cost another frame.
        if (engine::Time::realtimeSinceStartup() >= giveUpAt - engine::Time::HalfStep) {
            engine::log::warning("level map: the interstitial never closed; going back without it");
            // Left true, it could make the next return wait through the whole cap again, even with
            // no ad shown.
            ads->ISAdVisible = false;
            break;
        }
        co_await engine::WaitForNextFrame();
    }
    if (shown) co_await engine::WaitForNextFrame();
    // Lowered on the way out whether the ad closed, timed out or was never shown; otherwise the
    // back button would stay dead.
    isShowAdCouroutineStarted = false;
    GloalConstants::CHECK_FOR_CHEST_ANIM = true;
    SwitchHomeState(GameState::StateMenuBattle);
}
