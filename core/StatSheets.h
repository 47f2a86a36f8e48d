#pragma once
// Reads the unit stat sheets from assets/stats/ (one "NN-NAME.json" per kind) and checks them:
// every kind 0..54 needs exactly one sheet with 13 levels in every stat.
#include <memory>
#include <string>
#include <vector>

#include "core/UpgradeSystem.h"

class StatSheets {
public:
    using Sheets = std::vector<std::shared_ptr<const UpgradeSystem>>;

    // The sheets indexed by kind, or false with a message naming the first kind that is wrong.
    static bool LoadDirectory(const std::string& dir, Sheets& out, std::string& error);
    // One sheet from its JSON text; false with a message on a missing field or a wrong level count.
    static bool ParseSheet(const std::string& json, UpgradeSystem& out, int& kind, std::string& error);
    // The sheets folder of the game's assets.
    static std::string DefaultDirectory();
};
