#pragma once
// The result screen of a campaign level (the tutorial battle's too). It settles the level from the
// crowns as soon as it opens: coins, the first-win chest, stars, the next level unlocked, the
// difficulty counter, the tutorial completion, and saves. What follows on screen is presentation
// only, so leaving early loses nothing.
// Face: the saved game keeps the flag; the home screen opens the won gold chest.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "shop/AdMobSdkManager.h"

namespace engine {
class AnimPlayer;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class MenuWinLoseOffline : public engine::Component, public IAdListner {
public:
    // A campaign reward chest waits to be opened on the home screen.
    static inline bool IS_CHEST_OPEN_FROM_OFFLINE_WIN = false;

    int videoRewardValue = 50;
    engine::Ref<engine::GameObject> imgCrossBo, imgTower, imgTimer;
    engine::Ref<engine::GameObject> objWinVictory, objLoseDefeated, objHeroTxtGroupForWin;
    engine::Ref<engine::GameObject> objBtnReplay, objBtnContinue, objBtnClaim2X, objCoins;
    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::GameObject> chest, objChestFull, pnlCoin, pnlButtonGroup, objConfity, btnHome;
    engine::Ref<engine::Image> chestImage, imgBtnClaim2X;
    engine::Ref<engine::Text> txtChestName, txtRewards, txtVideoCoins, txtReplay, txtContinue, txtVideoCoinCount;
    engine::Ref<engine::Text> txtVictory, txtLose;
    // The objective icons' images, switched off while the rate-us popup is up; the popup itself.
    engine::Ref<engine::Image> imgCrossBoForRateUs, imgTowerForRateUs, imgTimerForRateUs;
    engine::Ref<engine::GameObject> objMenuRateUs;
    // The darker backdrop that comes up once the title has landed.
    engine::Ref<engine::Image> imgRedBlueGradiant;
    // The hero after a win and after a loss.
    engine::Ref<engine::AnimPlayer> skeletonGraphicHero, skeletonGraphicHeroLoose;

    int countCoins = 0;
    bool isWin = false;
    bool disableWatchVideo = true;
    bool EnableBackKey = true;
    // The resting heights of the button panel and the title group, kept while they travel in.
    float yPnlButtn = 0, posYOfVictory = 0;
    static constexpr float ButtonsStartY = -400;
    // What this result settled: the crowns counted, the chest stored (-1 none; a ChestType), whether
    // the slots were full (the first-win chest, if any, lost; "Chest Slots Full!" shown), and whether
    // it was the tutorial battle.
    int crowns = 0;
    int chestWon = -1;
    bool chestLost = false;
    bool wasTutorial = false;
    bool videoPaid = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    // The labels take the current language's font each time the screen opens.
    void onEnable() override;

    void Reset(bool isWon);
    void onAdClosed(RewardType _rewardType, int _videoRewardValue) override;
    void OnClickClaim2X();
    void OnClickContinue();
    void OnClickReplay();
    void OnClickHome();
    void OnClickBack();
    void EnableDisableShildsForRateUs(bool isActive);

    // Presentation steps, called by name.
    void ShowTransition();
    void ShowTransitionLoose();
    void ShowVictoryIconZoom();
    void ShowVictoryIconMove();
    void MoveVictoryOnPlace();
    void ShowShiles();
    void CrossBoShildActive();
    void CaselTowerShildActive();
    void TimerShildActive();
    void ShieldPlaceSound();
    void ShowReword();
    void ShowChest();
    void ShowButtonGroup();
    void ShowHeroLoose();
    void PlayHeroIdealAnim();
    void StarConfity();
    void StopConfity();
    void PlaySoundGamePlay();

private:
    void settleChest();
    void startTransition();
    static engine::RectTransform* rectOf(const engine::Ref<engine::GameObject>& go);
    static void slideY(const engine::Ref<engine::GameObject>& go, float y, float seconds);
    bool restingKept_ = false;
    void CheckRateUsPop();
    bool rateUsShown() const;
    void goHome(bool toBattlePage);
};
