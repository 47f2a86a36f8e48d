#pragma once
// The result screen of online and bot matches: settles the match from the crowns (trophies, coins,
// statistics, the chest of the cycle, the last-match preference) as soon as it opens, and saves;
// what follows on screen is only presentation.
// Face: the match connection opens it, runs the rematch exchange through it and marks a restored result.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ProgressbarWinScreen;

class MenuWinLose : public engine::Component {
public:
    static inline bool IS_COLLECT_COINS_FROM_WIN = false;
    static inline bool IS_COLLECT_GEMS_FROM_WIN = false;

    std::vector<engine::Ref<engine::Image>> imgHeroCrown, imgEnemyCrown;
    std::vector<engine::Ref<engine::Image>> imgHeroCrownForRateUs, imgEnemyCrownForRateUs;
    engine::Ref<engine::Text> txtHeroName, txtEnemyName, txtCountCup, txtCountCupEnemy, txtCountCoin;
    engine::Ref<engine::GameObject> objHeroVicory, objHeroLoser, objEnemyVicory, objEnemyLoser;
    engine::Ref<engine::GameObject> chest, objChestFull, pnlCoin, pnlButtonOk, btnHome, btnNext;
    engine::Ref<engine::Text> txtVictory, txtEnemyVictory, txtChestName, txtRewards, txtRematch;
    engine::Ref<engine::Image> chestImage, rematchBtn;
    engine::Ref<ProgressbarWinScreen> healtBarHeroSelf, healtBarHeroEnemy;
    engine::Ref<engine::GameObject> pleaseWaitPanel, heroMsgPanel, enemyMsgPanel;
    engine::Ref<engine::Text> txtHeroMsg, txtEnemyMsg;

    int countCup = 0, countCupEnemy = 0, countCoins = 0;
    bool isWin = false, isDraw = false, disableRematch = false;
    bool isOnHeroHealthConsider = false;
    static inline bool DisableReMatchForcefully = false;
    // The rematch exchange.
    bool heroRematchPressed = false, opponentRematchPressed = false, heroMsgShown = false, IsOpponentMsgShown = false;
    bool CheckAtUpdate = true, CheckOnDisconnect = true, HeroDisconnected = false;
    // The chest this result stored (-1 none), and whether the list had no room for it.
    int chestWon = -1;
    bool chestLost = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void update() override;

    // Settles and shows the result; the crowns decide, isWon is only logged.
    void Reset(bool isWon);
    void enableRematchButton();
    void disableRematchButton();
    void EnableDisableShildsForRateUs(bool isActive);
    void OnClickHome();
    void OnClickNext();
    void OnClickSystemBack() { OnClickNext(); }
    void OnClickRematch();
    void OpenHeroMsg(const std::string& msg);
    void OpenEnemyMsg(const std::string& msg, bool rematch, bool disablerematchButton);
    void OnDissConnectionAtResult();
    void disablePleaseWaitPanel();

    // Crowns lit on the screen's icons (clamped to the icons there are).
    static int litCount(int crowns, size_t icons);
    // "+N", "0" or "-N".
    static std::string signedText(int n);

private:
    void showChest();
    void leave(bool toBattlePage);
};
