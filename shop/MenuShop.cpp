/*
 * Drives the shop's timed chests, daily deals and navigation. Each free chest is a row of pointers
 * in free_, so one set of helpers can count down, unlock and restart any of them; the daily deals
 * run a similar loop of their own. Start times live in statics and in Prefs, and the remaining
 * time is worked out from them rather than stored. A chest tap counts only in OPEN_ACTIVE: it
 * hands the chest to the opening screen and restarts the wait, which the video chest does only
 * after its ad has closed. awake has to fill free_ before onEnable uses it.
 */
#include "shop/MenuShop.h"

#include <algorithm>

#include "cards/MenuOnlineBattleDeck.h"
#include "cards/MenuOpenChest.h"
#include "core/DateTimeText.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/ChestRightHudBattle.h"
#include "menus/GameStateCanvas.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuBattle.h"
#include "menus/MenuCheckNetwork.h"
#include "menus/MenuCommon.h"
#include "menus/SSTools.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shop/AdMobSdkManager.h"
#include "shop/CardEnemyDailyDeals.h"
#include "shop/DailyDealPick.h"
#include "shop/OfferChests.h"
#include "shop/ShopCards.h"
#include "shop/ShopChest.h"
#include "shop/ShopTables.h"
#include "shop/ShopUi.h"
#include "shop/ShopWatchTimes.h"
#include "shop/VideoChestCounter.h"

KR_COMPONENT(MenuShop);

using G = GloalConstants;
using ShopUi::show;
using ShopUi::text;

namespace {
float silverWait() { return ShopTables::SILVER_CHEST_WAIT; }
// Reads the static at each call, so a change of the video wait takes effect at the next Check or
// tick without touching free_.
float videoWait() { return MenuShop::timeChestFixedWatchVideoChest; }

// Sets the static and the stored text together, so the running countdown and the one loaded after
// a restart begin at the same moment. Saving at once keeps the new wait even if the game quits
// right after.
void storeNow(MenuShop::Instant& into, const char* key) {
    into = G::GetSeverTime();
    engine::Prefs::setString(key, DateTimeText::Format(into));
    engine::Prefs::save();
}

// The stored start of a wait, or false when there is none.
bool loadStart(MenuShop::Instant& into, const char* key) {
    // Without a stored key the target keeps its old value; the caller decides whether a new wait
    // begins.
    if (!engine::Prefs::hasKey(key)) return false;
    into = G::ReadTimerStart(engine::Prefs::getString(key, ""));
    return true;
}

std::string countdown(int64_t seconds) { return ChestRightHudBattle::GetTimeOntxt(static_cast<double>(seconds)); }
}  // namespace

void MenuShop::fields(engine::Fields& f) {
    f("prefebCoinTrail", prefebCoinTrail);
    f("imgSilverChestFree", imgSilverChestFree);
    f("imgWatchVideo", imgWatchVideo);
    f("imgTimerChestFree", imgTimerChestFree);
    f("pnlSilverChestOpen", pnlSilverChestOpen);
    f("pnlSilverChestTimer", pnlSilverChestTimer);
    f("pnlWatchVideoOpen", pnlWatchVideoOpen);
    f("pnlWatchVideoTimer", pnlWatchVideoTimer);
    f("pnlTimerChestOpen", pnlTimerChestOpen);
    f("pnlTimerChestTimer", pnlTimerChestTimer);
    f("scrollRect", scrollRect);
    f("txtFreeSilverChestTimer", txtFreeSilverChestTimer);
    f("txtWatchVideoChestTimer", txtWatchVideoChestTimer);
    f("txtWatchVideoCounter", txtWatchVideoCounter);
    f("txtDailyCardsTime", txtDailyCardsTime);
    f("txtFreeTimerChestTimer", txtFreeTimerChestTimer);
    f("txtFreeTimerChestName", txtFreeTimerChestName);
    f("listCardEnemyDailyDeals", listCardEnemyDailyDeals);
    f("listShopChest", listShopChest);
    f("listShopGemsCard", listShopGemsCard);
    f("listShopCoinsCard", listShopCoinsCard);
    f("objTimerWoodChest", objTimerWoodChest);
    f("objTimerSilverChest", objTimerSilverChest);
    f("objTimerGoldChest", objTimerGoldChest);
    f("objVideoWoodChest", objVideoWoodChest);
    f("objVideoSilverChest", objVideoSilverChest);
    f("txtLFree1", txtLFree1);
    f("txtLFree2", txtLFree2);
    f("txtLWatchVideo", txtLWatchVideo);
    f("txtLFreeChest1", txtLFreeChest1);
    f("txtLNextIn1", txtLNextIn1);
    f("txtLFreeChest2", txtLFreeChest2);
    f("txtLNextIn2", txtLNextIn2);
    f("txtLFreeChest3", txtLFreeChest3);
    f("txtLNextIn3", txtLNextIn3);
    f("txtLDailyDeals", txtLDailyDeals);
    f("txtLChest", txtLChest);
    f("txtLGems", txtLGems);
    f("txtLCoins", txtLCoins);
    f("txtSilverChest", txtSilverChest);
    f("txtLSpecialOffers", txtLSpecialOffers);
    f("menuPurchesCoins", menuPurchesCoins);
    f("menuNotEnoughGems", menuNotEnoughGems);
    f("menuPurchesCardsDailyDeals", menuPurchesCardsDailyDeals);
}

