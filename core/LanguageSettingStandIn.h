#pragma once
// Stand-in for the language number of the game data (LANGUAGE_TYPE and its setter) until the
// game-data class carries it; the text code reads and writes the number only through here.
// It does not read the stored preference at start-up: the game data's start-up does that.
#include <string>

class LanguageSettingStandIn {
public:
    static constexpr const char* PrefKey = "LANGUAGE_TYPE";

    static int LANGUAGE_TYPE;
    // Stores the number and the preference entry (written by the preference store's next save).
    static void SetLanguageType(int value);
};
