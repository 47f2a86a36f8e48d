#pragma once
// Stand-in for the two font assets that the notification scheduler's scene object carries
// (fontHindi, fontEnglish) until that service exists. Fonts are named by their asset name.
#include <string>

class TextFontsStandIn {
public:
    // The legacy 8-bit Devanagari font the Hindi texts are converted for; not shipped yet, so the
    // renderer falls back to its default font.
    static std::string fontHindi;
    // Latin and Cyrillic: every language but Hindi.
    static std::string fontEnglish;
};
