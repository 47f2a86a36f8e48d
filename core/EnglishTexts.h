#pragma once
// English stand-in for the localised text table: the only place the card and chest screens of the
// game data take their texts from until the translation table is wired in. A key reads as its words
// ("Air_And_Ground" -> "Air And Ground") unless it has its own English text here.
#include <string>

class EnglishTexts {
public:
    static std::string Text(const std::string& key);
};
