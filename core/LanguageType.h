#pragma once
// The eight languages, stored as their number; any number outside 0 to 7 reads as English.
#include <string>

enum class LanguageType : int {
    English = 0,
    German = 1,
    Hindi = 2,
    Spanish = 3,
    French = 4,
    Portuguese = 5,
    Russian = 6,
    Indonasian = 7,
};

// The translation file's column name for a language number ("Portugues" for 5); "English" for
// any number outside 0 to 7. Both the start-up switch and the plain reselect use this one map.
const char* languageColumnName(int languageType);
