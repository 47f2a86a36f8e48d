#pragma once
// Stand-in for the home frame: the setters refresh its top bar when it exists. Nothing creates the
// frame yet, so instance stays empty and the refresh does nothing.
// Face: the game data refreshes the top bar; the cards recount the NEW badges.
class MenuCommon {
public:
    static inline MenuCommon* instance = nullptr;
    static inline int NEW_CARD_FOUND = 0;
    void SetCoinsAndGemsAndXp() {}
    static void SetNewCardFound() {}
    void ShowCardSectionIndication() {}
};
