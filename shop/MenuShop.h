#pragma once
// The shop page: one vertical scroll with three free chests behind server-time waits (the Silver
// chest every 24 hours, the timer chest on a cycle of six, the watch-video chest), the daily deals
// and their period, the offers, and the gem and coin packs. Its statics keep the waits across
// reloads of the home scene.
#include <array>
#include <vector>

#include "cards/Chest.h"
#include "core/GloalConstants.h"
#include "core/TextRefresh.h"
#include "menus/ChestState.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "shop/IAdListner.h"
#include "shop/ShopSections.h"

namespace engine {
class Image;
class Text;
class ScrollRect;
}  // namespace engine
class CardEnemyDailyDeals;
class ShopChest;
class ShopCoinCard;
class ShopGemCard;

class MenuShop : public engine::Component, public HomePage, public IAdListner, public TextRefresh {
public:
    using Instant = GloalConstants::Instant;
    static constexpr Instant NotSet{};  // the "minimum" date-time: no wait started

    static inline engine::Ref<MenuShop> Instance;
    static inline Instant startDateTimeFreeSilverChest{}, startDateTimeFreeTimerChest{}, startDateTimeWatchVideoChest{},
        startDateTimeDailyDeals{};
    static inline int counterTimer = 0;
    static inline float timeChestFixedWatchVideoChest = 18000;
    static inline int64_t remaingTimeDailyDeals = -1;

    static constexpr const char* strRMSFreeSilverChestStartTime = "strRMSFreeSilverChestStartTime";
    static constexpr const char* strRMSFreeTimerChestStartTime = "strRMSFreeTimerChestStartTime";
    static constexpr const char* strRMSWatchVideoChestStartTime = "strRMSWatchVideoChestStartTime";
    static constexpr const char* strRMSDailyDealsStartTime = "strRMSDailyDealsStartTime";
    static constexpr const char* strRMSCounterTimer = "strRMSCounterTimer";

    engine::TemplateRef prefebCoinTrail;
    engine::Ref<engine::Image> imgSilverChestFree, imgWatchVideo, imgTimerChestFree;
    engine::Ref<engine::GameObject> pnlSilverChestOpen, pnlSilverChestTimer, pnlWatchVideoOpen, pnlWatchVideoTimer,
        pnlTimerChestOpen, pnlTimerChestTimer;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Text> txtFreeSilverChestTimer, txtWatchVideoChestTimer, txtWatchVideoCounter, txtDailyCardsTime,
        txtFreeTimerChestTimer, txtFreeTimerChestName;
    std::vector<engine::Ref<CardEnemyDailyDeals>> listCardEnemyDailyDeals;
    std::vector<engine::Ref<ShopChest>> listShopChest;
    std::vector<engine::Ref<ShopGemCard>> listShopGemsCard;
    std::vector<engine::Ref<ShopCoinCard>> listShopCoinsCard;
    engine::Ref<engine::GameObject> objTimerWoodChest, objTimerSilverChest, objTimerGoldChest, objVideoWoodChest,
        objVideoSilverChest;
    engine::Ref<engine::Text> txtLFree1, txtLFree2, txtLWatchVideo, txtLFreeChest1, txtLNextIn1, txtLFreeChest2, txtLNextIn2,
        txtLFreeChest3, txtLNextIn3, txtLDailyDeals, txtLChest, txtLGems, txtLCoins, txtSilverChest, txtLSpecialOffers;
    // The dialogs shown over the page, closed first by back.
    engine::Ref<engine::GameObject> menuPurchesCoins, menuNotEnoughGems, menuPurchesCardsDailyDeals;

    bool videoButtonClicked = false;
    int64_t remaingTimeFreeSilverChest = -1;
    ChestState chestStateFreeSilverChest = ChestState::WAIT_TIME;
    int64_t remaingTimeWatchVideoChest = -1;
    ChestState chestStateWatchVideoChest = ChestState::WAIT_TIME;
    int64_t remaingTimeFreeTimerChest = -1;
    ChestState chestStateFreeTimerChest = ChestState::WAIT_TIME;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    // HomePage: the back key.
    void Entered(GameState) override {}
    void Back() override { OnClickBack(); }

    static void SetStartTimeAllChest();
    static float GetTimeChestFixedFreeTimerChest();
    static ChestType GetChestTypeFreeTimer();

    void GoToShopGems();
    void GoToShopCoins();
    void GoToShopFreeChest();
    void OnClickSilverChest();
    void OnClickTimerChest();
    void OnClickWatchVideo();
    void onAdClosed(RewardType _rewardType, int _videoRewardValue) override;
    void ResetDailyDealsTimerActive(bool isTimeReset);
    void ResetDailyDeals() { ResetDailyDealsTimerActive(true); }
    void OnClickBack();
    void SetTxtLAll() override;
    void WatchVideoCounter(bool isResetValue);

    // Opens a chest on the opening screen, coming back to the shop.
    static void OpenChest(const Chest& chest);
    static void OpenChestForSpecialOffer(const Chest& chest, EnemyType card);
    // The battle page's no-network dialog.
    static void ShowNoNetwork();

    // Tests: the statics back to process start.
    static void ResetStatics();

private:
    // One free chest: where its fields live and what it is called.
    struct Free {
        Instant* start;
        const char* key;
        float (*wait)();
        engine::Ref<engine::Text>* text;
        engine::Ref<engine::GameObject>*open, *timer;
        engine::Ref<engine::Image>* img;
        ChestState* state;
        int64_t* remaining;
        engine::CoroutineHandle tick;
    };
    std::array<Free, 3> free_{};  // Silver, timer chest, video chest
    Free& silver() { return free_[0]; }
    Free& timer() { return free_[1]; }
    Free& video() { return free_[2]; }

    void Check(Free& c);
    engine::Coroutine Tick(Free* c);
    void ShowOpen(Free& c, bool open);
    void RestartWait(Free& c);
    void CheckDailyDealsState();
    engine::Coroutine DailyDealsTick();
    void ShowDailyDealsText();
    void SetTimerChestActive();
    void ScrollTo(float to, bool fromTop);
    void Loading();

    bool loaded_ = false;
    engine::CoroutineHandle dealsTick_;
    int languageSub_ = 0;
};
