#pragma once
// The card upgrade screen. The upgrade itself (XP, coins, copies and the level) is paid in one go
// when the screen opens, with one save, so leaving the page mid-animation can never charge the
// coins without the level. The screen then only shows it: the card slides from the middle to its
// place while the name and bar fade in, the bar drains as the card grows and brightens, the level
// ticks up with a hit and the card pulses; the growing rows appear one a second and count up to
// their new values. After the hit a tap closes, and the XP flies from the tile to the top bar.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

class Card;
class CardEnemySelected;
class CharInfoPropertyElement;
namespace engine {
class Image;
class ParticleEffect;
class CanvasGroup;
class Scrollbar;
class Text;
}  // namespace engine

class MenuCharUpgrade : public engine::Component {
public:
    engine::Ref<engine::Image> imgCardEnemy, imgScrollBar;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Text> txtName, txtLevel, txtProgress, txtTouchToContinue;
    engine::Ref<engine::ParticleEffect> blast, objParticleWaterFall, objParticleLoopEffect;
    engine::Ref<engine::CanvasGroup> barGroup;
    std::vector<engine::Ref<CharInfoPropertyElement>> rows;

    std::shared_ptr<Card> card;
    engine::Ref<CardEnemySelected> tile;
    bool isHitDone = false;
    // What the screen shows: the level index and copies before the upgrade and the need paid.
    int oldLevel = 0, oldHave = 0, need = 0;

    static constexpr double MOVE_SECONDS = 0.5, TICK_SECONDS = 0.03, ROW_SECONDS = 1.0, ZOOM_SECONDS = 0.5;
    static constexpr int TICKS = 10;
    static constexpr const char* BRIGHTNESS = "_BrightnessAmount";
    // The brightness after each drain tick: +0.3 while below 2, then +2.
    static float NextBrightness(float b) { return b < 2 ? b + 0.3f : b + 2; }

    // The whole upgrade: XP, coins, copies, level, one save. False (and nothing changed) when the
    // card is maxed or short of copies or coins.
    static bool Apply(Card& card);
    // The count-up of a growing row: from 90 % of the new value to it in tenths of the gain, as
    // floats, shown truncated; ends exactly on the new value.
    static std::vector<int> CountUpSteps(float oldValue, float newValue);

    void fields(engine::Fields& f) override;
    void awake() override;

    // Pays the upgrade and plays it; false when it could not be paid (the screen stays shut).
    bool Reset(std::shared_ptr<Card> c, CardEnemySelected* fromTile);
    void OnClickTap();
    // Back: only after the hit.
    bool Back();

private:
    engine::Coroutine Move();
    engine::Coroutine Bar();
    engine::Coroutine Zoom();
    engine::Coroutine Rows();
    engine::Coroutine CountRow(CharInfoPropertyElement* row, float newValue, std::string gain);
    void setBar(float count, float total);
    void close();
    // Where the card, the name and the bar stand when the screen is at rest.
    bool homesKnown_ = false;
    engine::Vec2 homeCard_, homeName_, homeBar_;
};
