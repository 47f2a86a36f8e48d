/*
 * Handles clicks on deck tabs and applies the shared rules for the three saved decks. A click
 * climbs the object tree to the screen that owns the tab. Battle code reads the active deck either
 * as stored or through a pass that turns it into tiles, fills the gaps with found cards and saves
 * each one. The active deck number is shared through MenuCardSelection, where 0 means not chosen
 * yet and sends readers to the stored preference. Slots count from 1 on tiles but from 0 in the
 * saved deck.
 */
#include "cards/BattleDeck.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cards/MenuCardSelection.h"
#include "core/GloalConstants.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"

using G = GloalConstants;

KR_COMPONENT(BattleDeck);

void BattleDeck::fields(engine::Fields& f) {
    f("battleDectNo", battleDectNo);
    f("PlaySound", PlaySound);
}

void BattleDeck::awake() { expose("OnClickBattleDeck", &BattleDeck::OnClickBattleDeck); }

void BattleDeck::OnClickBattleDeck() {
    // The search starts at the tab's own object and stops at the nearest owner. With no owner
    // above it, the click does nothing.
    for (engine::GameObject* g = gameObject(); g; g = g->parent())
        if (auto* owner = g->getComponent<DeckTabOwner>()) {
            owner->SelectDeckTab(battleDectNo, PlaySound);
            return;
        }
}

void MenuCardSelection::setBattleDeckActiveIndex() {
    // A deck already chosen in this run wins; the preference is read only while the number is
    // still 0.
    if (BATTLE_DECK_NO_ACTIVED != 0) return;
    int n = engine::Prefs::hasKey(PREF_BATTLE_DECK_NO_ACTIVED) ? engine::Prefs::getInt(PREF_BATTLE_DECK_NO_ACTIVED) : 1;
    if (n == 0) n = 1;
    // A stored 0 has quietly become deck 1 above. Any other bad number, such as 7, is logged and
    // the preference is overwritten, so the next start reads a valid deck.
    if (n < 1 || n > 3) {
        G::Log("BATTLE_DECK_NO_ACTIVED " + std::to_string(n) + " is not a deck; deck 1 is used");
        n = 1;
        engine::Prefs::setInt(PREF_BATTLE_DECK_NO_ACTIVED, n);
    }
    BATTLE_DECK_NO_ACTIVED = n;
}

void BattleDeck::SaveAndDisplayCard(BattleDeckCardNo slot, EnemyType type) const {
    // Slot numbers start at 1 and saved positions at 0, so card3 is written to position 2. The
    // slot must be card1 to card8, as cardNun would give -1.
    G::SetRMSBattleDeck(battleDectNo, static_cast<int>(slot) - 1, type);
}

std::array<EnemyType, 8> BattleDeck::GetEnemyTypeFromActiveBattleDeck() {
    int n = MenuCardSelection::BATTLE_DECK_NO_ACTIVED;
    if (n == 0) n = engine::Prefs::getInt(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED, 0);
    const std::array<int, 8>& deck = G::GetRMSBattleDeck(n);
    std::array<EnemyType, 8> out;
    // Starts with all slots empty, so entries of 0 or below need no handling in the loop.
    out.fill(EnemyType::Nun);
    for (size_t i = 0; i < out.size(); ++i)
        if (deck[i] > 0) out[i] = G::GetEnemyTypeFromInt(deck[i]);
    return out;
}

std::array<EnemyType, 8> BattleDeck::FilledActiveBattleDeck() {
    int n = MenuCardSelection::BATTLE_DECK_NO_ACTIVED;
    if (n == 0) n = engine::Prefs::getInt(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED, 0);
    if (n < 1 || n > 3) n = 1;
    std::vector<Tile> tiles;
    // The size is read before the push, so the tiles get slot numbers 1 to 8 in deck order.
    for (const EnemyType t : GetEnemyTypeFromActiveBattleDeck()) tiles.push_back({static_cast<BattleDeckCardNo>(tiles.size() + 1), t});
    // Changes the tiles in place and saves the filled slots; the grids it returns are not needed
    // here.
    AutoFill(tiles, n);
    std::array<EnemyType, 8> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = tiles[i].type;
    return out;
}

// If slots 3 and 6 are empty, card 2 is in the deck and cards 2, 5, 9 and 12 are found, then 5
// goes to slot 3, 9 to slot 6 and 12 to the found grid.
BattleDeck::FillGrids BattleDeck::AutoFill(std::vector<Tile>& tiles, int deckNumber) {
    FillGrids grids;
    G* gc = G::instance;
    const int total = G::TOTAL_CARDS > 0 ? G::TOTAL_CARDS : 51;
    // A HERO tile counts as empty too, so a found card may replace it.
    auto empty = [](const Tile& t) { return t.type == EnemyType::Nun || t.type == EnemyType::HERO; };
    for (int k = 1; k <= total; ++k) {
        const EnemyType t = toEnemyType(k);
        // Without a game instance no card counts as found: all of them land in notFound and no
        // slot is filled or saved.
        if (!gc || !gc->IsCardFound(t)) {
            grids.notFound.push_back(t);
            continue;
        }
        // A card already on a tile goes into neither grid. The check sees tiles filled earlier in
        // this loop as well, so the pass never places a card twice.
        if (std::any_of(tiles.begin(), tiles.end(), [t](const Tile& tile) { return tile.type == t; })) continue;
        auto slot = std::find_if(tiles.begin(), tiles.end(), empty);
        if (slot == tiles.end()) {
            grids.found.push_back(t);
            continue;
        }
        slot->type = t;
        G::Log("deck " + std::to_string(deckNumber) + " slot " + std::to_string(static_cast<int>(slot->slot)) +
               ": empty, filled with card " + std::to_string(k));
        G::SetRMSBattleDeck(deckNumber, static_cast<int>(slot->slot) - 1, t);
    }
    return grids;
}

float BattleDeck::AverageElixir(const std::vector<EnemyType>& tiles) {
    float sum = 0;
    int count = 0;
    for (EnemyType t : tiles) {
        // Empty and HERO tiles count in neither the sum nor the divisor: costs 3, 4 and 4 with
        // five empty tiles average 3.67, not 1.38.
        if (t == EnemyType::Nun || t == EnemyType::HERO) continue;
        sum += static_cast<float>(G::GetElixerEnemyType(t));
        ++count;
    }
    if (count == 0) return 0;
    // nearbyint keeps the default rounding, halves to even: 3.625 shows as 3.62. Dividing by 100
    // (not multiplying by 0.01) gives the float nearest the hundredths, so 367 prints as 3.67.
    return std::nearbyint(sum / static_cast<float>(count) * 100.0f) / 100.0f;
}

std::string BattleDeck::ShortestFloat(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the string is cut at the returned end.
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string BattleDeck::AverageElixirText(const std::vector<EnemyType>& tiles) {
    std::string number = ShortestFloat(AverageElixir(tiles));
    if (G::LANGUAGE_TYPE == 2) {
        std::replace(number.begin(), number.end(), '.', '-');
        return StringConstants::Average_Elixir_Cost + " % " + number;
    }
    return StringConstants::Average_Elixir_Cost + " : " + number;
}
