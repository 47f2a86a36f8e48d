/*
 * Runs the Battle page of the home scene. start() loads the chest slots, picks the tutorial step
 * and the online button's state, and ends in Reset(), which can be called again to bring the page
 * up to date. A tap on a play button passes the tutorial guards and the chest or lock checks that
 * apply to it before the page switches. The scene starts set the LoadingScene, GloalConstants and
 * PhotonSuperclass flags that describe the match. The tutorial flags are static and outlive the
 * page, so a new page finds them as the last one left them.
 */
#include "menus/MenuBattle.h"

#include "battle/EnemySpwaner.h"
#include "battle/MenuWinLose.h"
#include "battle/MenuWinLoseOffline.h"
#include "battle/OfflineLevels.h"
#include "cards/MenuChestSlotFull.h"
#include "cards/MenuDailyRewards.h"
#include "cards/MenuOnlineBattleDeck.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "core/Util.h"
#include "menus/ChestRightHudBattle.h"
#include "menus/CointTrail.h"
#include "menus/GameStateCanvas.h"
#include "menus/HomePage.h"
#include "menus/ImageMaterial.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuCheckNetwork.h"
#include "menus/MenuCommon.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "net/MenuUpdateOnline.h"
#include "net/PhotonLauncher.h"
#include "net/PhotonSuperclass.h"
#include "platform/anim/AnimPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "services/CustomAnalytics.h"

KR_COMPONENT(MenuBattle);

using G = GloalConstants;
using S = GameState;

namespace {


using engine::shown;

// Null counts as not shown, so the canvas's page references can be passed in unchecked.
bool pageShown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

GameState currentState() { return GameStateCanvas::CurrentState(); }

// Without a canvas the request is dropped and the state stays as it was.
void switchTo(GameState s) {
    if (GameStateCanvas* c = GameStateCanvas::Instance()) c->SetGameState(s);
}

}  // namespace

void MenuBattle::fields(engine::Fields& f) {
    f("chestRightHudBattle", chestRightHudBattle);
    f("heroObj", heroObj);
    f("coinTrailForCoin", coinTrailForCoin);
    f("coinTrailForCoinOfflineWin", coinTrailForCoinOfflineWin);
    f("coinTrailForGems", coinTrailForGems);
    f("afterWinChest", afterWinChest);
    f("gotoChest", gotoChest);
    f("skeletonGraphicHero", skeletonGraphicHero);
    f("FTUEHandAnimOnChest_1_2", FTUEHandAnimOnChest_1_2);
    f("FTUEHandAnimOnChest_4", FTUEHandAnimOnChest_4);
    f("objPlayOfflineLevel", objPlayOfflineLevel);
    f("imgButtonOnline", imgButtonOnline);
    f("imgChallege", imgChallege);
    f("imgBattle", imgBattle);
    f("txtPlayOfflineLevel", txtPlayOfflineLevel);
    f("prefebCoinTrail", prefebCoinTrail);
    f("objLock", objLock);
    f("objOnlineButtonShine", objOnlineButtonShine);
    f("objMenuOnlineButtonFTUE", objMenuOnlineButtonFTUE);
    f("objLastHandOnOfflineButton", objLastHandOnOfflineButton);
    f("objLastHandOnOnlineButton", objLastHandOnOnlineButton);
    f("txtLOfflineMode", txtLOfflineMode);
    f("txtLCampaign", txtLCampaign);
    f("txtLOnlineMode", txtLOnlineMode);
    f("txtLBattle", txtLBattle);
    f("txtLPlayWithFriend", txtLPlayWithFriend);
    f("menuCheckNetwork", menuCheckNetwork);
    f("menuUpdateOnline", menuUpdateOnline);
    f("menuPlayWithFriend", menuPlayWithFriend);
    f("DebugButtons", DebugButtons);
    f("txtHeroHealth", txtHeroHealth);
    f("objSpwan", objSpwan);
    f("endPos", endPos);
}

