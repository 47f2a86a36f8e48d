#pragma once
// The home frame over every page: the top bar (coins, gems, trophies, level and experience bar,
// name and photo, settings) and the tab bar (Shop, Battle, Cards) with its badges.
#include <string>

#include "core/DateTimeText.h"
#include "core/TextRefresh.h"
#include "menus/ChestState.h"
#include "menus/TopBarRefresh.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
class Scrollbar;
}  // namespace engine

class MenuCommon : public engine::Component, public TextRefresh {
public:
    static inline engine::Ref<MenuCommon> instance;
    engine::Ref<engine::Image> leftShop, leftBattle, leftCards;
    engine::Ref<engine::Image> leftShopPnlActive, leftShopPnlActiveOnShop;
    engine::Color colorAlfa{1, 1, 1, 0};
    engine::Vec3 zoomLeftBtn{1.12f, 1.12f, 1.12f};
    engine::Vec3 normalLeftBtn{1, 1, 1};
    engine::Ref<engine::Text> txtCoinsCount, txtGemsCount, txtXp, txtCups, txtName, txtNewCardNo, txtLevelNo;
    engine::Ref<engine::Image> imgMyPhoto;
    engine::Ref<engine::GameObject> objNewCardNoShow;
    static inline int NEW_CARD_FOUND = 0;
    engine::Ref<engine::Scrollbar> scrollbarXp;
    engine::Ref<engine::GameObject> objCoin, objGem;
    engine::Ref<engine::GameObject> objLeftHud, objBackButton, objImgRedCotion;
    static inline bool IS_RED_COTION_ACTIVE = false;
    engine::Ref<engine::Text> txtLShop, txtLBattle, txtLCards;

    // ---- the free Wood chest of the top bar ---------------------------------------------------
    double requiredTimeToComplited = 0;  // 0 or 2147483647 stand for timeChestFixed
    static constexpr const char* strRMSStartTime = "strRMSStartTime";
    DateTimeText::Instant startDateTime{};
    int64_t remaingTime = -1;
    ChestState chestState = ChestState::WAIT_TIME;
    static constexpr double timeChestFixed = 7200;
    engine::Ref<engine::Image> imgTopHudFreeChest;
    engine::Ref<engine::GameObject> TopHudFreeChestOpen, TopHudFreeChestTimer;
    engine::Ref<engine::Text> txtFreeChestTimer, txtLFreeChest, txtLNextIn, txtLFreeChestOpen;

    void GetRMSData();
    void CheckFreeChestState();
    void TopHudFreeChestTimerActive();
    void TopHudFreeChestOpenActive();
    void SetUITimerActive();
    void OnClickTopHudFreeChest();
    void FreeOpenChest();
    // The countdown text: the formatter's, or "Fetching" at a year or more.
    static std::string FreeChestText(int64_t remaining);

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;

    void SetCoinsAndGemsAndXp();
    void NameEdited();
    void SetImgMyPhoto();
    void SetTxtLAll() override;
    void SetAnimCoins(bool isOver);
    void SetAnimGems(bool isOver);
    void SetAnimCups(bool isOver);
    void SetAnimXp(bool isOver);

    void OnClickShop();
    void OnclickBattle(bool ShowAd);
    void OnClickBattleTab() { OnclickBattle(true); }
    void OnClickCards();
    void OnClickBackForOnlineBattleDack();
    void OnClickCoinShop();
    void OnClickGemsShop();
    void OnClickSetting();
    void OnClickEditProfile();
    void OnClickOnUserInfo();
    // The experience panel: a click, then 2 experience points (whether a control calls it is the scene's).
    void OnClickXpCountPanl();

    static void SetNewCardFound();
    void ShowCardSectionIndication();
    static void SetActiveRedCotion(bool isActive);
    void SetLeftShopPnlActive(bool on);
    // The Shop tab's watchers: the highlight off, the shop's waits loaded, both watchers running.
    static void CheckLeftShopButtonYellowActive();

    // The experience text, level and bar fill for a level and count; safe for any level.
    struct XpLook {
        std::string text;
        int level;
        float bar;
    };
    static XpLook XpFor(int level, int count);

    // Tests: the statics back to process start.
    static void ResetStatics();

private:
    enum class Tab { Shop, Battle, Cards };
    void SelectTab(Tab tab);
    void ShowXp(int level, int count);
    bool TopBarBlocked() const;
    bool ShortcutsBlocked() const;
    engine::Coroutine BattleTabSteps(bool showAd);
    engine::Coroutine StartWait();
    engine::CoroutineHandle freeChestWait_;
    // Light the Shop highlight (and the red dot once a run) when a free item is ready; the red dot
    // when the daily deals renew.
    engine::Coroutine StartWaitLeftShopButtonYellowActive();
    engine::Coroutine StartWaitDailyDealsCardsActive();
    engine::CoroutineHandle freeItemWatch_, dealsWatch_;
    double RequiredTime();
    bool isShowAdCouroutineStarted = false;
    int languageSub_ = 0;
};
