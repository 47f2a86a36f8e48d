#pragma once
// The campaign level map of the home scene: the selected level, the scroll to the newest level, the
// deck preview of a picked level, the start and the replay of a campaign level, and the campaign
// progress the result screens record (stars per level, the number of unlocked levels).
// Face: the loading dispatch, the hero, the towers and matchmaking read the selected level.
#include <vector>

#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace engine {
class ScrollRect;
}  // namespace engine
class LevelButton;
class MenuOfflineBattleDeck;

class MenuChallenges : public engine::Component, public HomePage {
public:
    static inline int levelCurrentSelected = 0;  // 0-based
    static inline engine::Ref<MenuChallenges> instance;
    // An advertisement that never reports closing is given up after this long.
    static constexpr double AD_WAIT_CAP_SECONDS = 30;

    engine::Ref<MenuOfflineBattleDeck> menuOfflineBattleDake;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> objHandFTUE;
    std::vector<engine::Ref<LevelButton>> listLevelButton;
    bool isShowAdCouroutineStarted = false;
    // Where ResetScroll sent the map (its horizontal position), -1 before it ran.
    float scrollTarget = -1;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    void Entered(GameState previous) override;
    void Back() override { OnClickBack(false); }

    void OnClickLevelBtn(int levelID);
    void LoadLevel(int levelID);
    void LoadSelectedLevel() { LoadLevel(levelCurrentSelected); }
    static void OnClickReplayOffline();
    // A won level's crowns become its stars when better; winning the newest level unlocks the next.
    static void UPDATAE_MAX_UNLOCK_LEVEL();
    static void UPDATAE_LEVEL_STAR_ONLY();
    // Stars recorded for a level index (0 when none).
    static int StarsOf(int level);
    void ResetScroll();
    void SetActiveHandLevelButton();
    void OnClickBack(bool ShowAd);
    void OnClickBackButton() { OnClickBack(true); }

private:
    static bool recordStars();
    static void startLevel();
    void setHand(bool on);
    engine::Coroutine ReturnToBattlePage(bool showAd);
};
