#pragma once
// One deck tab of a deck screen, and the deck rules both deck screens share: reading the active
// deck for a battle, writing one slot, filling empty slots from the found cards, and the average
// elixir text.
// Face: the matchmaking screen reads the active deck.
#include <array>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "platform/engine/Component.h"

// A deck tile's slot number: 0 none, 1..8 the slots.
enum class BattleDeckCardNo : int32_t { cardNun = 0, card1, card2, card3, card4, card5, card6, card7, card8 };

// The deck screen a tab belongs to; a tab's click goes to it.
class DeckTabOwner {
public:
    virtual ~DeckTabOwner() = default;
    virtual void SelectDeckTab(int deck, bool playSound) = 0;
};

class BattleDeck : public engine::Component {
public:
    int battleDectNo = 1;
    std::array<EnemyType, 8> cards{EnemyType::Nun, EnemyType::Nun, EnemyType::Nun, EnemyType::Nun,
                                   EnemyType::Nun, EnemyType::Nun, EnemyType::Nun, EnemyType::Nun};
    bool PlaySound = true;

    void fields(engine::Fields& f) override;
    void awake() override;
    // The tab's button: its deck screen shows this deck.
    void OnClickBattleDeck();

    // Stores the type into this tab's deck at the slot number and saves; no display changes.
    void SaveAndDisplayCard(BattleDeckCardNo slot, EnemyType type) const;

    // The active deck in slot order; empty or unknown slots are -1.
    static std::array<EnemyType, 8> GetEnemyTypeFromActiveBattleDeck();
    // The active deck with its empty slots first filled from the found cards (and saved), as the deck
    // screens show it: a screen reached without passing a deck screen still shows the cards played.
    static std::array<EnemyType, 8> FilledActiveBattleDeck();

    // One deck tile as a screen shows it: the slot number it carries and the card it shows.
    struct Tile {
        BattleDeckCardNo slot = BattleDeckCardNo::cardNun;
        EnemyType type = EnemyType::Nun;
    };
    // What the pass put outside the deck (the collection screen's grids).
    struct FillGrids {
        std::vector<EnemyType> found, notFound;
    };
    // Puts every found card type (1..TOTAL_CARDS, ascending) that no tile shows into the first empty
    // tile, saved into deckNumber one slot at a time; the rest go to the grids.
    static FillGrids AutoFill(std::vector<Tile>& tiles, int deckNumber);

    // The average elixir cost of the tiles' cards: single precision, rounded to hundredths with
    // halves to even.
    static float AverageElixir(const std::vector<EnemyType>& tiles);
    // "Average Elixir Cost : 3.62" (Hindi: " % " and "-" for the decimal point).
    static std::string AverageElixirText(const std::vector<EnemyType>& tiles);
    // A float in its shortest form (3.5, 4, 3.62).
    static std::string ShortestFloat(float value);
};
