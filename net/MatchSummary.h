#pragma once
// What this run's matchmaking came to: the steps it went through (with their game time), the room,
// who was master, the opponent's profile and the scenes entered. With the setting "matchSummary"
// on, it is printed as one JSON line on stdout when the program ends (the end-to-end tests read it).
#include <string>

#include <nlohmann/json.hpp>

class MatchSummary {
public:
    static void Step(const std::string& what);
    static void Set(const std::string& key, nlohmann::json value);
    static const nlohmann::json& Get();
    static std::string Line();  // "MATCH_SUMMARY " and the JSON
    static void Reset();
};