void MenuShop::awake() {
    // The order must match silver(), timer() and video(). The rows point at this component's own
    // members and at the shared statics, so writing through a row changes the public fields
    // directly; the last entry is the still empty tick handle.
    free_[0] = {&startDateTimeFreeSilverChest, strRMSFreeSilverChestStartTime, &silverWait, &txtFreeSilverChestTimer,
                &pnlSilverChestOpen, &pnlSilverChestTimer, &imgSilverChestFree, &chestStateFreeSilverChest,
                &remaingTimeFreeSilverChest, {}};
    free_[1] = {&startDateTimeFreeTimerChest, strRMSFreeTimerChestStartTime, &GetTimeChestFixedFreeTimerChest,
                &txtFreeTimerChestTimer, &pnlTimerChestOpen, &pnlTimerChestTimer, &imgTimerChestFree,
                &chestStateFreeTimerChest, &remaingTimeFreeTimerChest, {}};
    free_[2] = {&startDateTimeWatchVideoChest, strRMSWatchVideoChestStartTime, &videoWait, &txtWatchVideoChestTimer,
                &pnlWatchVideoOpen, &pnlWatchVideoTimer, &imgWatchVideo, &chestStateWatchVideoChest,
                &remaingTimeWatchVideoChest, {}};
    expose("OnClickSilverChest", &MenuShop::OnClickSilverChest);
    expose("OnClickTimerChest", &MenuShop::OnClickTimerChest);
    expose("OnClickWatchVideo", &MenuShop::OnClickWatchVideo);
    expose("OnClickBack", &MenuShop::OnClickBack);
    expose("GoToShopGems", &MenuShop::GoToShopGems);
    expose("GoToShopCoins", &MenuShop::GoToShopCoins);
    expose("GoToShopFreeChest", &MenuShop::GoToShopFreeChest);
}

void MenuShop::onDestroy() {
    // A newer shop page may already have replaced Instance, and its reference must survive this
    // one's end.
    if (Instance.get() == this) Instance.reset();
}

