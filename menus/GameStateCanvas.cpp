/*
 * Decides which page of the home scene is shown and picks the first one when the scene starts.
 * SetGameState looks up the page, hides or keeps the one below, runs the entry step and records
 * the state both in the object and in a static that outlives it. FirstScreen chooses between the
 * language picker, the launch path and the return from a match, using flags that other screens
 * leave behind. The launch path may pass through an interstitial, whose coroutine takes down the
 * splash once the ad is over.
 */
#include "menus/GameStateCanvas.h"

#include "battle/MenuWinLoseOffline.h"
#include "battle/OfflineLevels.h"
#include "cards/MenuChestSlotFull.h"
#include "cards/MenuDailyRewards.h"
#include "core/GloalConstants.h"
#include "core/LanguagePicker.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "menus/HomePage.h"
#include "menus/MenuBattle.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "services/CustomAnalytics.h"
#include "shop/AdMobSdkManager.h"

KR_COMPONENT(GameStateCanvas);

using G = GloalConstants;
using S = GameState;

namespace {

// Which states hide the page below them and which hide the home hero.
bool hidesPrevious(S s) {
    // Chest info, settings and the exit screen fall to the default, so the page below stays active
    // under them.
    switch (s) {
        case S::StateMenuBattle:
        case S::StateMenuShop:
        case S::StateMenuCards:
        case S::StateMenuChalleges:
        case S::StateMenuLogin:
        case S::StateMenuDailyReword:
        case S::StateMenuFirstLanguage: return true;
        default: return false;
    }
}

bool hidesHero(S s) {
    // Not the same set as above: login, daily reward and first language are in both, while
    // overlays such as chest info are only here.
    switch (s) {
        case S::StateMenuChestInfo:
        case S::StateMenuOpenChest:
        case S::StateMenuSetting:
        case S::StateMenuLogin:
        case S::StateMenuDailyReword:
        case S::StateMenuEditProfile:
        case S::StateMenuExit:
        case S::StateMenuChestFull:
        case S::StateMenuOnlineBattleDeck:
        case S::StateMenuFirstLanguage: return true;
        default: return false;
    }
}

// The states whose page is told it was entered (its Reset, the remembered state, the map scroll).
bool tellsPage(S s) {
    switch (s) {
        case S::StateMenuCards:
        case S::StateMenuChestInfo:
        case S::StateMenuChalleges:
        case S::StateMenuSetting:
        case S::StateMenuEditProfile:
        case S::StateMenuOnlineBattleDeck: return true;
        default: return false;
    }
}

void analyticsGameStarted() {
    if (auto* a = CustomAnalytics::Instance()) a->GameStarted();
}

}  // namespace

void GameStateCanvas::fields(engine::Fields& f) {
    f("objGameState", objGameState);
    f("gameState", gameState);
    f("objSplash", objSplash);
    f("objMenuBattle", objMenuBattle);
    f("objMenuShop", objMenuShop);
    f("objMenuCard", objMenuCard);
    f("objMenuChestInfo", objMenuChestInfo);
    f("objMenuCommon", objMenuCommon);
    f("objMenuOpenChest", objMenuOpenChest);
    f("objMenuChalleges", objMenuChalleges);
    f("objMenuSetting", objMenuSetting);
    f("objMenuLogin", objMenuLogin);
    f("objMenuDailyReword", objMenuDailyReword);
    f("objMenuEditProfile", objMenuEditProfile);
    f("objMenuExit", objMenuExit);
    f("objMenuChestSlotFull", objMenuChestSlotFull);
    f("objMenuOnlineBattleDeck", objMenuOnlineBattleDeck);
    f("objMenuForceUpdate", objMenuForceUpdate);
    f("objMenuFirstLanguage", objMenuFirstLanguage);
}

