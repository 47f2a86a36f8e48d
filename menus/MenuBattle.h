#pragma once
// The Battle page: the home hero, the campaign and online buttons with the online lock, the four
// chest slots and the won chests that fly into them, the tutorial hands of this page and every
// match start of the home scene.
// Face: the hero reads the health the page shows; matchmaking's panels start the online scene and
// show or hide the idle hero.
#include <optional>
#include <string>
#include <vector>

#include "core/ChestType.h"
#include "core/TextRefresh.h"
#include "menus/GameState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class AnimPlayer;
class Image;
class Text;
}  // namespace engine
class ChestRightHudBattle;
class MenuCheckNetwork;
enum class ChestState : int32_t;

class MenuBattle : public engine::Component, public TextRefresh {
public:
    std::vector<engine::Ref<ChestRightHudBattle>> chestRightHudBattle;
    static inline engine::Ref<MenuBattle> instance;
    static inline int CHEST_BLANK_AVAILABLE = 0;
    engine::Ref<engine::GameObject> heroObj;
    engine::Ref<engine::GameObject> coinTrailForCoin, coinTrailForCoinOfflineWin, coinTrailForGems;
    std::vector<engine::Ref<engine::GameObject>> afterWinChest;
    std::vector<engine::Ref<engine::GameObject>> gotoChest;
    engine::Ref<engine::AnimPlayer> skeletonGraphicHero;
    engine::Ref<engine::GameObject> FTUEHandAnimOnChest_1_2, FTUEHandAnimOnChest_4;
    engine::Ref<engine::GameObject> objPlayOfflineLevel;
    engine::Ref<engine::Image> imgButtonOnline, imgChallege, imgBattle;
    engine::Ref<engine::Text> txtPlayOfflineLevel;
    engine::TemplateRef prefebCoinTrail;
    engine::Ref<engine::GameObject> objLock, objOnlineButtonShine, objMenuOnlineButtonFTUE;
    engine::Ref<engine::GameObject> objLastHandOnOfflineButton, objLastHandOnOnlineButton;
    static inline bool isFTUEOnOnlineButtonDone = false;
    engine::Ref<engine::Text> txtLOfflineMode, txtLCampaign, txtLOnlineMode, txtLBattle;
    // The friend button's label, from the table's two words.
    engine::Ref<engine::Text> txtLPlayWithFriend;
    engine::Ref<MenuCheckNetwork> menuCheckNetwork;
    engine::Ref<engine::GameObject> menuUpdateOnline;
    engine::Ref<engine::GameObject> menuPlayWithFriend;
    std::vector<engine::Ref<engine::GameObject>> DebugButtons;
    int EntryCounter = 0;
    bool IsAnimSet = false;
    int totalBlack = 0;
    static inline bool OnlineButtonClick = false, OfflineButtonClick = false;
    static inline bool MenuOnlineButtonFtueOn = false;
    static inline bool MenuChestFtueOn = false;
    engine::Ref<engine::Text> txtHeroHealth;
    static inline float HeroHealth = 10;
    bool IsChallengeMapScrolled = false;
    // Where the Battle page's own coin fly-in starts and lands.
    engine::Ref<engine::GameObject> objSpwan, endPos;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void start() override;
    void update() override;

    // ---- the page --------------------------------------------------------------------------
    void Reset();
    void OnClickBack();
    void CheckForOnlineButton();
    void CheckforOnlineButtonFtue();
    void ActiveHandLastHandOnOnlineButton();
    void ActiveHandLastHandOnOfflineButton();
    void SetTxtLAll() override;
    bool IsOnlineLocked() const;
    // The hand on the campaign button is up (the top bar and this page ignore taps then).
    bool IsOfflineHandShown() const;

    // ---- match starts ----------------------------------------------------------------------
    void OnClickOfflinePlay();
    void OnClickOnlinePlay();
    void OnClickPlayWithFriend();
    void GotoOnlineBattle();
    // Into the matchmaking scene, for a random opponent or a friend's room.
    static void OnlinePlay();
    static void OnlinePlayRandom();
    static void OnlinePlayPlayWithFriend();
    // Whether the home screen shows this page.
    static bool OnBattlePage();
    void OnClicTestMode();
    void OnClickHeroHealth();
    void AddDebugChest(int chestType);

    // ---- won chests and the slots ----------------------------------------------------------
    void FillChest();
    void OnClickFindChestAndFill(int chestType, int index);
    void OnClickFindChestAndFill();  // the menu tutorial's chest
    void AfterWinCollectChest(int chestType, int counter);
    void BlankChestCalculate();
    void SetChestState(ChestState chestState);
    void OpenChest(ChestType chest);
    void ChestOpenFromOfflineWin();
    void CoinsFlyOffline();
    // The chest pass of Reset: won chests, lock release, every slot rebuilt and counted.
    void ChestPass();

    // ---- hero ------------------------------------------------------------------------------
    void SetHeroIdealAnim();
    // The idle clip for a draw a in 1..99.
    static const char* HeroIdleClipFor(int a);
    void PlayFTUE0();
    void HidePlayOfflineLevel();

    // Tests: the statics back to process start.
    static void ResetStatics();

private:
    engine::Coroutine HideHintAfter();
    engine::Coroutine FadeLoop();
    engine::Coroutine Landing(int counter, ChestType type, ChestState landAs);
    // Won-chest flights under way, per slot: their list entries are cleared only when they land.
    static inline bool inFlight_[4] = {false, false, false, false};
    void StartOnlineButtonTutorial();
    // A newer app on the server: the update popup stands before every online entry.
    bool UpdateGateStops();
    // Online play still locked: the campaign hint shows for 2 s instead.
    bool OnlineLockStops();
    static void StartOnlineScene(bool withFriend);
    // The deck page's buttons reach the static starts through these.
    void StartOnline() { OnlinePlay(); }
    void StartOnlineWithFriend() { OnlinePlayPlayWithFriend(); }
    void HeroShown(bool on);
    engine::CoroutineHandle fadeLoop_;
    int languageSub_ = 0;
};
