/*
 * Checks the text form in which a saved game travels to the cloud and back. Encoding deflates the
 * text, writes it as Base64 and adds a checksum; decoding undoes this and returns nothing when a
 * step fails. The first tests work on the codec alone, with fixed bodies and damaged ones. The
 * last two use the save-game fixture and hand text to setJSonString, to see what an accepted or
 * refused copy does to memory, flags and file.
 */
#include "core/CloudCopyBody.h"

#include <nlohmann/json.hpp>

#include "SaveGameFixture.h"

using G = GloalConstants;

// Exact bodies and checksums pin the compression level, the Base64 form and what the checksum
// covers, so a change in any of them shows here even if encoding and decoding still agree with
// each other.
TEST(CloudCopyBody, KnownTextEncodesToTheKnownBodyAndBack) {
    // zlib at the best level of "hello", and the CRC-32 of that Base64 text.
    auto body = CloudCopyBody::Encode("hello");
    EXPECT_EQ(body.data, "eNrLSM3JyQcABiwCFQ==");
    EXPECT_EQ(body.checksum, 1061475683u);
    EXPECT_EQ(CloudCopyBody::Decode(body.data, body.checksum), "hello");

    auto item = nlohmann::ordered_json::parse(CloudCopyBody::Item(R"({"MY_COINS":100})"));
    // The ordered type keeps the keys as written, so this checks that "key" comes first. A plain
    // json object would sort them and begin with "checksum".
    EXPECT_EQ(item.begin().key(), "key");
    EXPECT_EQ(item["key"], "gameData");
    EXPECT_EQ(item["data"], "eNqrVvKNjHf29/QLVrIyNDCoBQAoSQSJ");
    EXPECT_EQ(item["checksum"], 3947772581u);
}

TEST(CloudCopyBody, EscapedSlashesDecodeToTheSameText) {
    std::string text(3000, 'x');
    for (size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 26);
    auto body = CloudCopyBody::Encode(text);
    std::string escaped;
    // JSON allows a slash to be written with a backslash before it. The checksum is left out of
    // the decode below, so only the handling of the escaped text is tested.
    for (char c : body.data) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    EXPECT_EQ(CloudCopyBody::Decode(escaped, std::nullopt), text);
}

TEST(CloudCopyBody, DamagedOrOversizedBodiesAreRefused) {
    auto body = CloudCopyBody::Encode("{\"MY_COINS\":100}");
    std::string why;
    EXPECT_FALSE(CloudCopyBody::Decode(body.data, body.checksum + 1, &why));
    EXPECT_NE(why.find("checksum"), std::string::npos);
    EXPECT_FALSE(CloudCopyBody::Decode("not base64!", std::nullopt));
    // Removes one whole group of four characters. The length stays a multiple of four, so the
    // Base64 is still well formed and the refusal has to come from the incomplete zlib stream.
    EXPECT_FALSE(CloudCopyBody::Decode(body.data.substr(0, body.data.size() - 4), std::nullopt));  // cut short
    EXPECT_FALSE(CloudCopyBody::Decode(CloudCopyBody::Base64Encode("plain, not zlib"), std::nullopt));
    // A few KB that inflate to 2 MiB: refused rather than inflated.
    std::string bomb = CloudCopyBody::Base64Encode(CloudCopyBody::Deflate(std::string(2u << 20, '0')));
    EXPECT_LT(bomb.size(), 10000u);
    EXPECT_FALSE(CloudCopyBody::Decode(bomb, std::nullopt, &why));
    EXPECT_NE(why.find("1 MiB"), std::string::npos);
}

TEST(CloudCopyBody, Base64MatchesTheStandardAlphabetWithPadding) {
    EXPECT_EQ(CloudCopyBody::Base64Encode(""), "");
    EXPECT_EQ(CloudCopyBody::Base64Encode("f"), "Zg==");
    EXPECT_EQ(CloudCopyBody::Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(CloudCopyBody::Base64Encode("foo"), "Zm9v");
    // These two bytes split into the six-bit values 62, 63 and 60, which are '+', '/' and '8', so
    // both non-alphanumeric characters are covered.
    EXPECT_EQ(CloudCopyBody::Base64Encode("\xFB\xFF"), "+/8=");
    EXPECT_EQ(CloudCopyBody::Base64Decode("Zm8="), "fo");
    // Padding may stand only at the end, and the length must be a multiple of four; these two
    // lines break one rule each.
    EXPECT_FALSE(CloudCopyBody::Base64Decode("Zm=8"));
    EXPECT_FALSE(CloudCopyBody::Base64Decode("Zm8"));
}

TEST_F(SaveGameTest, AFetchedCopyIsAppliedAndWrittenAtOnce) {
    loadLikeStartUp();
    G::GoogleAutoGameStartEnable = true;
    SaveGame::CloudUploadHeld = true;
    bool told = false;
    G::OnCloudCopyApplied = [&](bool ok) { told = ok; };
    G::MY_COINS = 5;
    // Level 1 equals the level of a new game, so the copy is not behind this device. It holds only
    // four keys, and it is still accepted.
    std::string remote = R"({"MY_XP_LEVEL":1,"MY_COINS":31337,"MY_CUPS":640,"IS_FTUE_ON":false})";
    auto text = CloudCopyBody::Decode(CloudCopyBody::Encode(remote).data, std::nullopt);
    ASSERT_TRUE(text);
    EXPECT_TRUE(G::setJSonString(*text));
    EXPECT_EQ(G::MY_COINS, 31337);
    EXPECT_EQ(G::MY_CUPS, 640);
    EXPECT_TRUE(told);
    EXPECT_FALSE(G::GoogleAutoGameStartEnable);
    EXPECT_FALSE(SaveGame::CloudUploadHeld);
    EXPECT_TRUE(logged("Fetched User Start Game     ----"));
    // The test never calls SavingData itself, so the new coins in the file show that applying the
    // copy also wrote it.
    EXPECT_EQ(fileJson()["MY_COINS"], 31337);
    G::OnCloudCopyApplied = nullptr;
}

TEST_F(SaveGameTest, ARejectedCopyLeavesTheStateUntouchedAndSaysSo) {
    loadLikeStartUp();
    G::MY_COINS = 77;
    std::string before = G::getJSonString();
    std::optional<bool> told;
    G::OnCloudCopyApplied = [&](bool ok) { told = ok; };
    G::GoogleAutoGameStartEnable = true;
    // In order: no text, JSON cut off after a key, an array instead of an object, and an object
    // without a known key.
    for (const char* bad : {"", "{\"MY_COINS\":", "[]", "{\"nothing\":1}"}) {
        // Cleared in each round, so an answer left from the previous text can't satisfy the check.
        told.reset();
        EXPECT_FALSE(G::setJSonString(bad)) << bad;
        EXPECT_EQ(told, false);
    }
    EXPECT_EQ(G::getJSonString(), before);
    EXPECT_FALSE(G::GoogleAutoGameStartEnable);
    G::OnCloudCopyApplied = nullptr;
}
