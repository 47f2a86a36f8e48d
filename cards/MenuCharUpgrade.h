#pragma once
// The card upgrade screen. The upgrade itself (XP, coins, copies and the level) is paid in one go
// when the screen opens, with one save, so leaving the page mid-animation can never charge the
// coins without the level. The screen then only shows it: the bar drains, the level ticks up with
// a hit, and the growing rows count up to their new values, one a second; after the hit a tap
// closes.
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
class Scrollbar;
class Text;
}  // namespace engine

class MenuCharUpgrade : public engine::Component {
public:
    engine::Ref<engine::Image> imgCardEnemy, imgScrollBar;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Text> txtName, txtLevel, txtProgress, txtTouchToContinue;
    engine::Ref<engine::ParticleEffect> blast;
    std::vector<engine::Ref<CharInfoPropertyElement>> rows;

    std::shared_ptr<Card> card;
    engine::Ref<CardEnemySelected> tile;
    bool isHitDone = false;
    // What the screen shows: the level index and copies before the upgrade and the need paid.
    int oldLevel = 0, oldHave = 0, need = 0;

    static constexpr double MOVE_SECONDS = 0.5, TICK_SECONDS = 0.03, ROW_SECONDS = 1.0;
    static constexpr int TICKS = 10;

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
    engine::Coroutine Play();
    void close();
};
