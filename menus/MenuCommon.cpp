/*
 * Fills the top bar with the player's values, changes pages from the tab bar and raises the card
 * and shop badges. A tap first passes a block test, then restyles the tabs where needed and hands
 * the page change to GameStateCanvas. Two coroutines check the shop's waits about once a second
 * and light the Shop tab when these run out. The new-card count and the red-dot flag are static,
 * so they outlive the frame, and the static and free functions cope with there being no frame.
 */
#include "menus/MenuCommon.h"
#include "menus/NewCardBadge.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/MenuOnlineBattleDeck.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/GameStateCanvas.h"
#include "menus/HomePage.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuBattle.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "shop/AdMobSdkManager.h"
#include "shop/ShopSections.h"
#include "shop/ShopWatchTimes.h"

KR_COMPONENT(MenuCommon);

using G = GloalConstants;

namespace {

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// The tab's icon: the Shop tab keeps it as its second child, the others as their first.
engine::GameObject* iconOf(engine::Image* tab, int child) {
    // A missing tab or too few children gives null, and SelectTab then leaves out the zoom.
    if (!tab) return nullptr;
    const auto& kids = tab->gameObject()->children();
    return child < static_cast<int>(kids.size()) ? kids[child] : nullptr;
}

}  // namespace

void MenuCommon::fields(engine::Fields& f) {
    f("leftShop", leftShop);
    f("leftBattle", leftBattle);
    f("leftCards", leftCards);
    f("leftShopPnlActive", leftShopPnlActive);
    f("leftShopPnlActiveOnShop", leftShopPnlActiveOnShop);
    f("txtCoinsCount", txtCoinsCount);
    f("txtGemsCount", txtGemsCount);
    f("txtXp", txtXp);
    f("txtCups", txtCups);
    f("txtName", txtName);
    f("txtNewCardNo", txtNewCardNo);
    f("txtLevelNo", txtLevelNo);
    f("imgMyPhoto", imgMyPhoto);
    f("objNewCardNoShow", objNewCardNoShow);
    f("scrollbarXp", scrollbarXp);
    f("objCoin", objCoin);
    f("objGem", objGem);
    f("objLeftHud", objLeftHud);
    f("objBackButton", objBackButton);
    f("objImgRedCotion", objImgRedCotion);
    f("txtLShop", txtLShop);
    f("txtLBattle", txtLBattle);
    f("txtLCards", txtLCards);
    f("requiredTimeToComplited", requiredTimeToComplited);
    // Bound here so that start can act on the state the scene gives.
    f("chestState", chestState);
    f("imgTopHudFreeChest", imgTopHudFreeChest);
    f("TopHudFreeChestOpen", TopHudFreeChestOpen);
    f("TopHudFreeChestTimer", TopHudFreeChestTimer);
    f("txtFreeChestTimer", txtFreeChestTimer);
    f("txtLFreeChest", txtLFreeChest);
    f("txtLNextIn", txtLNextIn);
    f("txtLFreeChestOpen", txtLFreeChestOpen);
}

void MenuCommon::awake() {
    instance = this;
    expose("OnClickShop", &MenuCommon::OnClickShop);
    // The exposed name leads to the version without a parameter, so a tap on the tab always asks
    // for an ad.
    expose("OnclickBattle", &MenuCommon::OnClickBattleTab);
    expose("OnClickCards", &MenuCommon::OnClickCards);
    expose("OnClickBackForOnlineBattleDack", &MenuCommon::OnClickBackForOnlineBattleDack);
    expose("OnClickCoinShop", &MenuCommon::OnClickCoinShop);
    expose("OnClickGemsShop", &MenuCommon::OnClickGemsShop);
    expose("OnClickSetting", &MenuCommon::OnClickSetting);
    expose("OnClickEditProfile", &MenuCommon::OnClickEditProfile);
    expose("OnClickOnUserInfo", &MenuCommon::OnClickOnUserInfo);
    expose("OnClickXpCountPanl", &MenuCommon::OnClickXpCountPanl);
    expose("OnClickTopHudFreeChest", &MenuCommon::OnClickTopHudFreeChest);
}

