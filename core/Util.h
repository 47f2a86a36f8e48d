#pragma once
// Small helpers of the game data: random numbers, text joining and the chest cycle.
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

    // The next ChestType of the saved chest cycle; refills and shuffles an empty bag, then saves.
    static int getNextChest();
    // The candidates a refill shuffles into the bag, in order.
    static std::vector<int> chestBagCandidates();
};
