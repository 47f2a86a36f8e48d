#pragma once
// Stand-in for the home frame: the setters refresh its top bar when it exists. Nothing creates the
// frame yet, so instance stays empty and the refresh does nothing.
// Face: the game data refreshes the top bar.
class MenuCommon {
public:
    static inline MenuCommon* instance = nullptr;
    void SetCoinsAndGemsAndXp() {}
};