void MenuCommon::onEnable() {
    // Changes of language while the frame was off went unheard, so the texts are set before
    // subscribing again.
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuCommon::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuCommon::onDestroy() {
    // If a newer frame has already taken over instance, the old one must not clear it.
    if (instance.get() == this) instance.reset();
}

void MenuCommon::start() {
    SetTxtLAll();
    SetActiveRedCotion(false);
    // Full transparency hides the image of an unselected tab; SelectTab uses this colour next.
    colorAlfa = {1, 1, 1, 0};
    SelectTab(Tab::Battle);
    NameEdited();
    SetCoinsAndGemsAndXp();
    SetImgMyPhoto();
    SetNewCardFound();
    // The scene's start state decides: waiting counts down, open shows open, anything else is idle.
    if (chestState == ChestState::WAIT_TIME) GetRMSData();
    else if (chestState == ChestState::OPEN_ACTIVE) TopHudFreeChestOpenActive();
    CheckLeftShopButtonYellowActive();
}

// ---- values -----------------------------------------------------------------------------------

MenuCommon::XpLook MenuCommon::XpFor(int level, int count) {
    // The table has thresholds for levels 1 to 12; level 13 is the top and shows the cap.
    const int shown = std::clamp(level, 1, G::MAX_XP_LEVEL);
    // The top level never reads the table, which has no threshold for it.
    if (shown >= G::MAX_XP_LEVEL) return {StringConstants::Max, shown, 1.0f};
    // A threshold of at least 1 keeps the division below valid.
    const int need = std::max(1, G::XP_PROGRESSION[shown]);
    const int safeCount = std::max(0, count);
    // The fill moves in whole percents: 37 of 120 gives 3700 / 120 = 30, so 0.30, and 150 of 120
    // gives 1.25, cut to 1. The long long factor keeps the product from overflowing int.
    const float bar = std::clamp(static_cast<float>(safeCount * 100LL / need) / 100.0f, 0.0f, 1.0f);
    return {std::to_string(safeCount) + "/" + std::to_string(need), shown, bar};
}

void MenuCommon::ShowXp(int level, int count) {
    XpLook look = XpFor(level, count);
    setText(txtXp, look.text);
    setText(txtLevelNo, std::to_string(look.level));
    if (engine::Scrollbar* bar = scrollbarXp.get()) bar->setSize(look.bar);
}

// Can be called at any time; with no frame it does nothing.
void RefreshTopBar() {
    if (MenuCommon::instance) MenuCommon::instance->SetCoinsAndGemsAndXp();
}

// Sets the labels as well as the values.
void RedrawTopBar() {
    if (MenuCommon* common = MenuCommon::instance.get()) {
        common->SetTxtLAll();
        common->SetCoinsAndGemsAndXp();
    }
}

void RecountNewCardBadge() { MenuCommon::SetNewCardFound(); }

void LowerNewCardBadge() {
    // The count drops even with no frame to show it. At 0 or below the badge is hidden.
    --MenuCommon::NEW_CARD_FOUND;
    if (MenuCommon::instance) MenuCommon::instance->ShowCardSectionIndication();
}

void MenuCommon::SetCoinsAndGemsAndXp() {
    setText(txtCoinsCount, std::to_string(G::GetMyCoins()));
    setText(txtGemsCount, std::to_string(G::GetMyGems()));
    setText(txtCups, std::to_string(G::getMyCups()));
    setText(txtName, G::getMyName());
    ShowXp(G::GetMyXpLevel(), G::getMyXPCount());
}

void MenuCommon::NameEdited() { setText(txtName, G::getMyName()); }

void MenuCommon::SetImgMyPhoto() {
    if (imgMyPhoto && G::instance) imgMyPhoto->sprite = G::instance->GetMyPhoto();
}

// While coins are still flying, false shows the amount from before the win; true then shows the
// real one. Gems, cups and experience below work alike.
void MenuCommon::SetAnimCoins(bool isOver) {
    setText(txtCoinsCount, std::to_string(isOver ? G::GetMyCoins() : G::MY_OLD_COINS));
}

void MenuCommon::SetAnimGems(bool isOver) {
    setText(txtGemsCount, std::to_string(isOver ? G::GetMyGems() : G::MY_OLD_GEMS));
}

void MenuCommon::SetAnimCups(bool isOver) { setText(txtCups, std::to_string(isOver ? G::getMyCups() : G::MY_OLD_CUPS)); }

void MenuCommon::SetAnimXp(bool isOver) {
    // Level and count must come from the same moment, because the level picks the threshold the
    // count is measured against.
    if (isOver) ShowXp(G::GetMyXpLevel(), G::getMyXPCount());
    else ShowXp(G::MY_OLD_XP_LEVEL, G::MY_OLD_XP_COUNT);
}

void MenuCommon::SetTxtLAll() {
    StringConstants::SetText(txtLShop.get(), StringConstants::Shop);
    StringConstants::SetText(txtLBattle.get(), StringConstants::Battle);
    StringConstants::SetText(txtLCards.get(), StringConstants::Cards);
    // Only the font is set, since the text is a number written by ShowCardSectionIndication.
    StringConstants::SetFont(txtNewCardNo);
    StringConstants::SetText(txtLFreeChest.get(), StringConstants::Free_Chest);
    StringConstants::SetText(txtLNextIn.get(), StringConstants::Next_In);
    StringConstants::SetText(txtLFreeChestOpen.get(), StringConstants::OPEN);
    StringConstants::SetFont(txtFreeChestTimer);
}

// ---- tabs -------------------------------------------------------------------------------------

void MenuCommon::SelectTab(Tab tab) {
    // The chosen tab turns opaque white with its icon at 1.12; the others go transparent with the
    // icon at 1.
    auto look = [this](engine::Image* img, int iconChild, bool selected) {
        if (!img) return;
        img->color = selected ? engine::Color::white() : colorAlfa;
        if (engine::GameObject* icon = iconOf(img, iconChild))
            icon->transform().setLocalScale(selected ? zoomLeftBtn : normalLeftBtn);
    };
    look(leftShop.get(), 1, tab == Tab::Shop);
    look(leftBattle.get(), 0, tab == Tab::Battle);
    look(leftCards.get(), 0, tab == Tab::Cards);
    // OnClickShop switches this panel on; choosing another tab is what takes it off.
    if (tab != Tab::Shop && leftShopPnlActiveOnShop) leftShopPnlActiveOnShop->gameObject()->setActive(false);
}

// Guards the tabs. It leaves out the IS_FTUE flags on purpose of flow: BattleTabSteps needs a tab
// tap to get through while IS_FTUE_ON_MENU_BATTLE is set.
bool MenuCommon::TopBarBlocked() const {
    MenuBattle* page = MenuBattle::instance.get();
    return MenuBattle::MenuOnlineButtonFtueOn || (page && page->IsOfflineHandShown());
}

// The stricter test, for the coin, gem, settings and profile buttons. These stay shut while one of
// the IS_FTUE flags is set.
bool MenuCommon::ShortcutsBlocked() const {
    return TopBarBlocked() || G::IS_FTUE_ON || G::IS_FTUE_ON_MENU || G::IS_FTUE_ON_MENU_BATTLE;
}

void MenuCommon::OnClickShop() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (TopBarBlocked() || !canvas || canvas->gameState == GameState::StateMenuShop) return;
    // Hides the dot but leaves IS_RED_COTION_ACTIVE true, so the free-item watcher does not light
    // it a second time.
    SetActiveRedCotion(false);
    SoundManager::Play(SOUND::BUTTON_CLICK);
    SelectTab(Tab::Shop);
    // The panel shown on the open Shop tab follows the highlight: it appears only if the highlight
    // was on.
    if (leftShopPnlActive && leftShopPnlActive->gameObject()->activeSelf() && leftShopPnlActiveOnShop)
        leftShopPnlActiveOnShop->gameObject()->setActive(true);
    canvas->SetGameState(GameState::StateMenuShop);
}

