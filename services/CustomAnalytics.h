#pragma once
// Stand-in for the analytics hub: it records the events it is given so callers can be checked, and
// sends nothing (the analytics outlets are not built yet).
// Face: the loading dispatch and the language pickers send their events.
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

    struct Sent {
        std::string name;
        int a;
        int b;
        bool flag;
        std::string text;
    };
    std::vector<Sent> sent;
};
