/*
 * Feeds small texts to TranslationFileReader::parse and checks the rows, their line numbers and
 * the problems it reports. The header is an ordinary row 0, so the first entry is row 1. Blank
 * lines give no row but still count for line numbers.
 */
#include "core/TranslationFileReader.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::string>;

// A row past the end gives an empty list, so a wrong row count shows up as a failed comparison and
// not as an out-of-range access.
Cells cellsOf(const TranslationFileReader::Result& r, size_t row) {
    return row < r.rows.size() ? r.rows[row].cells : Cells{};
}

TEST(TranslationFileReader, TrimsCellsAndSplitsAtCommas) {
    auto r = TranslationFileReader::parse("Key,English,Hindi\nBattle,  Battle  ,\xE0\xA4\xB2\n");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(cellsOf(r, 0), (Cells{"Key", "English", "Hindi"}));
    EXPECT_EQ(cellsOf(r, 1), (Cells{"Battle", "Battle", "\xE0\xA4\xB2"}));
    EXPECT_TRUE(r.problems.empty());
}

struct QuoteCase {
    const char* name;
    const char* text;
    Cells expected;  // cells of the one entry row
};

class TranslationFileQuotes : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(TranslationFileQuotes, ReadsTheCellInPlace) {
    const auto& c = GetParam();
    auto r = TranslationFileReader::parse(std::string("K,A,B\n") + c.text);
    ASSERT_EQ(r.rows.size(), 2u) << c.name;
    EXPECT_EQ(cellsOf(r, 1), c.expected) << c.name;
}

// Quotes keep commas and line breaks inside one cell, and a doubled quote stands for one. The
// markers become their characters after splitting: a[comma] b stays a single cell. Cases are named
// by index because test names may not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslationFileQuotes,
    ::testing::Values(
        QuoteCase{"comma inside quotes", "k,\"Hello, world\",x\n", {"k", "Hello, world", "x"}},
        QuoteCase{"quoted cell over two lines", "k,\"one\ntwo\",x\n", {"k", "one\ntwo", "x"}},
        QuoteCase{"newline markers", "k,\"one[newline]two\",\"one[Newline]two\"\n", {"k", "one\ntwo", "one\ntwo"}},
        QuoteCase{"comma marker unquoted", "k,a[comma] b,x\n", {"k", "a, b", "x"}},
        QuoteCase{"empty quoted cell stays empty", "k,\"\",x\n", {"k", "", "x"}},
        // A cell that is just a comma must not merge the quoted pair that follows.
        QuoteCase{"quoted comma next to a quoted pair", "k,\",\",\"x\"\n", {"k", ",", "x"}},
        QuoteCase{"doubled quote inside quotes", "k,\"a\"\"b\",x\n", {"k", "a\"b", "x"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TranslationFileReader, OneQuotedLineCannotChangeAnother) {
    // With a global replace, the text of the first quoted cell would also match inside line 3.
    auto r = TranslationFileReader::parse("K,A,B\nk1,\",\",x\nk2,\"y\",\"z\"\n");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(cellsOf(r, 2), (Cells{"k2", "y", "z"}));
}

TEST(TranslationFileReader, CrlfAndBlankLinesReadLikePlainLines) {
    auto lf = TranslationFileReader::parse("K,A\n\na,1\n   \nb,\"x\ny\"\n");
    // The line break inside the quoted cell must also come out as a plain \n.
    auto crlf = TranslationFileReader::parse("K,A\r\n\r\na,1\r\n   \r\nb,\"x\r\ny\"\r\n");
    ASSERT_EQ(lf.rows.size(), 3u);
    ASSERT_EQ(crlf.rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cellsOf(crlf, i), cellsOf(lf, i));
    EXPECT_EQ(cellsOf(crlf, 2), (Cells{"b", "x\ny"}));
}

TEST(TranslationFileReader, ReportsLinesAndDropsAnUnclosedQuote) {
    auto r = TranslationFileReader::parse("K,A\na,1\n\nb,\"never closed\nc,3\n");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1].line, 2);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 4);
}

TEST(TranslationFileReader, NoTrailingNewlineStillReadsTheLastRow) {
    auto r = TranslationFileReader::parse("K,A\na,1");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(cellsOf(r, 1), (Cells{"a", "1"}));
}

}  // namespace