void MenuCommon::OnclickBattle(bool ShowAd) {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (TopBarBlocked() || !canvas || canvas->gameState == GameState::StateMenuBattle) return;
    startCoroutine(BattleTabSteps(ShowAd));
}

// Shows an ad if one is loaded, waits for it to go, and only then changes tab and page. Without an
// ad to wait for it runs through in one go.
engine::Coroutine MenuCommon::BattleTabSteps(bool showAd) {
    // Further taps are ignored while an ad started here is still up.
    if (isShowAdCouroutineStarted) co_return;
    bool shown = false;
    if (showAd) {
        AdMobSdkManager* ads = Singleton<AdMobSdkManager>::Instance();
        if (ads && ads->IsInterstialAdLoaded()) {
            isShowAdCouroutineStarted = true;
            ads->ISAdVisible = true;
            ads->ShowInterstitialAd("MainMenu", nullptr);
            shown = true;
        }
        // The limit stops an ad that never reports its end from holding the player here. On
        // reaching it the flag is cleared by force and the Battle page opens anyway.
        const double giveUpAt = engine::Time::realtimeSinceStartup() + GameStateCanvas::AD_WAIT_CAP_SECONDS;
        while (ads && ads->ISAdVisible) {
            // The half step lets a frame that falls just short of the limit count as reaching it.
            if (engine::Time::realtimeSinceStartup() >= giveUpAt - engine::Time::HalfStep) {
                ads->ISAdVisible = false;
                break;
            }
            co_await engine::WaitForNextFrame();
        }
        if (shown) co_await engine::WaitForNextFrame();
    }
    isShowAdCouroutineStarted = false;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    SelectTab(Tab::Battle);
    // At step 8 this tap is the one waited for: it moves on to step 9, ends the menu-battle flag,
    // takes down the black screen and has the Battle page show its hand.
    if (G::IS_FTUE_ON_MENU_BATTLE && MenuFTUEBlackScreen::STEP_COUNTER == 8) {
        MenuFTUEBlackScreen::STEP_COUNTER = 9;
        G::IS_FTUE_ON_MENU_BATTLE = false;
        MenuFTUEBlackScreen::SetDesible();
        if (MenuBattle* page = MenuBattle::instance.get()) page->ActiveHandLastHandOnOfflineButton();
    }
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateMenuBattle);
}

