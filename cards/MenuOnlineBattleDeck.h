#pragma once
// Stand-in for the online deck screen: only its flag that the home frame reads. The screen itself
// is a stub page of the home scene until it is built.
class MenuOnlineBattleDeck {
public:
    // Cards or Shop was opened from the online deck; the tab bar shows a back button instead.
    static inline bool IS_COME_FROM_MenuOnlineBattleDeck = false;
};