void MenuShop::onEnable() {
    // Set on enabling rather than in awake, so Instance is empty until the page is first shown.
    // OpenShopAt therefore reads it only after switching state.
    Instance = this;
    // The stored state is read once per component. A rebuilt page starts with loaded_ false and
    // reads Prefs again, even though the statics have kept their values.
    if (!loaded_) {
        loaded_ = true;
        if (scrollRect) scrollRect->setVerticalNormalizedPosition(1);
        Loading();
        for (auto& c : free_) Check(c);
        WatchVideoCounter(false);
        if (VideoChestCounter::FirstPhase()) {
            text(txtWatchVideoCounter, VideoChestCounter::Text());
            show(objVideoSilverChest, false);
            show(objVideoWoodChest, true);
            // This wait replaces the one the loop above has just used, so the video chest is
            // checked a second time; otherwise its first countdown text would come from the old
            // length.
            timeChestFixedWatchVideoChest = ShopTables::FIRST_VIDEO_CHEST_WAIT;
            Check(video());
        } else {
            show(objVideoSilverChest, true);
            show(objVideoWoodChest, false);
        }
        SetTimerChestActive();
    } else {
        // The starts are already in memory, so a later showing only works out the remaining times
        // again and begins new ticks.
        for (auto& c : free_) Check(c);
    }
    for (auto& slot : listCardEnemyDailyDeals)
        if (slot) slot->Load();
    // Starts the deals countdown. If the period has run out meanwhile, its tick goes straight on
    // to picking new cards.
    CheckDailyDealsState();
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

// A taken offer's next chest once the opening screen has handed back (and, at the first showing
// after a restart, the chests a quit left unopened).
void MenuShop::update() { OfferChests::Poll(); }

void MenuShop::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

// ---- start times ------------------------------------------------------------------------------

void MenuShop::SetStartTimeAllChest() {
    const std::pair<Instant*, const char*> keys[] = {{&startDateTimeFreeSilverChest, strRMSFreeSilverChestStartTime},
                                                     {&startDateTimeFreeTimerChest, strRMSFreeTimerChestStartTime},
                                                     {&startDateTimeWatchVideoChest, strRMSWatchVideoChestStartTime},
                                                     {&startDateTimeDailyDeals, strRMSDailyDealsStartTime}};
    for (auto [into, key] : keys)
        if (!loadStart(*into, key)) storeNow(*into, key);
    if (engine::Prefs::hasKey(strRMSCounterTimer)) counterTimer = engine::Prefs::getInt(strRMSCounterTimer, 0);
}

// Unlike SetStartTimeAllChest, this goes through RestartWait for a missing chest start, which also
// sets the panels and the tick. The deals start is only loaded, as the deals tick stores a new one
// when the period is over.
void MenuShop::Loading() {
    // Every chest begins as waiting, even one whose time is already up; its tick then finds
    // nothing remaining and moves it to OPEN_ACTIVE.
    for (auto& c : free_) *c.state = ChestState::WAIT_TIME;
    if (!loadStart(*silver().start, silver().key)) RestartWait(silver());
    // Must come before the timer chest's RestartWait, because the length of that wait depends on
    // counterTimer.
    if (engine::Prefs::hasKey(strRMSCounterTimer)) counterTimer = engine::Prefs::getInt(strRMSCounterTimer, 0);
    if (!loadStart(*timer().start, timer().key)) RestartWait(timer());
    if (!loadStart(*video().start, video().key)) RestartWait(video());
    loadStart(startDateTimeDailyDeals, strRMSDailyDealsStartTime);
}

void ShopWatchTimes::LoadOrStart() { MenuShop::SetStartTimeAllChest(); }

// The smallest of the three remaining times, so it tells when the first free chest is due. With
// 300, 4000 and 90 seconds left the result is 90. The timer chest's share depends on counterTimer,
// so LoadOrStart has to run first.
int64_t ShopWatchTimes::FreeItemsLeft() {
    return std::min({G::GetTimeRemaning(MenuShop::startDateTimeFreeSilverChest, ShopTables::SILVER_CHEST_WAIT),
                     G::GetTimeRemaning(MenuShop::startDateTimeFreeTimerChest, MenuShop::GetTimeChestFixedFreeTimerChest()),
                     G::GetTimeRemaning(MenuShop::startDateTimeWatchVideoChest, MenuShop::timeChestFixedWatchVideoChest)});
}

int64_t ShopWatchTimes::DailyDealsLeft() {
    return G::GetTimeRemaning(MenuShop::startDateTimeDailyDeals, ShopTables::DAILY_DEALS_PERIOD);
}

// Wait and kind both come from the same counter, so raising counterTimer moves the two on
// together.
float MenuShop::GetTimeChestFixedFreeTimerChest() { return ShopTables::TimerChestWait(counterTimer); }
ChestType MenuShop::GetChestTypeFreeTimer() { return ShopTables::TimerChestKind(counterTimer); }

// ---- the free chests' waits ---------------------------------------------------------------------

void MenuShop::Check(Free& c) {
    *c.remaining = G::GetTimeRemaning(*c.start, c.wait());
    text(*c.text, countdown(*c.remaining));
    // A chest may have only one tick. Check is called again on each showing and restart, and a
    // leftover coroutine would go on writing the same text and state.
    if (c.tick) stopCoroutine(c.tick);
    c.tick = startCoroutine(Tick(&c));
}

engine::Coroutine MenuShop::Tick(Free* c) {
    // A chest that is already open needs no countdown, only its panels put right.
    if (*c->state != ChestState::WAIT_TIME) {
        if (*c->state == ChestState::OPEN_ACTIVE) ShowOpen(*c, true);
        co_return;
    }
    ShowOpen(*c, false);
    // With nothing remaining the loop is skipped and the chest opens without waiting a second.
    while (*c->remaining > 0) {
        co_await engine::WaitForSeconds(1);
        // Worked out afresh from the start time instead of subtracting one, so late wake-ups do
        // not add up to a drift. While the start is NotSet the last value stands and the loop
        // keeps waiting.
        if (*c->start != NotSet) *c->remaining = G::GetTimeRemaning(*c->start, c->wait());
        // The state may have changed during the second of waiting; ending here keeps this tick
        // from overwriting the text or opening the chest.
        if (*c->state != ChestState::WAIT_TIME) co_return;
        text(*c->text, countdown(*c->remaining));
    }
    if (*c->state == ChestState::WAIT_TIME) {
        *c->state = ChestState::OPEN_ACTIVE;
        ShowOpen(*c, true);
    }
}

// The two panels are opposites, so exactly one of them is asked to show; the slot picture follows
// the same flag.
void MenuShop::ShowOpen(Free& c, bool open) {
    show(*c.open, open);
    show(*c.timer, !open);
    if (auto* img = c.img->get()) img->sprite = open ? "ui_chest_slot_open" : "ui_chest_slot_wait";
}

void MenuShop::RestartWait(Free& c) {
    *c.state = ChestState::WAIT_TIME;
    // The old tick is stopped before the start time changes, then Check begins a new one. The
    // state has to be WAIT_TIME by then, or the new tick would show the chest as open and end.
    if (c.tick) stopCoroutine(c.tick);
    storeNow(*c.start, c.key);
    ShowOpen(c, false);
    Check(c);
}

// ---- taps ---------------------------------------------------------------------------------------

void MenuShop::ShowNoNetwork() {
    MenuBattle* page = MenuBattle::instance.get();
    // The dialog belongs to the battle page; without that page or its dialog nothing is shown.
    if (!page || !page->menuCheckNetwork) return;
    page->menuCheckNetwork->gameObject()->setActive(true);
    page->menuCheckNetwork->Reset();
}

void MenuShop::OpenChest(const Chest& chest) {
    // The state switches first, and only then is the opening screen looked up and given the chest.
    // StateMenuShop is passed along as the page to return to.
    SwitchHomeState(GameState::StateMenuOpenChest);
    if (MenuOpenChest* opening = MenuOpenChest::instance) opening->Reset(chest, GameState::StateMenuShop);
}

void MenuShop::OpenChestForSpecialOffer(const Chest& chest, EnemyType card) {
    SwitchHomeState(GameState::StateMenuOpenChest);
    if (MenuOpenChest* opening = MenuOpenChest::instance)
        opening->ResetForSpecialOffer(chest, GameState::StateMenuShop, card, 0);
}

void MenuShop::OnClickSilverChest() {
    if (!G::IsServerTimeAvailable()) {
        ShowNoNetwork();
        return;
    }
    // RestartWait below puts the state back to WAIT_TIME, so a second quick tap ends here and
    // cannot open another chest.
    if (chestStateFreeSilverChest != ChestState::OPEN_ACTIVE) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    engine::log::info("================ OnClickShopFreeChest");
    OpenChest(Chest(toInt(ChestType::Silver)));
    RestartWait(silver());
    MenuCommon::CheckLeftShopButtonYellowActive();
}

void MenuShop::OnClickTimerChest() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (!G::IsServerTimeAvailable()) {
        ShowNoNetwork();
        return;
    }
    if (chestStateFreeTimerChest != ChestState::OPEN_ACTIVE) return;
    engine::log::info("================ OnClickShopTimerFreeChest");
    // The kind is read before the counter goes up, so the player gets the chest that was on
    // display. With counterTimer at 2, the chest of step 2 opens and the wait of step 3 begins.
    OpenChest(Chest(toInt(GetChestTypeFreeTimer())));
    ++counterTimer;
    // Not saved here: RestartWait saves Prefs just below, when it stores the new start time. It
    // must also follow the increment, since the new wait's length depends on it.
    engine::Prefs::setInt(strRMSCounterTimer, counterTimer);
    RestartWait(timer());
    // Name and picture now announce the next chest, the one the new wait leads to.
    text(txtFreeTimerChestName, MenuGlobal::GetChestName(GetChestTypeFreeTimer()) + "\n" + StringConstants::Chest);
    SetTimerChestActive();
    MenuCommon::CheckLeftShopButtonYellowActive();
}