void MenuCommon::OnClickCards() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (TopBarBlocked() || !canvas) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    SelectTab(Tab::Cards);
    canvas->SetGameState(GameState::StateMenuCards);
    // Coming from the deck page, the back button replaces the left part of the bar;
    // OnClickBackForOnlineBattleDack swaps them again.
    if (MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck) {
        if (objLeftHud) objLeftHud->setActive(false);
        if (objBackButton) objBackButton->setActive(true);
    }
}

// On the Shop page, back is left to HomePage and the deck flag stays untouched. Elsewhere it
// returns to the Battle page and goes on into online play.
void MenuCommon::OnClickBackForOnlineBattleDack() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (!canvas) return;
    if (canvas->gameState == GameState::StateMenuShop) {
        if (engine::GameObject* shop = canvas->objMenuShop.get())
            if (auto* page = shop->getComponent<HomePage>()) page->Back();
        return;
    }
    canvas->SetGameState(GameState::StateMenuBattle);
    // While this is set FillChest launches no chests.
    MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck = false;
    if (objLeftHud) objLeftHud->setActive(true);
    if (objBackButton) objBackButton->setActive(false);
    if (MenuBattle* page = MenuBattle::instance.get()) page->OnClickOnlinePlay();
}

// A blocked tap is silent too, since the sound comes after the test.
void MenuCommon::OnClickCoinShop() {
    if (ShortcutsBlocked()) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    OpenShopAt(ShopSection::CoinPacks);
}

void MenuCommon::OnClickGemsShop() {
    if (ShortcutsBlocked()) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    OpenShopAt(ShopSection::GemPacks);
}

void MenuCommon::OnClickSetting() {
    if (ShortcutsBlocked()) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateMenuSetting);
}

void MenuCommon::OnClickEditProfile() {
    if (ShortcutsBlocked()) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) canvas->SetGameState(GameState::StateMenuEditProfile);
}

void MenuCommon::OnClickOnUserInfo() { SoundManager::Play(SOUND::BUTTON_CLICK); }

