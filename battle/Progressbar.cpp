/*
 * Draws two kinds of health bar. Progressbar finds its owner among its parents once, in start(),
 * and takes side and level from it; later calls change only the fill, the text or the bar colour.
 * ProgressbarWinScreen is given its numbers through SetWinScreenValues, and repeated
 * IsProgressFull calls then refill it step by step.
 */
#include "battle/Progressbar.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "combat/HeroMovement.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(Progressbar);
KR_COMPONENT(ProgressbarWinScreen);

namespace {
}  // namespace

void Progressbar::fields(engine::Fields& f) {
    f("barBlue", barBlue);
    f("barRed", barRed);
    f("barFill", barFill);
    f("displayValues", displayValues);
    f("text", text);
    f("isShowLevelCount", isShowLevelCount);
    f("objLevel", objLevel);
    f("bgRedLevelCount", bgRedLevelCount);
    f("bgBlueLevelCount", bgBlueLevelCount);
    f("txtLevelCount", txtLevelCount);
}

std::string Progressbar::floatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
    return std::string(buf, r.ptr);
}

void Progressbar::showSide(bool mine) {
    show(barBlue, mine);
    show(bgBlueLevelCount, mine);
    show(barRed, !mine);
    show(bgRedLevelCount, !mine);
    // The other side's objects face the other way; turning the number keeps it readable.
    if (txtLevelCount) txtLevelCount->transform().setLocalEulerAngles({0, mine ? 0.0f : 180.0f, 0});
}

void Progressbar::start() {
    StringConstants::SetFont(txtLevelCount);
    StringConstants::SetFont(text);
    if (auto* unit = gameObject()->getComponentInParent<EnemyMovement>()) {
        showSide(unit->isMineUpdated());
        // Levels are stored from 0 and shown from 1, so levelUpgrade 0 reads "1". The value is
        // read only here; a later change does not reach the label.
        if (txtLevelCount) txtLevelCount->text = std::to_string(unit->levelUpgrade + 1);
    } else if (auto* hero = gameObject()->getComponentInParent<HeroMovement>()) {
        showSide(hero->isMineUpdated());
        if (txtLevelCount) txtLevelCount->text = std::to_string(hero->levelUpgrade + 1);
    } else {
        // A bar with neither a unit nor a hero above it is shown as this client's own.
        showSide(true);
    }
    show(objLevel, isShowLevelCount);
}

void Progressbar::setProgress(float progress) {
    if (barFill) barFill->fillAmount = progress;
    // A progress of 0.75 prints "7.5/10".
    if (displayValues && text) text->text = floatText(progress * 10) + "/10";
}

// Swaps only the two bars; the level badge and the turned number stay as showSide left them.
void Progressbar::SetColor(bool isMine) {
    show(barBlue, isMine);
    show(barRed, !isMine);
}

void ProgressbarWinScreen::fields(engine::Fields& f) {
    f("bar", bar);
    f("displayValues", displayValues);
    f("text", text);
    f("red", red);
    f("blue", blue);
    f("barBlue", barBlue);
    f("barRed", barRed);
    f("barFill", barFill);
    f("maxValue", maxValue);
    f("currentValue", currentValue);
    f("diff", diff);
    f("isBlueActive", isBlueActive);
}

void ProgressbarWinScreen::start() {
    if (isBlueActive) {
        show(barBlue, true);
        show(barRed, false);
    } else {
        if (barBlue) barBlue->color = red;
        show(barBlue, false);
        show(barRed, true);
    }
}

void ProgressbarWinScreen::SetWinScreenValues(bool isMineHero, float max, float current, float opponentMax,
                                              float opponentCurrent) {
    maxValue = max;
    currentValue = current;
    // One step is a hundredth of what the side with more health is missing, so both bars can
    // refill at the same pace. With 400 of 1000 against 200 of 1000 it is (1000 - 400) / 100 = 6,
    // whichever of the two this bar shows. On a tie the opponent's values are used.
    diff = (current > opponentCurrent ? max - current : opponentMax - opponentCurrent) / 100;
    if (bar) bar->color = isMineHero ? blue : red;
    setProgress();
}

void ProgressbarWinScreen::setProgress() {
    // No maximum (an opponent hero that never came) is an empty bar, not a division by zero.
    if (bar) bar->fillAmount = maxValue > 0 ? std::clamp(currentValue / maxValue, 0.0f, 1.0f) : 0;
    // Halves go to the even neighbour, as the value text always has.
    if (displayValues && text)
        text->text = std::to_string(static_cast<long>(std::nearbyint(currentValue))) + "/" +
                     std::to_string(static_cast<long>(std::nearbyint(maxValue)));
}

// Writes to barFill instead of bar and leaves currentValue and maxValue alone.
void ProgressbarWinScreen::setProgress(float progress) {
    if (barFill) barFill->fillAmount = progress;
    if (displayValues && text) text->text = Progressbar::floatText(progress * 10) + "/10";
}

// Each call advances the bar, so it is not a plain query. Capping at the maximum lets the last
// step land exactly: 98 plus 6 of 100 becomes 100 and returns true.
bool ProgressbarWinScreen::IsProgressFull() {
    currentValue = std::min(maxValue, currentValue + diff);
    setProgress();
    return currentValue >= maxValue;
}

void ProgressbarWinScreen::SetColor(bool isMine) {
    if (bar) bar->color = isMine ? blue : red;
}
