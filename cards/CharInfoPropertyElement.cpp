/*
 * Fills one property row of a card from the texts MenuGlobal supplies. Reset takes the row's
 * single text and, for a growing row, splits it into a current value and a gain; a fixed row shows
 * it whole. SetValue later replaces just the current value and leaves the rest of the row as Reset
 * drew it.
 */
#include "cards/CharInfoPropertyElement.h"

#include <algorithm>

#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(CharInfoPropertyElement);

void CharInfoPropertyElement::fields(engine::Fields& f) {
    f("imgIcon", imgIcon);
    f("BG", BG);
    f("colorGreen", colorGreen);
    f("colorWhite", colorWhite);
    f("nameProperty", nameProperty);
    f("countCurrent", countCurrent);
    f("countUpgrade", countUpgrade);
}

CharInfoPropertyElement::Split CharInfoPropertyElement::SplitGrowing(const std::string& text) {
    const auto plus = text.find('+');
    if (plus == std::string::npos) return {text, ""};
    // The cut is at the first plus, so "120+8+2" would give "120" and "8+2".
    return {text.substr(0, plus), text.substr(plus + 1)};
}

std::string CharInfoPropertyElement::GainText(const std::string& gain) {
    if (gain.empty()) return "";
    // The parentheses make the sign be chosen before the gain is joined to it.
    return (GloalConstants::LANGUAGE_TYPE == 2 ? "$" : "+") + gain;
}

std::string CharInfoPropertyElement::FixedText(std::string text) {
    // Works on the by-value copy and changes each point: "1.5" becomes "1-5".
    if (GloalConstants::LANGUAGE_TYPE == 2) std::replace(text.begin(), text.end(), '.', '-');
    return text;
}

void CharInfoPropertyElement::Reset(CharPropertyType row, EnemyType kind, bool growing) {
    for (auto* t : {nameProperty.get(), countCurrent.get(), countUpgrade.get()}) StringConstants::SetFont(t);
    StringConstants::SetText(nameProperty.get(), MenuGlobal::GetNameCharPropertyType(row));
    if (imgIcon) imgIcon->setSprite(MenuGlobal::GetImgIconCharPropertyType(row));
    // A property without information becomes an empty text, so the row shows a blank value.
    const std::string text = MenuGlobal::GetUpgradeInfoCharPropertyType(row, kind).value_or("");
    if (BG) BG->color = growing ? colorGreen : colorWhite;
    if (growing) {
        const Split s = SplitGrowing(text);
        StringConstants::SetText(countCurrent.get(), s.value);
        StringConstants::SetText(countUpgrade.get(), GainText(s.gain));
        // Set both ways, since a reused row may have had its gain label hidden earlier.
        if (countUpgrade) countUpgrade->gameObject()->setActive(!s.gain.empty());
    } else {
        StringConstants::SetText(countCurrent.get(), FixedText(text));
        StringConstants::SetText(countUpgrade.get(), "");
        if (countUpgrade) countUpgrade->gameObject()->setActive(false);
    }
}

void CharInfoPropertyElement::SetValue(const std::string& value) { StringConstants::SetText(countCurrent.get(), value); }
