#pragma once
// The online deck page, shown before online play: the player's photo, the deck tabs, the active
// deck's eight cards read-only with their average elixir, and Battle, Play with friend, Change
// and close. Switching a tab here makes that deck the active one and fills its empty slots. The
// first visit ever makes the Battle button pop.
// Face: the home frame and the Cards page read the come-from flag; the shop's back reads it too.
#include <memory>
#include <vector>

#include "cards/BattleDeck.h"
#include "core/TextRefresh.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

class Card;
class CardOfflineBattleDeck;
class MenuCharactorInfo;
namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class MenuOnlineBattleDeck : public engine::Component, public HomePage, public DeckTabOwner, public TextRefresh {
public:
    // Cards or Shop was opened from this page; the tab bar shows a back button instead.
    static inline bool IS_COME_FROM_MenuOnlineBattleDeck = false;
    static inline engine::Ref<MenuOnlineBattleDeck> instance;
    static constexpr const char* PREF_FIRST_VISIT = "StateMenuOnlineButton";
    // An interstitial that never reports closing is given up after this long.
    static constexpr double AD_WAIT_CAP_SECONDS = 30;

    engine::Ref<engine::GameObject> menuCheckNetwork;  // the no-network dialog
    engine::Ref<engine::Text> txtAvgAlixerCost;
    engine::Ref<engine::Image> imgPhoto;
    std::vector<engine::Ref<CardOfflineBattleDeck>> listCard;
    engine::Ref<MenuCharactorInfo> menuCharactorInfo;
    std::vector<engine::Ref<BattleDeck>> battleDecks;
    engine::Ref<engine::RectTransform> imgTrangle;
    engine::Ref<engine::GameObject> objTabs, menuPlayWithFriends, menuUpdateOnline, menuPlayWithFriendJoinRoom;
    engine::Ref<engine::Text> txtONLINEBATTLEDACKTITLE, txtOnlineBattleDeck, txtChange, TextCards, txtPlayWith, TextFriend,
        txtRandom, TextBattle;
    engine::Ref<engine::GameObject> imgButtonOnline, objBlastOnlineBtn;

    float avgCostElixer = 0;
    // The deck tab this page shows.
    int selectedDeck = 0;
    bool isShowAdCouroutineStarted = false;

    static constexpr double POP_SECONDS = 0.1, BLAST_SECONDS = 1;
    static constexpr float POP_SCALE = 0.8f;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void Entered(GameState) override { Reset(); }
    void Back() override { OnClickCancleWithoutSound(false); }

    void Reset();
    void SetTxtLAll() override;
    // A tab: the page shows that deck, it becomes the active deck and its empty slots are filled.
    void SelectDeckTab(int deck, bool playSound) override;
    void SetAvrageElixerCount();
    void SetImgMyPhoto();

    void OnClickBattleButton();
    void OnClickPlayWithFriendBattleButton();
    void OnClickChangeButton();
    void OnClickCancle(bool showAdvertisement);
    void OnClickClose() { OnClickCancle(true); }
    void OnClickCancleWithoutSound(bool showAdvertisement);
    void OnClickEditProfile();
    void OnClickOnCard(std::shared_ptr<Card> card);

private:
    // No network: the dialog, and nothing starts. A newer app needed: the update dialog.
    bool onlineEntryStops();
    void showDeck();
    engine::Coroutine BattleButtonPop();
    engine::Coroutine Leave(bool showAdvertisement);
    int languageSub_ = 0;
};
