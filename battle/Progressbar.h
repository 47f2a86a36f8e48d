#pragma once
// The health bar over a unit, building or hero: blue on this client's side, red on the other, with
// the card level beside it. Its owner sets the fill whenever health changes.
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Progressbar : public engine::Component {
public:
    engine::Ref<engine::Image> barBlue, barRed, barFill;
    bool displayValues = false;
    engine::Ref<engine::Text> text;
    bool isShowLevelCount = true;
    engine::Ref<engine::GameObject> objLevel;
    engine::Ref<engine::GameObject> bgRedLevelCount, bgBlueLevelCount;
    engine::Ref<engine::Text> txtLevelCount;

    void fields(engine::Fields& f) override;
    // Colours and level number are chosen once, when the bar first runs.
    void start() override;

    // progress 0..1; with displayValues also "<progress x 10>/10".
    void setProgress(float progress);
    void SetColor(bool isMine);

    // A float as the game has always printed it: the shortest text that reads back the same.
    static std::string floatText(float v);

private:
    void showSide(bool mine);
};

// The hero health bar of the online crown HUD and of the online result screen.
class ProgressbarWinScreen : public engine::Component {
public:
    engine::Ref<engine::Image> bar;
    bool displayValues = false;
    engine::Ref<engine::Text> text;
    engine::Color red{1, 0.2f, 0.2f, 1}, blue{0.2f, 0.45f, 1, 1};
    engine::Ref<engine::Image> barBlue, barRed, barFill;
    float maxValue = 0, currentValue = 0, diff = 0;
    bool isBlueActive = true;

    void fields(engine::Fields& f) override;
    void start() override;

    void SetWinScreenValues(bool isMineHero, float max, float current, float opponentMax, float opponentCurrent);
    void setProgress();
    void setProgress(float progress);
    // One refill step; true once the bar is full.
    bool IsProgressFull();
    void SetColor(bool isMine);
};
