#pragma once
// The bot battle the benchmarks play: the game booted headless on a fresh data folder, past the
// tutorial, with a deck of swarm cards, waiting on the battle scene until the hand is dealt. The two
// sides' heroes and buildings are made sturdy so the battle runs as long as a bench wants.
#include <array>
#include <cstddef>

class EnemySpwaner;

namespace bench {

// Swarms and groups: dwarf army, cupid horde, archers, fire bats, soldiers, bomb balloons, the
// soldier hut and the dwarf pit.
constexpr std::array<int, 8> BenchDeck{30, 40, 1, 27, 15, 14, 12, 3};
constexpr float Sturdy = 1e7f;

void frames(int n);
// The home scene of a fresh game, its deck set for the bot battle; false when it never loaded.
bool bootHome();
// The controller of the dealt battle, or nullptr when it never started.
EnemySpwaner* bootBotBattle();
// The deployed units and huts of both sides (not the two sides' own buildings).
size_t unitsOnLane();
// Plays the next card of the hand (round the four slots) with the bar topped up for it.
void playCard(int n);

}  // namespace bench