void MenuShop::OnClickWatchVideo() {
    // Blocks further taps while an ad is in progress. The paths that show no ad clear the flag
    // themselves; after a shown ad, onAdClosed clears it.
    if (videoButtonClicked) return;
    if (!G::CheckInternetConnectionNew()) {
        ShowNoNetwork();
        return;
    }
    videoButtonClicked = true;
    if (chestStateWatchVideoChest != ChestState::OPEN_ACTIVE) {
        videoButtonClicked = false;
        return;
    }
    SoundManager::Play(SOUND::BUTTON_CLICK);
    AdMobSdkManager* ads = Singleton<AdMobSdkManager>::Instance();
    if (ads && ads->IsRewardedAdAvailable()) {
        // The reward and this listener are registered before the ad is shown, so that its closing
        // can be reported to onAdClosed.
        ads->setReward(RewardType::OPEN_CHEST, 1, this);
        ads->ShowRewardedAd("ShopMenuWatchVideoOpenChest");
    } else {
        SSTools::ShowMessage("Sorry video ad not available. Try after sometime.", SSTools::Position::bottom,
                             SSTools::Time::twoSecond);
        videoButtonClicked = false;
    }
    engine::log::info("================ OnClickShopVideo");
}

void MenuShop::onAdClosed(RewardType _rewardType, int) {
    if (_rewardType == RewardType::OPEN_CHEST) {
        // Read before Earned, so it describes the phase the video was watched in, whatever Earned
        // does to the count.
        const bool first = VideoChestCounter::FirstPhase();
        if (auto chest = VideoChestCounter::Earned()) {
            OpenChest(Chest(toInt(*chest)));
            if (first) {
                // The first phase's wait ends with its chest. The new length has to be set before
                // RestartWait, which counts down with it.
                timeChestFixedWatchVideoChest = ShopTables::VIDEO_CHEST_WAIT;
                show(objVideoWoodChest, false);
                show(objVideoSilverChest, true);
            }
            WatchVideoCounter(false);
            RestartWait(video());
            MenuCommon::CheckLeftShopButtonYellowActive();
        } else {
            // No chest yet: only the counter text changes. The wait is not restarted and the chest
            // stays open, so the next video can be watched straight away.
            WatchVideoCounter(false);
        }
    }
    videoButtonClicked = false;
}