void MenuBattle::awake() {
    instance = this;
    // A flight of an earlier home scene died with its canvas: its chest waits to fly again here.
    std::fill(std::begin(inFlight_), std::end(inFlight_), false);
    expose("OnClickOfflinePlay", &MenuBattle::OnClickOfflinePlay);
    expose("OnClickOnlinePlay", &MenuBattle::OnClickOnlinePlay);
    expose("OnClickPlayWithFriend", &MenuBattle::OnClickPlayWithFriend);
    expose("OnClickBack", &MenuBattle::OnClickBack);
    expose("OnClicTestMode", &MenuBattle::OnClicTestMode);
    expose("OnClickHeroHealth", &MenuBattle::OnClickHeroHealth);
    expose("OnlinePlay", &MenuBattle::StartOnline);
    expose("OnlinePlayPlayWithFriend", &MenuBattle::StartOnlineWithFriend);
    expose("PlayFTUE0", &MenuBattle::PlayFTUE0);
    expose("HidePlayOfflineLevel", &MenuBattle::HidePlayOfflineLevel);
}

void MenuBattle::onEnable() {
    SetTxtLAll();
    // The id lives in languageSub_ until onDisable() hands it back, so a hidden page is not
    // refreshed.
    LanguageFollow::Subscribe(this, this, languageSub_);
    for (auto& b : DebugButtons) show(b, G::IsDebugOn);
}

void MenuBattle::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuBattle::onDestroy() {
    // A newer page may have put itself here already; only the page still registered clears the
    // reference.
    if (instance.get() == this) instance.reset();
}

void MenuBattle::start() {
    // Hands and covers go off before the tutorial steps below, which switch on just what applies;
    // hiding them later would undo those steps.
    show(FTUEHandAnimOnChest_1_2, false);
    show(FTUEHandAnimOnChest_4, false);
    show(objMenuOnlineButtonFTUE, false);
    show(objPlayOfflineLevel, false);
    show(objLock, false);
    show(objOnlineButtonShine, true);
    // The slots are read before the tutorial looks at slot 0, so a restart never overwrites a chest.
    G::loadChestListRms();
    BlankChestCalculate();
    for (auto& slot : chestRightHudBattle)
        if (slot) slot->Reset(slot->chestClass);
    // Step 0 fills the first slot if both the saved list (-1) and the slot itself say it is empty,
    // then shows the hand after a second. Steps 1 to 3 mean the tutorial was already under way, so
    // the hand comes back at once. MenuChestFtueOn makes the campaign button ignore taps
    // meanwhile.
    if (G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER <= 3) {
        MenuChestFtueOn = true;
        if (MenuFTUEBlackScreen::STEP_COUNTER == 0) {
            ChestRightHudBattle* first = chestRightHudBattle.empty() ? nullptr : chestRightHudBattle[0].get();
            if (G::CHEST_ADDED_LIST[0] == -1 && first && first->chestState == ChestState::BLANK) OnClickFindChestAndFill();
            invoke("PlayFTUE0", 1);
        } else {
            PlayFTUE0();
        }
    }
    if (G::IS_FTUE_ON_MENU_BATTLE && !G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER <= 3) {
        // Cleared on use, so the hand on the campaign button is not brought up again by the next
        // start(). OnClickOfflinePlay() takes the hand down.
        G::IS_FTUE_ON_MENU_BATTLE = false;
        MenuFTUEBlackScreen::SetDesible();
        ActiveHandLastHandOnOfflineButton();
    }
    CheckForOnlineButton();
    for (auto& g : gotoChest) show(g, false);
    // Without game data the static value stays, which is 10 at process start.
    if (G::instance) HeroHealth = G::instance->getHealth(EnemyType::HERO);
    if (txtHeroHealth) txtHeroHealth->text = std::to_string(static_cast<int>(HeroHealth));
    Reset();
}

