#pragma once
// Stand-in for the online result screen: only the flags that tell the Battle page to fly the won
// coins and gems to the top bar. The screen itself is not here yet.
class MenuWinLose {
public:
    static inline bool IS_COLLECT_COINS_FROM_WIN = false;
    static inline bool IS_COLLECT_GEMS_FROM_WIN = false;
};
