#pragma once
// Small helpers of the game data: random numbers, text joining and the chest cycle.
#include <cstdint>
#include <string>
#include <vector>

class Util {
public:
    // A whole number from min to max - 1, every one equally likely; min when max <= min.
    static int getRandom(int min, int max);

    // Each call returns a fresh text, so earlier results stay valid.
    static std::string AppendString(const std::vector<std::string>& parts);
    static std::string AppendString(const std::string& a, const std::string& b);
    static std::string AppendString(const std::string& a, char c);

    // Milliseconds of the server-corrected clock since 1970-01-01 00:00:01 UTC (UTC instants, so a
    // time-zone or daylight-saving change never makes them jump); the second without the offset.
    static int64_t getCurrentMillis();
    static int64_t getSystemCurrentMillis();

    // The next ChestType of the saved chest cycle; refills and shuffles an empty bag, then saves.
    static int getNextChest();
    // The candidates a refill shuffles into the bag, in order.
    static std::vector<int> chestBagCandidates();
};
