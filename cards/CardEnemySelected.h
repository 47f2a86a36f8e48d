#pragma once
// One card tile of the collection screen (a deck tile or a grid tile): a real card with its NEW
// badge, level, copies toward the next level, elixir and bar; a card not found yet (dimmed,
// "Not Found"); or an empty deck slot ("Empty Card"). A tap opens the select panel, places the
// waiting card in replace mode, or says the card is not found.
#include <memory>

#include "cards/BattleDeck.h"
#include "platform/engine/Component.h"

class Card;
namespace engine {
class Image;
class Scrollbar;
class Text;
}  // namespace engine

class CardEnemySelected : public engine::Component {
public:
    engine::Ref<engine::Image> imgCard, imgScrollBar;
    engine::Ref<engine::Text> txtLevel, txtCount, txtElixir, txtEmpty, txtNew;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::GameObject> objNew, objElixir, objBar;
    // A deck tile's slot (cardNun for a grid tile).
    BattleDeckCardNo battleDeckCardNo = BattleDeckCardNo::cardNun;

    std::shared_ptr<Card> card;
    bool isFound = false;

    static constexpr const char* imgScrollBarBlue = "ui_bar_fill_blue";
    static constexpr const char* imgScrollBarGreen = "ui_bar_fill_green";

    void fields(engine::Fields& f) override;
    void awake() override;

    bool IsDeckTile() const { return battleDeckCardNo != BattleDeckCardNo::cardNun; }
    bool IsEmpty() const { return !card; }
    EnemyType Type() const;
    // A card (found or not), or none for an empty deck slot.
    void Reset(std::shared_ptr<Card> c, bool found = true);
    void Reload() { Reset(card, isFound); }
    // After an upgrade: the XP flies from this tile to the top bar's XP counter, then a Reload.
    void ReloadWithXpVisible();
    // Whether the card has the copies and the coins for its next level.
    bool IsUpgradable() const;
    void OnClickCard() { SetDefaultEnemyInfo(true); }
    void SetDefaultEnemyInfo(bool tapped);
    // Copies held against the next level's need, as a bar: full when nothing is needed.
    static float BarFill(int have, int need);
};
