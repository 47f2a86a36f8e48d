#pragma once
// Small text utilities shared by the text code: UTF-8 <-> code points and truncation.
#include <string>
#include <string_view>

class StringExt {
public:
    // The text itself when it is empty or not longer than maxLength UTF-16 units, else its first
    // maxLength units (a surrogate pair that would be split is dropped whole). A negative maximum
    // is treated as 0.
    static std::string Truncate(const std::string& text, int maxLength);

    // Invalid UTF-8 bytes become U+FFFD so a corrupt file never stops the conversion.
    static std::u32string toCodePoints(std::string_view utf8);
    static std::string toUtf8(std::u32string_view codePoints);
    static void appendUtf8(std::string& out, char32_t c);

    static std::string trim(std::string_view s);
    // Replaces every occurrence of from (non-empty) by to, scanning left to right once.
    static void replaceAll(std::string& s, std::string_view from, std::string_view to);
};