void MenuBattle::update() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    // Checked each frame, but the activeSelf() test lets the hide happen once per showing. This
    // method never turns the hero on again; Reset() does that.
    if (canvas && heroObj && heroObj->activeSelf() && pageShown(canvas->objMenuOnlineBattleDeck.get()))
        heroObj->setActive(false);
}

// ---- the page ---------------------------------------------------------------------------------

void MenuBattle::HeroShown(bool on) { show(heroObj, on); }

void MenuBattle::Reset() {
    // Before the page's own start the slots are not read yet; its start-up resets it then.
    if (!hasStarted()) return;
    HeroShown(true);
    if (currentState() == S::StateMenuOpenChest) HeroShown(false);
    if (EntryCounter > 0 && !MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN) LoadingScene::ResetHome();
    ChestPass();
    SetHeroIdealAnim();
    // CheckForOnlineButton() hides imgBattle while online play is locked, so no pulse starts then.
    // The old loop is stopped first, because two loops running side by side would fade the same
    // images towards different values.
    if (imgBattle && imgBattle->gameObject()->activeSelf()) {
        if (fadeLoop_.running()) stopCoroutine(fadeLoop_);
        fadeLoop_ = startCoroutine(FadeLoop());
    }
    CheckforOnlineButtonFtue();
    ChestOpenFromOfflineWin();
    BlankChestCalculate();
    SetTxtLAll();
}

// One cycle takes four seconds: a fade to full alpha over the first, a hold until 2 s, a fade to
// half by 3 s and a hold until 4 s. The loop has no exit of its own, and Reset() replaces it
// through fadeLoop_. The images are looked up on every pass, so a missing one is skipped.
engine::Coroutine MenuBattle::FadeLoop() {
    for (;;) {
        for (float alpha : {1.0f, 0.5f}) {
            if (engine::Image* a = imgChallege.get()) engine::Tweens::fade(a, alpha, 1);
            if (engine::Image* b = imgBattle.get()) engine::Tweens::fade(b, alpha, 1);
            co_await engine::WaitForSeconds(1);
            co_await engine::WaitForSeconds(1);
        }
    }
}

bool MenuBattle::IsOnlineLocked() const {
    // The level named by the constant is itself still locked: if it were 5, a MAX_UNLOCK_LEVEL of
    // 5 keeps the button closed and 6 opens it.
    return OfflineLevels::MAX_UNLOCK_LEVEL <= OfflineLevels::BUTTON_ONLINE_ON_FROM_LEVEL;
}

bool MenuBattle::IsOfflineHandShown() const { return shown(objLastHandOnOfflineButton); }

void MenuBattle::StartOnlineButtonTutorial() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    // The hand must not come up over an open chest, daily reward or settings page.
    if (canvas && (pageShown(canvas->objMenuOpenChest.get()) || pageShown(canvas->objMenuDailyReword.get()) ||
                   pageShown(canvas->objMenuSetting.get())))
        return;
    // Equality limits the tutorial to the first unlocked level: with a threshold of 5 it shows at
    // 6, and a player already at 7 does not get it.
    if (G::IS_FTUE_ON_ONLINE_BUTTON && !MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN &&
        OfflineLevels::MAX_UNLOCK_LEVEL == OfflineLevels::BUTTON_ONLINE_ON_FROM_LEVEL + 1) {
        show(objMenuOnlineButtonFTUE, true);
        ActiveHandLastHandOnOnlineButton();
    }
}

void MenuBattle::CheckForOnlineButton() {
    // The early return keeps the unlock steps and the tutorial away from a locked button.
    if (IsOnlineLocked()) {
        if (imgBattle) imgBattle->gameObject()->setActive(false);
        show(objOnlineButtonShine, false);
        show(objLock, true);
        return;
    }
    ImageMaterial::RemoveMaterial(imgButtonOnline.get());
    ImageMaterial::RemoveMaterial(imgBattle.get());
    if (imgBattle) imgBattle->gameObject()->setActive(true);
    show(objOnlineButtonShine, true);
    show(objLock, false);
    StartOnlineButtonTutorial();
}

