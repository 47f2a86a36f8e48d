// Line breaking without a font: every character is 10 pixels wide.
#include <gtest/gtest.h>

#include "platform/render/TextWrap.h"

using engine::wrapText;

namespace {
int tenEach(const std::string& s) { return static_cast<int>(s.size()) * 10; }
}  // namespace

TEST(TextWrap, NoWordStandsAloneOnTheLastLineWhenTheLineAboveCanShare) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        // The tutorial bubble: greedy breaking would leave "it." alone.
        {"Tap on the card to deploy it.", 260, {"Tap on the card", "to deploy it."}},
        {"one two three", 120, {"one", "two three"}},             // two lines of three words: one must be alone
        {"aaaa bbbb cccc dddd", 150, {"aaaa bbbb", "cccc dddd"}},  // already even: kept
        {"short", 30, {"short"}},                                  // a word wider than the rect keeps its line
        {"fits on one line", 400, {"fits on one line"}},
        {"a b c d e f g h i j k", 60, {"a b c", "d e f", "g h i", "j k"}},  // only the last pair is evened
        {"two\nparagraphs here", 100, {"two", "paragraphs", "here"}},       // a lone word that cannot move up
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.width, true, tenEach), c.lines) << c.text;
}

TEST(TextWrap, UnwrappedTextKeepsItsLines) {
    EXPECT_EQ(wrapText("a long line that would wrap\nsecond", 50, false, tenEach),
              (std::vector<std::string>{"a long line that would wrap", "second"}));
}
