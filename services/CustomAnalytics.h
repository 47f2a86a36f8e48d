#pragma once
// Stand-in for the analytics hub: it records the events it is given so callers can be checked, and
// sends nothing (the analytics outlets are not built yet).
// Face: the loading dispatch, the language pickers and the home screen send their events.
#include <string>
#include <vector>

#include "core/Singleton.h"

class CustomAnalytics : public Singleton<CustomAnalytics> {
public:
    void OnlineMatch(int eventIndex, int matchCount, bool bot);
    void OfflineLevel(int eventIndex, int levelIndex);
    // "Language Selected" with the language's column name.
    void logGameLanguageSelectedEvent(const std::string& language);
    void FriendMatchStarted(int matchCount);
    // The home screen's events; recorded by name ("Game Opened", "FTUE Finished", ...), with the
    // chest name in `text`.
    void GameStarted();
    void FTUE_Finish();
    void ChestUnlockAfterQueuedEvent(const std::string& chestName);

    struct Sent {
        std::string name;
        int a;
        int b;
        bool flag;
        std::string text;
    };
    int count(const std::string& name) const;
    std::vector<Sent> sent;
};