void MenuBattle::CheckforOnlineButtonFtue() {
    // The static flag gives this path a single attempt once online play is unlocked, however often
    // Reset() runs. CheckForOnlineButton() does not look at the flag and can start the tutorial on
    // its own.
    if (IsOnlineLocked() || isFTUEOnOnlineButtonDone) return;
    StartOnlineButtonTutorial();
    isFTUEOnOnlineButtonDone = true;
}

void MenuBattle::ActiveHandLastHandOnOnlineButton() {
    if (!G::IS_FTUE_ON_ONLINE_BUTTON) return;
    // While this is set, the campaign, friend, test and back handlers return early, leaving the
    // online button as the way on. OnClickOnlinePlay() clears it.
    MenuOnlineButtonFtueOn = true;
    show(objLastHandOnOnlineButton, true);
}

void MenuBattle::ActiveHandLastHandOnOfflineButton() { show(objLastHandOnOfflineButton, true); }

void MenuBattle::OnClickBack() {
    if (IsOfflineHandShown() || MenuOnlineButtonFtueOn) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    // Closes the topmost thing first: the update popup, then the full-slots page, and only with
    // neither up does it ask for the exit page. Testing in another order would offer the exit from
    // behind an open popup.
    if (shown(menuUpdateOnline)) {
        if (auto* u = menuUpdateOnline->getComponent<MenuUpdateOnline>()) u->OnClickBack();
        else menuUpdateOnline->setActive(false);
    } else if (canvas && pageShown(canvas->objMenuChestSlotFull.get())) {
        if (auto* p = canvas->objMenuChestSlotFull->getComponent<HomePage>()) p->Back();
    } else {
        switchTo(S::StateMenuExit);
    }
}

void MenuBattle::SetTxtLAll() {
    using T = StringConstants;
    T::SetText(txtLOfflineMode.get(), T::Offline_mode);
    T::SetText(txtLCampaign.get(), T::Campaign);
    T::SetText(txtLOnlineMode.get(), T::Online_mode);
    T::SetText(txtLBattle.get(), T::Battle);
    // Hindi puts the friend first, as the online deck's button does.
    const bool hindi = GloalConstants::LANGUAGE_TYPE == 2;
    T::SetText(txtLPlayWithFriend.get(), hindi ? T::FRIEND + " " + T::PLAY_WITH : T::PLAY_WITH + " " + T::FRIEND);
    T::SetText(txtPlayOfflineLevel.get(), T::The_Online_Areana_will + " " +
                                              std::to_string(OfflineLevels::BUTTON_ONLINE_ON_FROM_LEVEL) + " " +
                                              T::in_campaign + ".");
}

// ---- match starts -----------------------------------------------------------------------------

void MenuBattle::OnClickOfflinePlay() {
    // The hand on the campaign button is not tested here, since this tap is the one it asks for;
    // the other play handlers do test it.
    if (MenuOnlineButtonFtueOn || MenuChestFtueOn) return;
    OfflineButtonClick = true;
    OnlineButtonClick = false;
    // Counted right before the check below, which depends on CHEST_BLANK_AVAILABLE. With no blank
    // slot the player is sent to the full-slots page, unless IS_CHECK_CHEST_FULL lets the match go
    // ahead.
    BlankChestCalculate();
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (CHEST_BLANK_AVAILABLE > 0 || MenuChestSlotFull::IS_CHECK_CHEST_FULL) {
        G::isOpponentBoatMode = false;
        LoadingScene::IS_TEST_MODE_ON = false;
        LoadingScene::IS_PLAY_WITH_FREIND = false;
        show(objLastHandOnOfflineButton, false);
        switchTo(S::StateMenuChalleges);
    } else {
        switchTo(S::StateMenuChestFull);
    }
}

bool MenuBattle::UpdateGateStops() { return MenuUpdateOnline::Gate(menuUpdateOnline.get()); }

