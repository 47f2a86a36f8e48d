#pragma once
// The home scene's screen state machine: the page objects, which page is on top, the current
// state, and the first screen of every entry of the home scene.
#include "menus/GameState.h"
#include "platform/engine/Component.h"

class GameStateCanvas : public engine::Component {
public:
    engine::Ref<engine::GameObject> objGameState;
    GameState gameState = GameState::StateMenuBattle;
    engine::Ref<engine::GameObject> objSplash;
    engine::Ref<engine::GameObject> objMenuBattle, objMenuShop, objMenuCard, objMenuChestInfo, objMenuCommon,
        objMenuOpenChest, objMenuChalleges, objMenuSetting, objMenuLogin, objMenuDailyReword, objMenuEditProfile,
        objMenuExit, objMenuChestSlotFull, objMenuOnlineBattleDeck;
    engine::Ref<engine::GameObject> objMenuForceUpdate;
    engine::Ref<engine::GameObject> objMenuFirstLanguage;

    // A reference, so code that outlives the home scene (the battle's back key) reads it as gone.
    static inline engine::Ref<GameStateCanvas> instance;
    // The state of the last switch; survives the home scene for the battle scene's back key.
    static inline GameState lastGameState = GameState::StateMenuBattle;

    bool isDailyRewordActive = false;
    bool isShowAdCouroutineStarted = false;

    // A launch interstitial that never reports its close gives up after this long (real time).
    static constexpr double AD_WAIT_CAP_SECONDS = 60;
    // How long the launch waits for the server's time before it decides about the daily reward.
    static constexpr double SERVER_TIME_WAIT_SECONDS = 5;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void SetGameState(GameState s);
    GameState GetGameState() const { return gameState; }
    static GameStateCanvas* Instance() { return instance.get(); }
    // The current state while the home scene lives, else the last one it had.
    static GameState CurrentState();
    static bool IsOnlineButtonFtueAvailable();
    void ShowAdAndProceed(int index);
    void DeActivateSplash(int index);

    // The page object a state makes current; nullptr for StateGamePlay.
    engine::GameObject* PageOf(GameState s) const;

    // Tests: the statics back to process start.
    static void ResetStatics();

private:
    engine::Coroutine FirstScreen();
    void LaunchScreen();
    engine::Coroutine ShowAdAndProceedSteps(int index);
    void HideHomeHero();
};
