#pragma once
// Stand-in for the chest info screen: only the shop's new-card request that the new-card gate reads.
// The screen itself is not built yet.
// Face: the new-card gate of the game data reads the flag.
class MenuChestInfo {
public:
    static inline bool isShopChestForNewCardOpen = false;
};
