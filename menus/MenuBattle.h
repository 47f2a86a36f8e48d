#pragma once
// Stand-in for the battle page: only the hero health it shows, which the hero reads. The page
// itself (chest slots, buttons, the arena picture) is not built yet.
class MenuBattle {
public:
    static inline float HeroHealth = 10;
    // Empty chest slots on the page (the page counts them when it opens).
    static inline int CHEST_BLANK_AVAILABLE = 4;
};