void MenuCommon::OnClickXpCountPanl() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    G::SetMyXpCount(2);
}

// ---- badges -----------------------------------------------------------------------------------

void MenuCommon::SetNewCardFound() {
    NEW_CARD_FOUND = 0;
    if (GloalConstants* gc = G::instance) {
        // Index 0 and the last TOTAL_NON_DISPLAY_CARDS entries are left out: with 30 entries and 3
        // such cards, indexes 1 to 26 are checked.
        const int end = static_cast<int>(gc->enemyCardFoundAndNotFound.size()) - G::TOTAL_NON_DISPLAY_CARDS;
        for (int i = 1; i < end; ++i) {
            if (gc->enemyCardFoundAndNotFound[i] != 1) continue;
            // The index is compared with the card's enemyType number, so the order of allCards
            // does not matter.
            for (const auto& card : MenuGlobal::allCards)
                if (card && toInt(card->enemyType) == i && card->IsNewCardViewed()) ++NEW_CARD_FOUND;
        }
    }
    if (MenuCommon* top = instance.get()) top->ShowCardSectionIndication();
}

void MenuCommon::ShowCardSectionIndication() {
    if (objNewCardNoShow) objNewCardNoShow->setActive(NEW_CARD_FOUND > 0);
    // At zero the old number stays in the hidden badge.
    if (NEW_CARD_FOUND > 0) setText(txtNewCardNo, std::to_string(NEW_CARD_FOUND));
}

// The two directions differ: true records the flag even with no frame, while false only hides the
// dot and never clears the flag.
void MenuCommon::SetActiveRedCotion(bool isActive) {
    MenuCommon* top = instance.get();
    engine::GameObject* dot = top ? top->objImgRedCotion.get() : nullptr;
    if (isActive) {
        if (dot) dot->setActive(true);
        IS_RED_COTION_ACTIVE = true;
    } else if (dot && dot->activeSelf()) {
        dot->setActive(false);
    }
}

void MenuCommon::SetLeftShopPnlActive(bool on) {
    if (leftShopPnlActive) leftShopPnlActive->gameObject()->setActive(on);
}

// The waits are loaded before the watchers start, because the watchers read them. Without a frame
// the waits are still loaded.
void MenuCommon::CheckLeftShopButtonYellowActive() {
    MenuCommon* top = instance.get();
    if (top) top->SetLeftShopPnlActive(false);
    ShopWatchTimes::LoadOrStart();
    if (!top) return;
    // A watcher still at work is kept, so calling this again does not double it.
    if (!top->dealsWatch_.running()) top->dealsWatch_ = top->startCoroutine(top->StartWaitDailyDealsCardsActive());
    if (!top->freeItemWatch_.running())
        top->freeItemWatch_ = top->startCoroutine(top->StartWaitLeftShopButtonYellowActive());
}

// Each round reads the time left, waits a second and only then tests the reading. An item that is
// ready at once therefore lights the tab after one second, and one read as 3 seconds away after
// about four.
engine::Coroutine MenuCommon::StartWaitLeftShopButtonYellowActive() {
    for (;;) {
        const int64_t left = ShopWatchTimes::FreeItemsLeft();
        co_await engine::WaitForSeconds(1);
        if (left <= 0) break;
    }
    SetLeftShopPnlActive(true);
    // The highlight comes on each time, the dot only if it has not been lit before in this run.
    if (!IS_RED_COTION_ACTIVE) SetActiveRedCotion(true);
}

engine::Coroutine MenuCommon::StartWaitDailyDealsCardsActive() {
    for (;;) {
        const int64_t left = ShopWatchTimes::DailyDealsLeft();
        co_await engine::WaitForSeconds(1);
        if (left <= 0) break;
    }
    // Unlike the free-item watcher, this lights the dot whatever the flag says.
    SetActiveRedCotion(true);
}

// Resets only the statics; a living frame object is not destroyed.
void MenuCommon::ResetStatics() {
    instance.reset();
    NEW_CARD_FOUND = 0;
    IS_RED_COTION_ACTIVE = false;
}
