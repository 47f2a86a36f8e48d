// The shipped Hindi font draws every code the conversion can emit: a new conversion row whose
// target the font lacks, or a font that went missing, shows here before a player sees boxes.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "HindiSamples.h"
#include "core/UnicodeToKrutidev.h"

namespace {

std::string hex(char32_t c) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

class HindiFontTest : public ::testing::Test {
protected:
    static inline TTF_Font* font = nullptr;
    static inline std::set<char32_t> emitted;

    static std::string fontPath() { return std::string(KR_ASSET_DIR) + "/fonts/HindiLegacy.ttf"; }

    static void SetUpTestSuite() {
        for (const auto& in : hindi_samples::inputs())
            for (char32_t c : UnicodeToKrutidev::UnicodeToKrutiDev(in)) emitted.insert(c);
        if (TTF_Init() == 0) font = TTF_OpenFont(fontPath().c_str(), 40);
    }
    static void TearDownTestSuite() {
        if (font) TTF_CloseFont(font);
        font = nullptr;
        TTF_Quit();
    }
    void SetUp() override {
        // The renderer falls back to the Latin font when the file is absent, so only this notices.
        ASSERT_TRUE(std::filesystem::exists(fontPath())) << fontPath() << " is missing; scripts/make-hindi-font makes it";
        ASSERT_NE(font, nullptr) << fontPath() << ": " << TTF_GetError();
    }
    struct Metrics {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    };
    static bool metrics(char32_t c, Metrics& m) {
        return TTF_GlyphIsProvided32(font, c) && TTF_GlyphMetrics32(font, c, &m.minx, &m.maxx, &m.miny, &m.maxy, &m.advance) == 0;
    }
};

TEST_F(HindiFontTest, EveryEmittedCodeHasAGlyphWithInk) {
    EXPECT_GT(hindi_samples::shippedTexts().size(), 300u) << "the shipped Hindi texts are part of the set";
    std::string bad;
    for (char32_t c : emitted) {
        Metrics m;
        if (!metrics(c, m)) bad += hex(c) + " has no glyph; ";
        else if (c != U' ' && m.maxx <= m.minx) bad += hex(c) + " is empty; ";
    }
    EXPECT_TRUE(bad.empty()) << bad;
}

// A mark drawn with an advance pushes the next letter along; a letter with none piles onto the
// one before it.
TEST_F(HindiFontTest, MarksTakeNoRoomAndEverythingElseDoes) {
    const std::u32string marks = U"qw`sSa\u00A1W~Z+z\u00AA";
    for (char32_t c : marks) {
        Metrics m;
        ASSERT_TRUE(metrics(c, m)) << hex(c);
        EXPECT_EQ(m.advance, 0) << hex(c) << " is a mark";
    }
    for (char32_t c : emitted) {
        // The Unicode block keeps the source font's own marks and letters.
        if (marks.find(c) != std::u32string::npos || (c >= 0x0900 && c <= 0x097F)) continue;
        Metrics m;
        ASSERT_TRUE(metrics(c, m)) << hex(c);
        EXPECT_GT(m.advance, 0) << hex(c) << " is a letter";
    }
}

// A character the conversion leaves alone reaches the font as itself, so it must not be a code
// the font draws as something else: ":" is ru and "%" a visarga there.
TEST_F(HindiFontTest, CharactersLeftAloneAreNotCodesOfOtherLetters) {
    // The codes the font draws for Devanagari and for the characters the conversion does change.
    std::set<char32_t> converted;
    for (const auto& in : hindi_samples::devanagari())
        for (char32_t c : UnicodeToKrutidev::UnicodeToKrutiDev(in)) converted.insert(c);
    for (const auto& in : hindi_samples::punctuation()) {
        std::u32string out = UnicodeToKrutidev::UnicodeToKrutiDev(in);
        if (out != in) converted.insert(out.begin(), out.end());
    }
    for (char32_t c = 0x21; c <= 0x7E; ++c) {
        std::u32string out = UnicodeToKrutidev::UnicodeToKrutiDev(std::u32string(1, c));
        if (out == std::u32string(1, c)) {
            EXPECT_EQ(converted.count(c), 0u) << "'" << static_cast<char>(c) << "' passes through but is a code of the font";
        } else if (out == std::u32string(1, UnicodeToKrutidev::kOwnGlyphBase + c)) {
            // Moved to its own code, which the font draws as the character.
            Metrics own;
            ASSERT_TRUE(metrics(out[0], own)) << hex(out[0]);
            EXPECT_GT(own.advance, 0) << hex(out[0]);
        }
    }
}

}  // namespace
