/*
 * Maps a language number to its column name by array index, so the order of names must follow
 * LanguageType; 5 gives "Portugues".
 */
#include "core/LanguageType.h"

const char* languageColumnName(int languageType) {
    static constexpr const char* names[] = {"English", "German",    "Hindi",   "Spanish",
                                            "French",  "Portugues", "Russian", "Indonasian"};
    return languageType >= 0 && languageType <= 7 ? names[languageType] : names[0];
}