// With true the stored count goes back to zero before the text is drawn; with false only the text
// is refreshed.
void MenuShop::WatchVideoCounter(bool isResetValue) {
    if (isResetValue) {
        engine::Prefs::setInt(VideoChestCounter::COUNTER_KEY, 0);
        engine::Prefs::save();
    }
    text(txtWatchVideoCounter, VideoChestCounter::Text());
}

void MenuShop::SetTimerChestActive() {
    const ChestType kind = GetChestTypeFreeTimer();
    show(objTimerWoodChest, kind == ChestType::Wood);
    show(objTimerSilverChest, kind == ChestType::Silver);
    show(objTimerGoldChest, kind == ChestType::Gold);
}

// ---- daily deals ---------------------------------------------------------------------------------

void MenuShop::ShowDailyDealsText() {
    // Without server time the remaining time cannot be relied on, so the fetching text stands in
    // for the countdown.
    text(txtDailyCardsTime, G::IsServerTimeAvailable()
                                ? StringConstants::New_cards_will_appear_in + " " + countdown(remaingTimeDailyDeals)
                                : StringConstants::Fetching);
}

void MenuShop::CheckDailyDealsState() {
    remaingTimeDailyDeals = G::GetTimeRemaning(startDateTimeDailyDeals, ShopTables::DAILY_DEALS_PERIOD);
    ShowDailyDealsText();
    if (dealsTick_) stopCoroutine(dealsTick_);
    dealsTick_ = startCoroutine(DailyDealsTick());
}