void GameStateCanvas::awake() {
    instance = this;
    lastGameState = gameState;
    // The first-run language picker leads to the login screen.
    LanguagePicker::hooks.showLoginScreen = [] {
        // The canvas is looked up when the hook runs, not captured, so a call after the home scene
        // has gone does nothing.
        if (GameStateCanvas* c = Instance()) c->SetGameState(S::StateMenuLogin);
    };
}

void GameStateCanvas::onDestroy() {
    // Another canvas may have taken over the static in its own awake; only the current holder
    // clears it.
    if (instance.get() == this) instance.reset();
}

void GameStateCanvas::start() { startCoroutine(FirstScreen()); }

GameState GameStateCanvas::CurrentState() {
    GameStateCanvas* c = instance.get();
    return c ? c->gameState : lastGameState;
}

engine::GameObject* GameStateCanvas::PageOf(GameState s) const {
    switch (s) {
        case S::StateMenuBattle: return objMenuBattle.get();
        case S::StateMenuShop: return objMenuShop.get();
        case S::StateMenuCards: return objMenuCard.get();
        case S::StateMenuChestInfo: return objMenuChestInfo.get();
        case S::StateGamePlay: return nullptr;
        case S::StateMenuOpenChest: return objMenuOpenChest.get();
        case S::StateMenuChalleges: return objMenuChalleges.get();
        case S::StateMenuSetting: return objMenuSetting.get();
        case S::StateMenuLogin: return objMenuLogin.get();
        case S::StateMenuDailyReword: return objMenuDailyReword.get();
        case S::StateMenuEditProfile: return objMenuEditProfile.get();
        case S::StateMenuExit: return objMenuExit.get();
        case S::StateMenuChestFull: return objMenuChestSlotFull.get();
        case S::StateMenuOnlineBattleDeck: return objMenuOnlineBattleDeck.get();
        case S::StateMenuFirstLanguage: return objMenuFirstLanguage.get();
    }
    return nullptr;
}

void GameStateCanvas::HideHomeHero() {
    if (MenuBattle* page = MenuBattle::instance.get())
        if (page->heroObj) page->heroObj->setActive(false);
}

void SwitchHomeState(GameState s) {
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(s);
}

void GameStateCanvas::SetGameState(GameState s) {
    // Kept because gameState is overwritten below, while the entered page needs to know where it
    // was opened from.
    const GameState before = gameState;
    G::IsIngame = false;
    if (s == S::StateGamePlay) {
        G::IsIngame = true;
    } else {
        engine::GameObject* page = PageOf(s);
        // A state without a page object is refused: the current page and state stay as they were,
        // though IsIngame is already false by now.
        if (!page) {
            engine::log::error(std::string("home screen: no page object for ") + GameStateName(s));
            return;
        }
        // Hiding comes before showing, so entering the page that is already current switches it
        // off and on again.
        if (hidesPrevious(s) && objGameState) objGameState->setActive(false);
        objGameState = page;
        // Raised before the page goes active, so code that runs on activation already sees it.
        if (s == S::StateMenuChestFull) MenuChestSlotFull::IS_CHECK_CHEST_FULL = true;
        page->setActive(true);
        if (s == S::StateMenuBattle) {
            // Set ahead of the common assignment below, so that Reset and whatever it calls
            // already read Battle as the current state.
            gameState = S::StateMenuBattle;
            if (MenuBattle* battle = MenuBattle::instance.get()) battle->Reset();
        } else if (s == S::StateMenuShop) {
            // The hiding step above covers only objGameState. Going from Battle to chest info to
            // Shop, that is the chest info page, and the Battle page would stay active under the
            // shop without this line.
            if (MenuBattle* battle = MenuBattle::instance.get()) battle->gameObject()->setActive(false);
        } else if (tellsPage(s)) {
            if (auto* p = page->getComponent<HomePage>()) p->Entered(before);
        }
        if (hidesHero(s)) HideHomeHero();
    }
    // This matters for StateGamePlay, which skips page selection: the last page stays on while
    // only the state changes.
    if (objGameState) objGameState->setActive(true);
    gameState = s;
    lastGameState = s;
}

