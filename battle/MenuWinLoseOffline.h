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
class Image;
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

    int countCoins = 0;
    bool isWin = false;
    bool disableWatchVideo = true;
    bool EnableBackKey = true;
    // What this result settled: the crowns counted, the chest stored (-1 none; a ChestType), whether
    // a first-win chest was lost to full slots, and whether it was the tutorial battle.
    int crowns = 0;
    int chestWon = -1;
    bool chestLost = false;
    bool wasTutorial = false;
    bool videoPaid = false;

    void fields(engine::Fields& f) override;
    void awake() override;

    void Reset(bool isWon);
    void onAdClosed(RewardType _rewardType, int _videoRewardValue) override;
    void OnClickClaim2X();
    void OnClickContinue();
    void OnClickReplay();
    void OnClickHome();
    void OnClickBack();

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
    void ShowHeroLoose() {}
    void StarConfity();
    void StopConfity();
    void PlaySoundGamePlay();

private:
    void settleChest();
    void goHome(bool toBattlePage);
};