// Returns true when the tap must go no further. Each tap restarts the two seconds: with taps at 0
// s and 1.5 s the hint goes at 3.5 s, whereas without the cancel the first timer would hide it at
// 2 s.
bool MenuBattle::OnlineLockStops() {
    if (!IsOnlineLocked()) return false;
    show(objPlayOfflineLevel, true);
    // A delayed call, not a step sequence: it still hides the hint if the page is left meanwhile.
    cancelInvoke("HidePlayOfflineLevel");
    invoke("HidePlayOfflineLevel", 2);
    return true;
}

// MenuOnlineButtonFtueOn is not a guard here, because this tap is what ends that tutorial. The
// click flags are set before the lock check, so a tap on the locked button still records online as
// the last choice.
void MenuBattle::OnClickOnlinePlay() {
    if (IsOfflineHandShown()) return;
    if (UpdateGateStops()) return;
    OfflineButtonClick = false;
    OnlineButtonClick = true;
    BlankChestCalculate();
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (OnlineLockStops()) return;
    // A visible hand means this tap completes the tutorial. Its flags and objects are cleared
    // together, since a leftover MenuOnlineButtonFtueOn would keep the other buttons dead. This
    // comes before the slot check, so the tutorial ends even if the tap leads to the full-slots
    // page.
    if (shown(objLastHandOnOnlineButton)) {
        if (auto* a = CustomAnalytics::Instance()) a->FTUE_Finish();
        G::IS_FTUE_ON_ONLINE_BUTTON = false;
        show(objLastHandOnOnlineButton, false);
        // The tutorial's cover goes with its hand.
        show(objMenuOnlineButtonFTUE, false);
        MenuOnlineButtonFtueOn = false;
    }
    if (CHEST_BLANK_AVAILABLE > 0 || MenuChestSlotFull::IS_CHECK_CHEST_FULL) {
        switchTo(S::StateMenuOnlineBattleDeck);
        LoadingScene::IS_OFFLINE_MODE = false;
        LoadingScene::IS_TEST_MODE_ON = false;
        G::isOpponentBoatMode = false;
        LoadingScene::IS_PLAY_WITH_FREIND = false;
    } else {
        switchTo(S::StateMenuChestFull);
    }
}

void MenuBattle::OnClickPlayWithFriend() {
    if (IsOfflineHandShown() || MenuOnlineButtonFtueOn) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The update gate comes first, so a tap it stops does not also bring up the lock hint.
    if (UpdateGateStops() || OnlineLockStops()) return;
    show(menuPlayWithFriend, true);
}

void MenuBattle::HidePlayOfflineLevel() { show(objPlayOfflineLevel, false); }

// Opens the deck page without the update, lock and chest-slot checks of OnClickOnlinePlay(); a
// caller that needs them has to make them first.
void MenuBattle::GotoOnlineBattle() {
    OfflineButtonClick = false;
    OnlineButtonClick = true;
    switchTo(S::StateMenuOnlineBattleDeck);
    LoadingScene::IS_OFFLINE_MODE = false;
    LoadingScene::IS_TEST_MODE_ON = false;
    G::isOpponentBoatMode = false;
}

// Shared by the online starts, which differ here only in withFriend. All three LoadingScene flags
// are written each time, so nothing remains from an earlier campaign or test match.
void MenuBattle::StartOnlineScene(bool withFriend) {
    LoadingScene::IS_OFFLINE_MODE = false;
    LoadingScene::IS_TEST_MODE_ON = false;
    LoadingScene::IS_PLAY_WITH_FREIND = withFriend;
    G::isOpponentBoatMode = false;
    // The hook is optional, hence the test; it runs before the scene load is requested.
    if (PhotonLauncher::battle.Reset) PhotonLauncher::battle.Reset();
    engine::SceneManager::loadScene(toIndex(SceneIndex::Matchmaking));
    engine::log::info("============== scene 5 : Loading");
    PhotonSuperclass::isOffline = false;
}

