/*
 * Checks the conversion of Unicode Hindi into the codes of a font that draws Hindi glyphs at Latin
 * positions. The table tests the code point function directly, and the later tests go through the
 * UTF-8 wrapper and the replace helper. Most rows are about order: Unicode stores signs in spoken
 * order, while the font needs them in the order they are drawn.
 */
#include "core/UnicodeToKrutidev.h"

#include <gtest/gtest.h>

#include "core/StringExt.h"

namespace {

struct Case {
    const char* name;
    std::u32string input;
    std::u32string expected;
};

// GoogleTest finds this overload by argument type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Lists code points in hex, because the converted text is hard to read and partly lies in the
// private use area.
std::string show(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        // Eight hex digits, a space and the terminator need 10 characters, so 12 are enough for
        // any 32-bit value.
        char buf[12];
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

class HindiConversion : public ::testing::TestWithParam<Case> {};

TEST_P(HindiConversion, GivesTheFontCodes) {
    const Case& c = GetParam();
    std::u32string got = UnicodeToKrutidev::UnicodeToKrutiDev(c.input);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << show(got) << " expected " << show(c.expected);
}

// In the first row U+0915 becomes d and the short i U+093F becomes f, which moves in front: fd. A
// reph, ra plus virama, becomes Z and goes behind the syllable it sits on, past a long vowel sign
// too: deZ, then dehZ. Characters whose Latin positions the font uses for other glyphs move up by
// 0xE000, so a colon, 0x3A, ends as U+E03A. A nukta letter gives the same codes whether it comes
// as one unit or two.
INSTANTIATE_TEST_SUITE_P(
    Table, HindiConversion,
    ::testing::Values(
        Case{"ki", U"\u0915\u093F", U"fd"},
        Case{"sthi: f moves before the whole cluster", U"\u0938\u094D\u0925\u093F", U"fLFk"},
        Case{"karm: reph after its syllable", U"\u0915\u0930\u094D\u092E", U"deZ"},
        Case{"reph carries the long vowel sign along", U"\u0915\u0930\u094D\u092E\u0940", U"dehZ"},
        Case{"murti: short i and reph in one cluster", U"\u092E\u0942\u0930\u094D\u0924\u093F", U"ewfrZ"},
        Case{"a reph at the start stays and stops later rephs", U"\u0930\u094D\u092E \u0915\u0930\u094D\u092E",
             U"j~e dj~e"},
        Case{"single quotes alternate", U"'\u0915'", U"^d*"},
        Case{"an unpaired last quote takes the opening form", U"'\u0915'\u0915'", U"^d*d^"},
        Case{"double quotes alternate", U"\"\u0915\"", U"\u00DFd\u00DE"},
        Case{"danda", U"\u0964", U"A"},
        Case{"digits", U"\u0966\u0967\u0968\u0969\u096A\u096B\u096C\u096D\u096E\u096F",
             U"\u00E5\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039"},
        Case{"latin punctuation is converted too", U"1.2,3+4", U"1-2]3$4"},
        Case{"ksha conjunct row before its first consonant", U"\u0915\u094D\u0937", U"{k"},
        Case{"tra conjunct", U"\u0924\u094D\u0930", U"="},
        Case{"shra conjunct", U"\u0936\u094D\u0930", U"J"},
        Case{"o vowel letter", U"\u0913", U"vks"},
        Case{"nukta in two units: ladai", U"\u0932\u0921\u093C\u093E\u0908", U"yM+kbZ"},
        Case{"precomposed nukta letter: ladai", U"\u0932\u095C\u093E\u0908", U"yM+kbZ"},
        Case{"short i moves before the whole nukta letter", U"\u092A\u0922\u093C\u093F\u090F", U"if<+,"},
        Case{"nukta letters with virama keep the nukta", U"\u091C\u093C\u094D\u092F\u092B\u093C\u094D\u0924", U"T+;\u00B6+r"},
        Case{"nukta letters keep the nukta", U"\u0915\u093C \u0917\u093C \u091C\u093C \u092B\u093C \u092F\u093C",
             U"d+ x+ t+ Q+ ;+"},
        Case{"kha's nukta sits under its bowl, before the stem", U"\u0959", U"[+k"},
        Case{"offline: short o, then fa with nukta", U"\u0911\u092B\u093C\u0932\u093E\u0907\u0928",
             U"v\u201AQ+ykbu"},
        Case{"nukta ra and na use their own rows", U"\u0930\u093C\u0928\u093C", U"ju"},
        Case{"short i with nothing before it", U"\u093F\u0915", U"fd"},
        Case{"virama at the start ends the walk", U"\u094D\u0915\u093F", U"~fd"},
        Case{"a colon after the text keeps its own shape", U"\u0916\u0941\u0932\u0947\u0917\u093E:",
             U"[kqysxk\uE03A"},
        Case{"a percent sign is not a visarga", U"50%", U"50\uE025"},
        Case{"a Latin placeholder keeps its letters", U"XX \u0915", U"\uE058\uE058 d"},
        Case{"a colon still stays with the syllable a reph moves past", U"\u0915\u0930\u094D\u092E:",
             U"de\uE03AZ"},
        Case{"digits and ! are left as they are", U"10!", U"10!"},
        Case{"empty text", U"", U""}),
    [](const ::testing::TestParamInfo<Case>& info) { return "row" + std::to_string(info.index); });

TEST(HindiConversionText, WorksOnUtf8AndConvertsAWholeWord) {
    // "हिंदी" (Hindi): the short i moves before ha, the bindu stays after it.
    EXPECT_EQ(UnicodeToKrutidev::changeHindiGlyph("\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\x82\xE0\xA4\xA6\xE0\xA5\x80"),
              "fganh");
    // Latin letters move to the codes the font draws as those letters.
    EXPECT_EQ(UnicodeToKrutidev::changeHindiGlyph("Ok"), "\xEE\x81\x8F\xEE\x81\xAB");
}

TEST(HindiConversionText, ReplaceFirstOccurrenceReportsAMissingText) {
    std::u32string s = U"abcabc";
    // One call changes one match, so the second bc stays. A miss returns false and leaves the text
    // untouched.
    EXPECT_TRUE(UnicodeToKrutidev::ReplaceFirstOccurrence(s, U"bc", U"X"));
    EXPECT_EQ(s, U"aXabc");
    EXPECT_FALSE(UnicodeToKrutidev::ReplaceFirstOccurrence(s, U"zz", U"X"));
    EXPECT_EQ(s, U"aXabc");
}

TEST(HindiConversionText, CorruptUtf8DoesNotStopTheConversion) {
    // Two bytes of a three-byte character. The test asks for no particular output, just that
    // nothing is thrown.
    std::string bad = "\xE0\xA4";  // cut-off sequence
    EXPECT_NO_THROW(UnicodeToKrutidev::changeHindiGlyph(bad));
}

}  // namespace