bool GameStateCanvas::IsOnlineButtonFtueAvailable() {
    const int level = OfflineLevels::MAX_UNLOCK_LEVEL;
    // True at exactly one level: with a threshold of 5, level 6 passes while 5 and 7 do not.
    return level > OfflineLevels::BUTTON_ONLINE_ON_FROM_LEVEL && level == OfflineLevels::BUTTON_ONLINE_ON_FROM_LEVEL + 1;
}

// The index only marks the calling place in the log; it selects nothing.
void GameStateCanvas::DeActivateSplash(int index) {
    engine::log::info("Splash Disable At " + std::to_string(index));
    if (objSplash) objSplash->setActive(false);
}

engine::Coroutine GameStateCanvas::FirstScreen() {
    // Ads are switched on only when all three tutorial flags are off.
    if (!G::IS_FTUE_ON && !G::IS_FTUE_ON_MENU && !G::IS_FTUE_ON_MENU_BATTLE)
        if (auto* ads = Singleton<AdMobSdkManager>::Instance()) ads->IsAdEnable(true);

    if (!engine::Prefs::hasKey("StateMenuLogin")) {
        DeActivateSplash(2);
        analyticsGameStarted();
        // Cleared here because this branch ends before the launch path, which would otherwise be
        // taken on the next entry.
        LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
        if (objMenuFirstLanguage) objMenuFirstLanguage->setActive(true);
        objGameState = objMenuFirstLanguage;
        SetGameState(S::StateMenuFirstLanguage);
        co_return;
    }

    if (LoadingScene::IS_CAME_FROM_LOGO_MODE) {
        analyticsGameStarted();
        // The reward is not even asked about when a campaign result holds it back, since asking
        // uses up the day; and it is asked only once the server's time can answer it (or after a
        // short wait, with the splash still up).
        const bool heldBack = LoadingScene::IS_OFFLINE_MODE || MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN;
        if (!heldBack && !G::SERVER_TIME_SET) {
            // A wait that begins at 12 s gives up at about 17 s and goes on without the server's
            // time.
            const double until = engine::Time::realtimeSinceStartup() + SERVER_TIME_WAIT_SECONDS;
            co_await engine::WaitUntil(
                [until] { return G::SERVER_TIME_SET || engine::Time::realtimeSinceStartup() >= until - engine::Time::HalfStep; });
        }
        LaunchScreen();
        co_return;
    }

    if (isDailyRewordActive) {
        if (objMenuBattle) objMenuBattle->setActive(true);
        ShowAdAndProceed(1);
        co_return;
    }

    DeActivateSplash(1);
    if (objMenuBattle) objMenuBattle->setActive(true);
    objGameState = objMenuBattle;

    // A return from a win or a pause ends here with the Battle page up; neither the level map nor
    // a new online battle is opened.
    if (LoadingScene::IS_HOME_FROM_WIN_OFFLINE || LoadingScene::IS_HOME_FROM_WIN_ONLINE || LoadingScene::IS_HOME_FROM_PAUSE) {
        G::CHECK_FOR_CHEST_ANIM = true;
        if (MenuBattle* battle = MenuBattle::instance.get()) ++battle->EntryCounter;
        co_return;
    }

    bool botMatch = LoadingScene::IS_OFFLINE_MODE && G::isOpponentBoatMode;
    if (LoadingScene::IS_OFFLINE_MODE && !G::isOpponentBoatMode) {
        // Tutorials, a pending chest from a campaign win, an active daily reward or the online
        // button's introduction keep the player on the Battle page instead of the level map.
        if (!G::IS_FTUE_ON && !G::IS_FTUE_ON_MENU && !MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN &&
            !isDailyRewordActive && !IsOnlineButtonFtueAvailable()) {
            G::CHECK_FOR_CHEST_ANIM = false;
            SetGameState(S::StateMenuChalleges);
            co_return;
        }
        botMatch = false;
    }
    MenuBattle* battle = MenuBattle::instance.get();
    // A bot match has the offline flag set but goes on like an online one: with both flags true,
    // the block above is skipped, botMatch stays true and GotoOnlineBattle runs. If there is no
    // Battle page, even an online return takes the else branch.
    if ((!LoadingScene::IS_OFFLINE_MODE || LoadingScene::IS_PLAY_WITH_FREIND || botMatch) && battle) {
        G::CHECK_FOR_CHEST_ANIM = false;
        battle->GotoOnlineBattle();
    } else {
        G::CHECK_FOR_CHEST_ANIM = true;
    }
}

