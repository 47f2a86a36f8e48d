#pragma once
// Stand-in for the card collection screen: only the active deck number, which the battle decks
// and the deck screens share. The screen itself is not built yet.
// Face: the game data and the matchmaking screen load the active deck number.
class MenuCardSelection {
public:
    // The active deck 1..3; 0 until loaded.
    static inline int BATTLE_DECK_NO_ACTIVED = 0;
    static constexpr const char* PREF_BATTLE_DECK_NO_ACTIVED = "BATTLE_DECK_NO_ACTIVED";
    // Loads the active deck number when it is not loaded yet (the preference, else 1). A stored
    // number outside 1..3 is taken as 1 and the preference corrected.
    static void setBattleDeckActiveIndex();
};