engine::Coroutine MenuShop::DailyDealsTick() {
    // When the period is over the tick picks new cards and stores a new start, and
    // CheckDailyDealsState then begins the next tick, so the deals renew for as long as the page
    // runs.
    while (remaingTimeDailyDeals > 0) {
        co_await engine::WaitForSeconds(1);
        if (startDateTimeDailyDeals != NotSet)
            remaingTimeDailyDeals = G::GetTimeRemaning(startDateTimeDailyDeals, ShopTables::DAILY_DEALS_PERIOD);
        ShowDailyDealsText();
    }
    ResetDailyDealsTimerActive(true);
}

// With false the slots get new cards but the running period keeps its start; with true a new
// period begins as well.
void MenuShop::ResetDailyDealsTimerActive(bool isTimeReset) {
    if (dealsTick_) stopCoroutine(dealsTick_);
    std::vector<EnemyType> found;
    // Cards are numbered from 1 up to and including TOTAL_CARDS. Without a GloalConstants instance
    // the found list stays empty and Pick still runs.
    if (G::instance)
        for (int k = 1; k <= G::TOTAL_CARDS; ++k)
            if (G::instance->IsCardFound(static_cast<EnemyType>(k))) found.push_back(static_cast<EnemyType>(k));
    // Picks are matched to slots by index, so Pick has to return an entry for each slot, empty
    // slots included, even when no card has been found.
    auto picks = DailyDealPick::Pick(found, static_cast<int>(listCardEnemyDailyDeals.size()), &G::GetCardTypeRarity);
    for (size_t i = 0; i < listCardEnemyDailyDeals.size(); ++i)
        if (auto* slot = listCardEnemyDailyDeals[i].get()) slot->Reset(picks[i]);
    if (isTimeReset) storeNow(startDateTimeDailyDeals, strRMSDailyDealsStartTime);
    CheckDailyDealsState();
}

// ---- back, scroll, texts ----------------------------------------------------------------------------

void MenuShop::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // One press closes one dialog, the first shown in this order. A dialog with a HomePage
    // component handles back itself; one without, such as MenuNotEnoughGems, is simply hidden.
    // Only with none shown does back leave the shop.
    for (auto* dialog : {&menuPurchesCoins, &menuNotEnoughGems, &menuPurchesCardsDailyDeals}) {
        if (ShopUi::shown(*dialog)) {
            if (auto* page = (*dialog)->getComponent<HomePage>()) page->Back();
            else (*dialog)->setActive(false);
            return;
        }
    }
    if (MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck) {
        SwitchHomeState(GameState::StateMenuCards);
    } else if (MenuCommon* top = MenuCommon::instance.get()) {
        top->OnclickBattle(false);
    }
}

// Positions run from 1 at the top to 0 at the bottom. With fromTop the page first jumps to the
// top, so the glide downwards looks the same wherever the player was.
void MenuShop::ScrollTo(float to, bool fromTop) {
    engine::ScrollRect* s = scrollRect.get();
    if (!s) return;
    if (fromTop) s->setVerticalNormalizedPosition(1);
    engine::Tweens::to(
        s, std::function<float()>([s] { return s->verticalNormalizedPosition(); }),
        std::function<void(float)>([s](float v) { s->setVerticalNormalizedPosition(v); }), to, 1);
}

