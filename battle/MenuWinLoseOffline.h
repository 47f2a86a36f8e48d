#pragma once
// Stand-in for the campaign result screen: only the flag the saved game keeps. The screen itself
// (rewards, stars, buttons) is not here yet.
// Face: the saved game keeps the flag.
class MenuWinLoseOffline {
public:
    // A campaign reward chest waits to be opened on the home screen.
    static inline bool IS_CHEST_OPEN_FROM_OFFLINE_WIN = false;
};
