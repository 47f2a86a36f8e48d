#pragma once
// One property row of the card info and upgrade screens: icon, name, the current value and, on a
// growing row, what the next level adds (or, on the upgrade screen, the value counting up).
#include <string>

#include "core/CharPropertyType.h"
#include "core/EnemyType.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CharInfoPropertyElement : public engine::Component {
public:
    engine::Ref<engine::Image> imgIcon, BG;
    // The row's background: green for a row that grows with the level, white for a fixed one.
    engine::Color colorGreen{0.80f, 0.93f, 0.74f, 1}, colorWhite{1, 1, 1, 1};
    engine::Ref<engine::Text> nameProperty, countCurrent, countUpgrade;

    void fields(engine::Fields& f) override;
    // A row of the kind; `growing` rows split their text at "+" into value and gain.
    void Reset(CharPropertyType row, EnemyType kind, bool growing);
    void SetValue(const std::string& value);

    // The value and the gain of a growing row's text ("120+8" -> "120", "8"); a text without "+"
    // keeps its value and has no gain.
    struct Split {
        std::string value, gain;
    };
    static Split SplitGrowing(const std::string& text);
    // "+8", or "$8" in Hindi; "" for no gain.
    static std::string GainText(const std::string& gain);
    // A fixed row's text: in Hindi the decimal point is written "-".
    static std::string FixedText(std::string text);
};