void MenuShop::GoToShopGems() { ScrollTo(0.12f, true); }
void MenuShop::GoToShopCoins() { ScrollTo(0, true); }
// Glides up from the current position; a jump to the top first would leave nothing to scroll.
void MenuShop::GoToShopFreeChest() { ScrollTo(1, false); }

void OpenShopAt(ShopSection section) {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (!canvas) return;
    // Already on the shop page, only the scroll is needed. Otherwise the top bar's shop button is
    // preferred, and the state is set directly when there is no top bar.
    if (canvas->gameState != GameState::StateMenuShop) {
        if (MenuCommon* top = MenuCommon::instance.get()) top->OnClickShop();
        else canvas->SetGameState(GameState::StateMenuShop);
    }
    // Looked up after the switch because the page sets Instance when it is enabled; still empty,
    // the call ends without scrolling.
    MenuShop* shop = MenuShop::Instance.get();
    if (!shop) return;
    switch (section) {
        case ShopSection::FreeChests: shop->GoToShopFreeChest(); break;
        case ShopSection::GemPacks: shop->GoToShopGems(); break;
        case ShopSection::CoinPacks: shop->GoToShopCoins(); break;
    }
}

void MenuShop::SetTxtLAll() {
    using SC = StringConstants;
    // Countdown texts get only their font here, as their words are rewritten by the ticks.
    for (auto* t : {&txtLCoins, &txtLGems, &txtLChest, &txtLDailyDeals, &txtFreeSilverChestTimer, &txtWatchVideoChestTimer,
                    &txtDailyCardsTime, &txtFreeTimerChestTimer, &txtFreeTimerChestName, &txtLFree1, &txtLFree2,
                    &txtLWatchVideo, &txtLFreeChest1, &txtLNextIn1, &txtLFreeChest2, &txtLNextIn2, &txtLFreeChest3,
                    &txtLNextIn3, &txtSilverChest})
        SC::SetFont(*t);
    text(txtLDailyDeals, SC::Daily_Deals);
    text(txtLChest, SC::Chest);
    text(txtLGems, SC::Gems);
    text(txtLCoins, SC::Coins);
    text(txtSilverChest, SC::Silver + "\n " + SC::Chest);
    text(txtLFree1, SC::Free);
    text(txtLFree2, SC::Free);
    text(txtLWatchVideo, SC::Watch_Video);
    for (auto* t : {&txtLFreeChest1, &txtLFreeChest2, &txtLFreeChest3}) text(*t, SC::Free_Chest);
    for (auto* t : {&txtLNextIn1, &txtLNextIn2, &txtLNextIn3}) text(*t, SC::Next_In);
    text(txtLSpecialOffers, SC::Special_Offer);
    // Built from the current counter, so a language change keeps naming the chest now being waited
    // for.
    text(txtFreeTimerChestName, MenuGlobal::GetChestName(GetChestTypeFreeTimer()) + "\n" + SC::Chest);
    // The slots and cards hold texts of their own, so the page passes the refresh on; empty
    // references are skipped.
    for (auto& s : listCardEnemyDailyDeals)
        if (s) s->SetTxtLAll();
    for (auto& c : listShopChest)
        if (c) c->SetTxtLAll();
    for (auto& c : listShopGemsCard)
        if (c) c->SetTxtLAll();
    for (auto& c : listShopCoinsCard)
        if (c) c->SetTxtLAll();
}

// Values match the initial ones in the class, 18000 for the video wait included. Prefs are left
// alone, so stored start times are read again at the next load.
void MenuShop::ResetStatics() {
    Instance.reset();
    startDateTimeFreeSilverChest = startDateTimeFreeTimerChest = startDateTimeWatchVideoChest = startDateTimeDailyDeals =
        NotSet;
    counterTimer = 0;
    timeChestFixedWatchVideoChest = 18000;
    remaingTimeDailyDeals = -1;
}
