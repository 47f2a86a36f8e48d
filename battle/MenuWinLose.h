#pragma once
// The result screen of online and bot matches: settles the match from the crowns (trophies, coins,
// statistics, the chest of the cycle, the last-match preference) as soon as it opens, and saves;
// what follows on screen is only presentation, run as delayed calls by name.
// Face: the match connection opens it, runs the rematch exchange through it and marks a restored result.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace engine {
class AnimPlayer;
class Image;
class Text;
}  // namespace engine
class ChestAnimator;
class ProgressbarWinScreen;

class MenuWinLose : public engine::Component {
public:
    static inline bool IS_COLLECT_COINS_FROM_WIN = false;
    static inline bool IS_COLLECT_GEMS_FROM_WIN = false;
    static inline bool DisableReMatchForcefully = false;

    // ---- scene data ----
    // Crown icons: 0 crown tower, 1 castle, 2 timer; each sits on a holder (its parent).
    std::vector<engine::Ref<engine::Image>> imgHeroCrown, imgEnemyCrown;
    std::vector<engine::Ref<engine::Image>> imgHeroCrownForRateUs, imgEnemyCrownForRateUs;
    engine::Ref<engine::Text> txtHeroName, txtEnemyName, txtCountCup, txtCountCupEnemy, txtCountCoin;
    engine::Ref<engine::GameObject> objHeroVicory, objHeroLoser, objEnemyVicory, objEnemyLoser;
    engine::Ref<engine::Text> txtHeroLoser, txtEnemyLoser;
    engine::Ref<engine::GameObject> chest, objChestFull;
    // The won chest's display object, made under `chest` when the chest shows.
    engine::Ref<ChestAnimator> chestAnimator;
    // Skeletons drawn on the canvas: the two heroes loop "win", "loose" or "idal"; the towers stand.
    engine::Ref<engine::AnimPlayer> skeletonGraphicHero, skeletonGraphicEnemy, skeletonGraphicTowerHero,
        skeletonGraphicTowerEnemy;
    engine::Ref<engine::GameObject> objTowerCrossHero, objTowerTikHero, objTowerCrossEnemy, objTowerTikEnemy;
    engine::Ref<ProgressbarWinScreen> healtBarHeroSelf, healtBarHeroEnemy;
    engine::Ref<engine::Image> imgHeroPhoto, imgEnemyPhoto;
    engine::Ref<engine::GameObject> pnlCoin, pnlButtonOk, objConfity;
    engine::Ref<engine::GameObject> imgRedBlueGradiant, imgTMPForVictoryPos, imgTMPForVictoryPosEnemy;
    engine::Ref<engine::Text> txtVictory, txtEnemyVictory, txtChestName, txtRewards, txtRematch;
    engine::Ref<engine::GameObject> objHeroTxtGroupForWin, objEnemyHeroTxtGroupForWin;
    engine::Ref<engine::GameObject> heroGroupMove, enemyHeroGroupMove;
    engine::Ref<engine::GameObject> objMenuRateUs, objRewordCoinSparkleYellow;
    engine::Ref<engine::GameObject> pleaseWaitPanel, heroMsgPanel, enemyMsgPanel;
    engine::Ref<engine::Text> txtHeroMsg, txtEnemyMsg;
    engine::Ref<engine::Image> rematchBtn;
    engine::Ref<engine::GameObject> btnHome, btnNext;

    // ---- settled result ----
    int countCup = 0, countCupEnemy = 0, countCoins = 0;
    bool isWin = false, isDraw = false;
    // The chest this result stored (-1 none), and whether the list had no room for it.
    int chestWon = -1;
    bool chestLost = false;
    // The clip each figure loops ("win", "loose", "idal"; empty while hidden).
    std::string heroFigure, enemyFigure;

    // ---- presentation and rematch flags ----
    engine::Vec3 posYOfVictory{};
    float xHero = 0, xEnemyHero = 0, yPnlButtn = 0, yTxtVictory = 0;
    bool isOnHeroHealthConsider = false, isScaleHeathDone = false, ShowHealthAnimation = false;
    bool disableRematch = false, heroRematchPressed = false, opponentRematchPressed = false;
    bool heroMsgShown = false, IsOpponentMsgShown = false;
    bool CheckAtUpdate = true, CheckOnDisconnect = true, HeroDisconnected = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;
    void update() override;

    // Names of the scene items that are missing; the battle scene's screen must have none.
    std::vector<std::string> missingSceneItems() const;

    // Settles and shows the result; the crowns decide, isWon is only logged.
    void Reset(bool isWon);
    void disablePleaseWaitPanel();
    void enableRematchButton();
    void disableRematchButton();
    void EnableDisableShildsForRateUs(bool isActive);
    void HealthRefill();
    void SoundConfityPlay();

    void OnClickRematch();
    void OnClickHome();
    void OnClickNext();
    void OnClickBack();
    void OnClickSystemBack();
    void OpenHeroMsg(const std::string& msg);
    void OpenEnemyMsg(const std::string& msg, bool rematch, bool disablerematchButton);
    void OnDissConnectionAtResult();

    // The steps of the presentation, each a delayed call of the one before.
    void ShowTransition();
    void ShowTransitionLoose();
    void ShowVictoryIconZoom();
    void ShieldPlaceSound();
    void ShowVictoryIconMove();
    void ShowHealthAnim();
    void MoveVictoryOnPlace();
    void ShowShiles();
    void CrossBoShildActive();
    void CaselTowerShildActive();
    void TimerShildActive();
    void CrossBoShildActiveLoose();
    void CaselTowerShildActiveLoose();
    void TimerShildActiveLoose();
    void ShowReword();
    void ShowChest();
    void ShowButtonGroup();
    void ShowHeroLoose();
    void StarConfity();
    void StopConfity();

    // Crowns lit on the screen's icons (clamped to the icons there are).
    static int litCount(int crowns, size_t icons);
    // "+N", "0" or "-N".
    static std::string signedText(int n);

private:
    void settleChest();
    void HeroWinLose(int hero, int enemy);
    void TowerWinLose(int hero, int enemy);
    void OnDraw();
    void transition(bool won);
    void crownIcon(bool mine, size_t index);
    void leave(bool toBattlePage);
    void setFonts();
    engine::Coroutine bubble(engine::Ref<engine::GameObject> panel, engine::Ref<engine::Text> text, std::string msg,
                             bool first, bool rematch, bool disable);
    engine::Coroutine healthSettle();
    int hero_ = 0, enemy_ = 0;
    bool rateUsHooked_ = false;
    std::string rematchSprite_;
};