void MenuBattle::OnlinePlay() {
    switchTo(S::StateGamePlay);
    StartOnlineScene(false);
}

bool MenuBattle::OnBattlePage() { return currentState() == S::StateMenuBattle; }

// Unlike OnlinePlay(), this leaves the home screen's state as it is.
void MenuBattle::OnlinePlayRandom() { StartOnlineScene(false); }

void MenuBattle::OnlinePlayPlayWithFriend() {
    switchTo(S::StateGamePlay);
    StartOnlineScene(true);
}

void MenuBattle::OnClicTestMode() {
    if (IsOfflineHandShown() || MenuOnlineButtonFtueOn) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // A test match is an offline one with IS_TEST_MODE_ON added. The campaign and online paths
    // clear that flag again, so it does not carry over into them.
    PhotonSuperclass::isOffline = true;
    EnemySpwaner::Reset();
    LoadingScene::IS_OFFLINE_MODE = true;
    LoadingScene::IS_TEST_MODE_ON = true;
    LoadingScene::IS_PLAY_WITH_FREIND = false;
    G::isOpponentConnected = false;
    G::isOpponentBoatMode = false;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
    engine::log::info("============== scene 3 : ");
}

void MenuBattle::OnClickHeroHealth() {
    SoundManager::Play(SOUND::ATTACK_BUTTON);
    // From 10 this gives 1010. The raise is kept in a static, but the next start() replaces it
    // with the game data's value when that is present.
    HeroHealth += 1000;
    if (txtHeroHealth) txtHeroHealth->text = std::to_string(static_cast<int>(HeroHealth));
}

void MenuBattle::AddDebugChest(int chestType) {
    SoundManager::Play(SOUND::ATTACK_BUTTON);
    OnClickFindChestAndFill(chestType, -1);
}

// ---- hero -------------------------------------------------------------------------------------

const char* MenuBattle::HeroIdleClipFor(int a) {
    static const char* const byRemainder[6] = {"Screen-Idal", "idal1", "idal2", "idal3", "idal4", "idal6"};
    if (a % 7 == 0) return "idal";
    return byRemainder[((a % 6) + 6) % 6];
}

void MenuBattle::SetHeroIdealAnim() {
    engine::AnimPlayer* hero = skeletonGraphicHero.get();
    if (!hero) return;
    // The handler is added once per page. It calls this method again whenever a clip completes, so
    // adding it on each call would pile up handlers that all start a clip of their own.
    if (!IsAnimSet) {
        IsAnimSet = true;
        hero->events.add(
            [this](const engine::AnimTrackEntry& track, const engine::AnimEventDef& e) {
                if (e.name != "complete") return;
                engine::log::info("onAnimComplete   " + track.clip);
                SetHeroIdealAnim();
            },
            this);
    }
    hero->play(HeroIdleClipFor(Util::getRandom(1, 100)), true);
}

void MenuBattle::PlayFTUE0() {
    // The step moves on each time the hand is shown. Entered at 3 it leaves 4, and from then on
    // start() no longer resumes the tutorial.
    ++MenuFTUEBlackScreen::STEP_COUNTER;
    show(FTUEHandAnimOnChest_1_2, true);
    ChestRightHudBattle* first = chestRightHudBattle.empty() ? nullptr : chestRightHudBattle[0].get();
    // An empty first slot reference passes null instead of being dereferenced.
    MenuFTUEBlackScreen::SetObjForFTUE(first ? first->gameObject() : nullptr);
}

// These values repeat the initialisers in the class; a new static needs a line here too, or its
// value leaks from one test into the next.
void MenuBattle::ResetStatics() {
    instance.reset();
    CHEST_BLANK_AVAILABLE = 0;
    isFTUEOnOnlineButtonDone = false;
    OnlineButtonClick = OfflineButtonClick = false;
    MenuOnlineButtonFtueOn = false;
    MenuChestFtueOn = false;
    HeroHealth = 10;
    std::fill(std::begin(inFlight_), std::end(inFlight_), false);
}