void GameStateCanvas::LaunchScreen() {
    const bool heldBack = LoadingScene::IS_OFFLINE_MODE || MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN;
    // The order of the test matters: when the reward is held back, && stops before
    // IsDailyRewardCompleted is called. A true answer leads to the reward page.
    if (!heldBack && MenuDailyRewards::IsDailyRewardCompleted()) {
        isDailyRewordActive = true;
        if (objMenuBattle) objMenuBattle->setActive(true);
        ShowAdAndProceed(1);
    } else {
        isDailyRewordActive = false;
        if (objMenuBattle) objMenuBattle->setActive(true);
        objGameState = objMenuBattle;
        ShowAdAndProceed(2);
    }
}

void GameStateCanvas::ShowAdAndProceed(int index) { startCoroutine(ShowAdAndProceedSteps(index)); }

engine::Coroutine GameStateCanvas::ShowAdAndProceedSteps(int index) {
    // A second call while an ad is being shown ends without acting, and its index is dropped; the
    // first call picks the screen.
    if (isShowAdCouroutineStarted) {
        co_await engine::WaitForNextFrame();
        co_return;
    }
    SoundManager::Play(SOUND::BUTTON_CLICK);
    AdMobSdkManager* ads = Singleton<AdMobSdkManager>::Instance();
    if (ads && ads->IsInterstialAdLoaded()) {
        isShowAdCouroutineStarted = true;
        // Raised before the show call, so a close reported from within that call is not
        // overwritten.
        ads->ISAdVisible = true;
        ads->ShowInterstitialAd("MainMenu", nullptr);
    }
    // An ad that never says it closed must not keep the splash up for ever.
    const double giveUpAt = engine::Time::realtimeSinceStartup() + AD_WAIT_CAP_SECONDS;
    // The loop tests the flag and not whether this call showed an ad, so one that is already
    // visible is waited for too. With no ad on screen it is skipped and the screen changes without
    // delay.
    while (ads && ads->ISAdVisible) {
        if (engine::Time::realtimeSinceStartup() >= giveUpAt - engine::Time::HalfStep) {
            engine::log::warning("the launch interstitial never closed; going on without it");
            ads->ISAdVisible = false;
            break;
        }
        co_await engine::WaitForNextFrame();
    }
    isShowAdCouroutineStarted = false;
    // 2 goes to the Battle page and 1 to the daily reward; another value would show the ad and
    // leave the splash and page alone.
    if (index == 2) {
        DeActivateSplash(5);
        G::CHECK_FOR_CHEST_ANIM = true;
        if (MenuBattle* battle = MenuBattle::instance.get()) {
            ++battle->EntryCounter;
            battle->Reset();
        }
        // From here on, a new entry of the home scene takes the return path in FirstScreen, not
        // the launch path.
        LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
    } else if (index == 1) {
        DeActivateSplash(4);
        if (objMenuDailyReword) objMenuDailyReword->setActive(true);
        // Pointing at the reward page first makes the switch below toggle that page itself, so the
        // Battle page activated earlier stays on beneath it.
        objGameState = objMenuDailyReword;
        SetGameState(S::StateMenuDailyReword);
        LoadingScene::IS_CAME_FROM_LOGO_MODE = false;
    }
}

// The language picker's hook stays set, but finds no canvas until the next awake.
void GameStateCanvas::ResetStatics() {
    instance.reset();
    lastGameState = S::StateMenuBattle;
}
