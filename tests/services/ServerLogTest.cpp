// What a reply's bytes look like in the log: one line whatever the server sent, text kept as text.
#include <gtest/gtest.h>

#include "ServerClientFixture.h"
#include "services/ServerLog.h"

using namespace std::string_literals;

// The s suffix on the NUL row keeps the whole eight-byte string; a plain literal would end at the
// NUL. In the broken UTF-8 rows only the bytes that fail to form a character are escaped, so in
// \xC3\x28 the second byte stays as its own "(".
TEST(ServerLogCut, ControlBytesAndBrokenUtf8AreEscapedAndTextStays) {
    const struct {
        std::string in, shown;
    } rows[] = {
        {R"({"Result":"OK"})", R"({"Result":"OK"})"},
        {"one\ntwo\r\n", R"(one\ntwo\r\n)"},
        {"a\tb", R"(a\tb)"},
        {"nul\0byte"s, R"(nul\x00byte)"},
        {"\x1B[2J\x7F", R"(\x1B[2J\x7F)"},
        {"\xFF\xFE", R"(\xFF\xFE)"},
        {"cut \xC3", R"(cut \xC3)"},               // a character cut short
        {"bad \xC3\x28", R"(bad \xC3()"},          // a lead byte without its follower
        {"long \xC0\xAF", R"(long \xC0\xAF)"},     // an overlong slash
        {"sur \xED\xA0\x80", R"(sur \xED\xA0\x80)"},  // a surrogate half
        {"Ярослав 🙂 नमस्ते", "Ярослав 🙂 नमस्ते"},
        {"line\xE2\x80\xA8sep\xE2\x80\xA9par\xC2\x85nel", R"(line\u2028sep\u2029par\u0085nel)"},
    };
    for (const auto& r : rows) EXPECT_EQ(ServerLog::Cut(r.in), r.shown) << r.shown;
}

TEST(ServerLogCut, NoByteValueCanEndALine) {
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const std::string shown = ServerLog::Cut(std::string(3, static_cast<char>(b)));
        // Reading as unsigned char matters: where char is signed, bytes from 0x80 up would be
        // negative and fail the 0x20 test.
        for (unsigned char c : shown) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << b;
    }
}

TEST(ServerLogCut, ALongReplyIsCutWithinTheLimitAndNeverInsideAnEscapeOrACharacter) {
    const struct {
        std::string in;
        char last;  // the last character kept before the note
    } rows[] = {
        {std::string(2000, '\0'), '0'},
        {std::string(2000, '\n'), 'n'},
        {std::string(1, 'x') + std::string(2000, '\xFF'), 'F'},
    };
    // An escape that doesn't fit is dropped whole, and the longest here is four characters, so at
    // most three bytes of the limit stay unused. With a limit of 512, the leading x and 127
    // escapes of \xFF make 509 bytes, and one more would make 513.
    for (const auto& r : rows) {
        const std::string shown = ServerLog::Cut(r.in);
        // The note counts the raw bytes received, not the escaped text: 2000 for the NUL row,
        // though its escapes would take 8000.
        const std::string note = "... (" + std::to_string(r.in.size()) + " bytes)";
        // Must be an ASSERT: the subtractions below would wrap if the text were shorter than the
        // note.
        ASSERT_GT(shown.size(), note.size());
        EXPECT_EQ(shown.substr(shown.size() - note.size()), note);
        const std::string kept = shown.substr(0, shown.size() - note.size());
        EXPECT_LE(kept.size(), ServerLog::MaxBytes);
        EXPECT_GT(kept.size(), ServerLog::MaxBytes - 4);
        EXPECT_EQ(kept.back(), r.last);
    }
    // Two-byte letters: the cut falls between two of them.
    std::string letters;
    // Each letter is two bytes in UTF-8, so 400 make 800 bytes and the 512 kept hold 256 whole
    // letters.
    for (int i = 0; i < 400; ++i) letters += "é";
    const std::string shown = ServerLog::Cut(letters);
    EXPECT_EQ(shown.substr(0, 512), letters.substr(0, 512));
    EXPECT_EQ(shown.substr(512), "... (800 bytes)");
}

TEST_F(ServerClientTest, AReplyWithBinaryBytesAndNewlinesIsOneLogLine) {
    client->addHttpRequest(HTTP_STATE::GET_COUNTRY);
    // Drops what sending the request logged, so the loop below sees only lines written from the
    // reply on.
    logLines.clear();
    answerLast("{\"Country\":\"IN\"}\n\0\xFF\r\nForged: line\n"s);
    // Without this flag the test would pass if the reply were not logged, since the loop would
    // have nothing to check.
    bool replyLogged = false;
    for (const auto& l : logLines) {
        EXPECT_EQ(l.find_first_of("\n\r"s + '\0'), std::string::npos) << l;
        if (l.find("Response : State GET_COUNTRY") != std::string::npos) {
            replyLogged = true;
            EXPECT_NE(l.find(R"(\n\x00\xFF\r\nForged: line\n)"), std::string::npos) << l;
        }
    }
    EXPECT_TRUE(replyLogged);
}
