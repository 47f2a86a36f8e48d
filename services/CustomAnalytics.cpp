#include "services/CustomAnalytics.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(CustomAnalytics);

namespace {
const char* stageName(int index) {
    switch (index) {
        case 1: return "Started";
        case 2: return "Win";
        case 3: return "Lost";
        case 4: return "Completed";
        default: return nullptr;
    }
}
}  // namespace

void CustomAnalytics::OnlineMatch(int eventIndex, int matchCount, bool bot) {
    const char* stage = stageName(eventIndex);
    if (!stage) return;
    sent.push_back({std::string("Online Match ") + stage, matchCount, 0, bot, ""});
}

void CustomAnalytics::OfflineLevel(int eventIndex, int levelIndex) {
    const char* stage = stageName(eventIndex);
    if (!stage) return;
    sent.push_back({std::string("Offline Level ") + stage, levelIndex, 0, false, ""});
}

void CustomAnalytics::GameStarted() { sent.push_back({"Game Opened", 0, 0, false, ""}); }

void CustomAnalytics::FTUE_Finish() { sent.push_back({"FTUE Finished", 0, 0, false, ""}); }

void CustomAnalytics::ChestUnlockAfterQueuedEvent(const std::string& chestName) {
    sent.push_back({"Chest Unlocked After Queue", 0, 0, false, chestName});
}

int CustomAnalytics::count(const std::string& name) const {
    int n = 0;
    for (const Sent& s : sent) n += s.name == name;
    return n;
}

void CustomAnalytics::logGameLanguageSelectedEvent(const std::string& language) {
    sent.push_back({"Language Selected", 0, 0, false, language});
}

void CustomAnalytics::FriendMatchStarted(int matchCount) { sent.push_back({"Friend Match Started", matchCount, 0, false}); }
