#pragma once
// A fixed set of Hindi inputs that reaches every row of the conversion: the Devanagari block,
// consonant with sign, two- and three-consonant clusters, reph on a consonant, printable ASCII,
// and every Hindi text the game ships.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/StringExt.h"
#include "core/TranslationFileReader.h"

namespace hindi_samples {

inline std::vector<char32_t> consonants() {
    std::vector<char32_t> out;
    for (char32_t c = 0x0915; c <= 0x0939; ++c) out.push_back(c);
    for (char32_t c = 0x0958; c <= 0x095F; ++c) out.push_back(c);
    return out;
}

// The Hindi column of the shipped translation file; empty when it cannot be read.
inline std::vector<std::u32string> shippedTexts() {
    std::ifstream in(std::string(KR_ASSET_DIR) + "/Localization/Texts.csv", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = TranslationFileReader::parse(ss.str());
    std::vector<std::u32string> out;
    if (parsed.rows.empty()) return out;
    const auto& header = parsed.rows[0].cells;
    size_t column = std::find(header.begin(), header.end(), "Hindi") - header.begin();
    for (size_t i = 1; i < parsed.rows.size(); ++i)
        if (column < parsed.rows[i].cells.size()) out.push_back(StringExt::toCodePoints(parsed.rows[i].cells[column]));
    return out;
}

// The Devanagari block alone, every consonant with every sign, reph + consonant, and the two- and
// three-consonant clusters.
inline std::vector<std::u32string> devanagari() {
    constexpr char32_t kVirama = 0x094D;
    const std::u32string signs = U"\u093E\u093F\u0940\u0941\u0942\u0943\u0944\u0945\u0946\u0947\u0948\u0949"
                                 U"\u094A\u094B\u094C\u0901\u0902\u0903\u093C\u094D";
    const std::u32string thirds = U"\u0930\u0937\u0924\u092F";
    std::vector<std::u32string> out;
    for (char32_t c = 0x0900; c <= 0x097F; ++c) out.push_back(std::u32string(1, c));
    for (char32_t a : consonants()) {
        for (char32_t s : signs) out.push_back({a, s});
        out.push_back({0x0930, kVirama, a});
        for (char32_t b : consonants()) {
            out.push_back({a, kVirama, b});
            for (char32_t t : thirds) out.push_back({a, kVirama, b, kVirama, t});
        }
    }
    return out;
}

// Printable ASCII and the typographic quotes, one character each.
inline std::vector<std::u32string> punctuation() {
    std::vector<std::u32string> out;
    for (char32_t c = 0x20; c <= 0x7E; ++c) out.push_back(std::u32string(1, c));
    for (char32_t c : std::u32string_view(U"\u2018\u2019\u201C\u201D\u00B5")) out.push_back(std::u32string(1, c));
    return out;
}

inline std::vector<std::u32string> inputs() {
    std::vector<std::u32string> out = devanagari();
    for (auto& t : punctuation()) out.push_back(std::move(t));
    for (auto& t : shippedTexts()) out.push_back(std::move(t));
    return out;
}

}  // namespace hindi_samples
