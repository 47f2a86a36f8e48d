#pragma once
// The rate-us popup of the result screens: asked for on every third result screen from the 4th,
// until the player picks a star rating (the counter then reads -10 for good). 1 to 4 stars lead to
// the feedback form, 5 stars to the app's store page.
// Face: the result screens ask whether to show it and wire their icons.
#include <functional>

#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}
class MenuFeedBack;

class MenuRateUs : public engine::Component, public TextRefresh {
public:
    static inline engine::Ref<MenuRateUs> instance;
    engine::Ref<MenuFeedBack> menufeedback;
    engine::Ref<engine::Text> txtRateUs, txtHavingFun, txtLetUsKnow, txt1To4Star, txt5Star;
    // The visible result screen takes its icons back (true) when the popup goes; set by the result screens.
    static inline std::function<void(bool)> EnableDisableShildsForRateUs;
    static constexpr int NEVER_AGAIN = -10;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;
    void SetTxtLAll() override;

    // Whether the result screen shows the popup now; counts the call.
    static bool CheckRateUpPopShow();
    void OnClickRateUs1_4();
    void OnClickRateUs();
    void OnClickBack();
    // Hide the popup and give the result screen its icons back.
    void Close();

    static void ResetStatics() { COUNTER_SHOW_RATEUS = 0; }

private:
    static inline int COUNTER_SHOW_RATEUS = 0;
    static void Store(int counter);
};
