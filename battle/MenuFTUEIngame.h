#pragma once
// The first battle's tutorial: ten steps, each with its action and panel. Holds (steps 1, 2 and the
// panel of step 7) dim the screen and drop every step change until "tap to continue" shows.
// Face: touch steering reads the step; units set it.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}
class GameStarter;

class MenuFTUEIngame : public engine::Component {
public:
    static inline int STEP_COUNTER = 0;  // 0 (none) or 1 to 10
    static inline MenuFTUEIngame* instance = nullptr;
    static constexpr float HoldSeconds = 1.5f;

    engine::Ref<engine::GameObject> objCurrentStep;
    engine::Ref<engine::GameObject> obj1WelCome, obj2LetCover, obj3RightClick, obj4AttackAtomatic, obj5LeftClick,
        obj6NoLetsCombine, obj7Tap1stCard, obj8Tap2ndCard;
    engine::Ref<GameStarter> gameStarter;
    engine::Ref<engine::GameObject> obBlackGredient;
    bool isTapHold = false;
    engine::Ref<engine::GameObject> objTapToContinue, objPlaceLeft, objPlaceRight;
    engine::Ref<engine::Text> txtWelcomToKolvane, txtLetsCoversome, txtTapRightSide, Txt4ChampionWillAttack,
        txtTapAndHoldLeftSide, txtNowLetscombine, txtTapOnTheCARD, txtTapOnTheCARD1, txtTapToContinue;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    // Outside the tutorial battle, or during a hold, nothing moves. Without a tutorial in the scene
    // only the counter moves.
    static void SetSTEP_COUNTER(int counter);
    void OnClickSetCounter(int counter);
    void ShowTapToContinue();
    void PlayFTUE();
    void ShowHand();
    void SetTxtLAll();

private:
    template <int N>
    void clickTo() {
        OnClickSetCounter(N);
    }
    void advance(int counter);
    void hold();
    bool started_ = false;
};
