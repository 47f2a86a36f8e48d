#pragma once
// Stand-in for the battle page: only the hero health it shows, which the hero reads. The page
// itself (chest slots, buttons, the arena picture) is not built yet.
class MenuBattle {
public:
    static inline float HeroHealth = 10;
};
