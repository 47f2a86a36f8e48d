#pragma once
// Converts Unicode Devanagari to the codes of the legacy 8-bit Hindi font (Kruti Dev encoding),
// which draws the short i sign before its cluster and the reph after its syllable.
#include <string>

class UnicodeToKrutidev {
public:
    // The entry point used by the text lookups (UTF-8 in, UTF-8 out).
    static std::string changeHindiGlyph(const std::string& text);
    static std::string UnicodeToKrutiDev(const std::string& text);
    static std::u32string UnicodeToKrutiDev(std::u32string text);

    // The source with its first occurrence of find replaced; false (source untouched) when absent.
    static bool ReplaceFirstOccurrence(std::u32string& source, const std::u32string& find,
                                       const std::u32string& replacement);

    // A character the font would otherwise draw as a Devanagari code (":" "%", Latin letters)
    // comes out as kOwnGlyphBase plus its code, which the Hindi font draws as that character.
    static constexpr char32_t kOwnGlyphBase = 0xE000;

    static constexpr int kRowCount = 172;
    static constexpr int kMaxPassesPerRow = 120;
};
