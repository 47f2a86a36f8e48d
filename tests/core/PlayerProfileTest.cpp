/*
 * Checks the player record that is kept in memory, saved as text and read back, with a backup or a
 * new guest taking over when the file is damaged. Unload plays the part of a restart: the next
 * getInstance has to read the file, so a test changes the record, saves it, unloads it and then
 * looks again. The later tests turn to PlayerProfileManager, which bounds what it is told about an
 * opponent and stores it both in its own statics and in GloalConstants.
 */
#include "core/PlayerProfile.h"

#include "GameDataFixture.h"
#include "core/PlayerProfileManager.h"

using G = GloalConstants;

class PlayerProfileTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // The record is static and would carry over from an earlier test, so it is dropped before
        // the test and again after it.
        PlayerProfile::Unload();
        PlayerProfileManager::ResetStatics();
    }
    void TearDown() override {
        PlayerProfile::Unload();
        GameDataTest::TearDown();
    }
};

TEST_F(PlayerProfileTest, NewRecordIsAGuestAndItsNineFieldsRoundTrip) {
    PlayerProfile* p = PlayerProfile::getInstance();
    EXPECT_EQ(p->UserID(), "-1");
    EXPECT_EQ(p->Mode(), "Guest");
    EXPECT_FALSE(p->isUserPresent());
    EXPECT_FALSE(engine::Files::exists(PlayerProfile::FileName));  // written at the first save only
    p->Fbid("fb1");
    p->Google_id("g-123");
    // Quotes and letters outside ASCII have to survive being written as text and parsed again.
    p->GoogleProfileName("Zoë \"Z\" Ünal");
    p->UserID("9876");
    p->Mode("Google");
    p->XpLevel(7);
    p->XpCount(-3);
    p->OfflineLevelCount(12);
    p->DataGlobalVersion(2147483647);
    // A copy to compare with: after Unload the values must come from the file alone.
    PlayerProfile saved = *p;
    ASSERT_TRUE(p->saveData());
    auto perms = std::filesystem::status(engine::Files::pathOf(PlayerProfile::FileName)).permissions();
    // Compares all the permission bits, so it also shows that group and others have no rights to
    // the file.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    PlayerProfile::Unload();
    EXPECT_EQ(*PlayerProfile::getInstance(), saved);
    EXPECT_TRUE(PlayerProfile::getInstance()->isUserPresent());
}

TEST_F(PlayerProfileTest, ReadOnceThenKeptInMemory) {
    PlayerProfile::getInstance()->UserID("5");
    ASSERT_TRUE(PlayerProfile::getInstance()->saveData());
    PlayerProfile::Unload();
    PlayerProfile* first = PlayerProfile::getInstance();
    // Overwrites the file behind the record's back. The same pointer and the id 5 afterwards show
    // that it was not read again.
    ASSERT_TRUE(engine::Files::writeAtomic(PlayerProfile::FileName, "garbage"));
    EXPECT_EQ(PlayerProfile::getInstance(), first);
    EXPECT_EQ(first->UserID(), "5");
}

TEST_F(PlayerProfileTest, AnyRecordWrittenReadsBackWithItsUserId) {
    PlayerProfile* p = PlayerProfile::getInstance();
    p->UserID("4711");
    // A long display name from the sign-in (90 three-byte letters) and a text of control bytes.
    std::string longName;
    // 90 letters of three bytes make 270 bytes, over the limit of 256. 85 letters fill 255, and
    // the one byte left cannot hold another letter.
    for (int i = 0; i < 90; ++i) longName += "क";
    p->GoogleProfileName(longName);
    // The limit counts the bytes of the value, not of its escaped form: 256 control bytes remain,
    // though each takes several characters in the JSON text.
    p->Fbid(std::string(400, '\x01'));
    ASSERT_TRUE(p->saveData());
    PlayerProfile::Unload();
    PlayerProfile* back = PlayerProfile::getInstance();
    EXPECT_EQ(back->UserID(), "4711");
    EXPECT_EQ(back->GoogleProfileName(), longName.substr(0, 85 * 3));  // cut between letters, not inside one
    EXPECT_EQ(back->Fbid(), std::string(256, '\x01'));
    // What the setters cut must pass the checks made on reading, or a long name would cost the
    // player the whole record.
    EXPECT_FALSE(logged("starting as a guest"));
}

TEST_F(PlayerProfileTest, ADamagedFileFallsBackToTheBackup) {
    PlayerProfile::getInstance()->UserID("31");
    ASSERT_TRUE(PlayerProfile::getInstance()->saveData());
    PlayerProfile::getInstance()->UserID("32");
    ASSERT_TRUE(PlayerProfile::getInstance()->saveData());  // the "31" file is now the backup
    // Half of the text is not a complete record. The backup must still hold "31" after this write,
    // as the restore below depends on it.
    std::string whole = *engine::Files::read(PlayerProfile::FileName);
    ASSERT_TRUE(engine::Files::writeFileAtomic(engine::Files::pathOf(PlayerProfile::FileName),
                                               whole.substr(0, whole.size() / 2), false));
    PlayerProfile::Unload();
    // The last save, "32", is lost with the damaged file; the player falls back by one save, not
    // to a guest.
    EXPECT_EQ(PlayerProfile::getInstance()->UserID(), "31");
    EXPECT_TRUE(logged("restored from its backup"));
    // Written back, so the next start does not depend on the backup.
    PlayerProfile::Unload();
    EXPECT_EQ(PlayerProfile::getInstance()->UserID(), "31");
}

TEST_F(PlayerProfileTest, UserIsPresentOnlyWithARealId) {
    PlayerProfile p;
    for (const char* absent : {"", "-1"}) {
        p.userid = absent;
        EXPECT_FALSE(p.isUserPresent()) << absent;
    }
    // The id is compared as text: "0" is a real user, and only an empty id or "-1" means nobody is
    // signed in.
    p.userid = "0";
    EXPECT_TRUE(p.isUserPresent());
}

TEST_F(PlayerProfileTest, AnythingButTheExactRecordIsRefusedAndKeptAside) {
    std::string good = PlayerProfile().ToText();
    // The JSON records at the end each break one rule: a field missing, a field too many, a number
    // in place of a text, a fraction, a number beyond 32 bits, and a text of 300 bytes where 256
    // is the limit. Reading refuses the long text, while the setters cut it.
    const std::vector<std::string> bad = {
        "",
        good.substr(0, good.size() / 2),
        "[]",
        // an MS-NRBF-like binary header is just bytes that are not the record
        std::string("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF", 9),
        R"({"fbid":"","google_id":"","googleProfileName":"","userid":"-1","mode":"Guest","xpLevel":0,"xpcount":0,"offlineLevelCount":0})",
        R"({"fbid":"","google_id":"","googleProfileName":"","userid":"-1","mode":"Guest","xpLevel":0,"xpcount":0,"offlineLevelCount":0,"dataGlobalVersion":0,"$type":"X"})",
        R"({"fbid":1,"google_id":"","googleProfileName":"","userid":"-1","mode":"Guest","xpLevel":0,"xpcount":0,"offlineLevelCount":0,"dataGlobalVersion":0})",
        R"({"fbid":"","google_id":"","googleProfileName":"","userid":"-1","mode":"Guest","xpLevel":1.5,"xpcount":0,"offlineLevelCount":0,"dataGlobalVersion":0})",
        R"({"fbid":"","google_id":"","googleProfileName":"","userid":"-1","mode":"Guest","xpLevel":0,"xpcount":9999999999,"offlineLevelCount":0,"dataGlobalVersion":0})",
        R"({"fbid":"","google_id":")" + std::string(300, 'a') +
            R"(","googleProfileName":"","userid":"-1","mode":"Guest","xpLevel":0,"xpcount":0,"offlineLevelCount":0,"dataGlobalVersion":0})",
    };
    // Shows that the unchanged text is accepted, so the refusals below come from the damage.
    EXPECT_TRUE(PlayerProfile::FromText(good));
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(PlayerProfile::FromText(bad[i])) << i;
        PlayerProfile::Unload();
        ASSERT_TRUE(engine::Files::writeAtomic(PlayerProfile::FileName, bad[i]));
        PlayerProfile* p = PlayerProfile::getInstance();
        // No valid record was saved in this test, so there is no backup to restore and a new guest
        // results.
        EXPECT_EQ(*p, PlayerProfile()) << i;
        // A refused file may not stay under the record's name, where the next start would meet it
        // again.
        EXPECT_FALSE(engine::Files::exists(PlayerProfile::FileName)) << i;
        EXPECT_TRUE(logged("starting as a guest"));
    }
}

TEST_F(PlayerProfileTest, OpponentValuesAreKeptBoundedAndInBothPlaces) {
    PlayerProfileManager mgr;
    mgr.awake();
    // The control characters are removed before the cut to 13 characters, which gives
    // "BadNameThatIs". The cups are lowered to MaxPeerValue and the -5 games are raised to 0.
    mgr.SetOpponentAllValues("Bad\x07Name\nThatIsFarTooLongToShow", 2000000000, 4, -5, 12, 300, 40, 6,
                             "https://example.invalid/o.png", 3);
    EXPECT_EQ(G::opponentName, "BadNameThatIs");
    // The name lives in two classes, so a change to the setter has to keep both copies equal.
    EXPECT_EQ(PlayerProfileManager::opponentName, "BadNameThatIs");
    EXPECT_EQ(G::opponentCups, PlayerProfileManager::MaxPeerValue);
    EXPECT_EQ(G::ENEMY_CUPS, PlayerProfileManager::MaxPeerValue);
    EXPECT_EQ(PlayerProfileManager::opponentTotalGames, 0);
    EXPECT_EQ(PlayerProfileManager::opponentHighestWinStreak, 6);
    EXPECT_EQ(G::opponentPhotoId, 4);
    EXPECT_EQ(G::OpponentBgIndex, 3);
    EXPECT_EQ(PlayerProfileManager::opponentPhoto, gc->ProfilePhotos[4]);
    // A downloaded photo counts only with photo id 0: id 4 still shows its own picture. Once the
    // photo is reset, id 0 goes back to the first picture, and so does id 12, which is never used
    // as an index.
    G::OPPONENT_PHOTO = "downloaded";
    mgr.SetOpponentAllValues("A", 1, 4, 0, 0, 0, 0, 0, "", 0);
    EXPECT_EQ(PlayerProfileManager::opponentPhoto, gc->ProfilePhotos[4]);
    mgr.SetOpponentAllValues("A", 1, 0, 0, 0, 0, 0, 0, "", 0);
    EXPECT_EQ(PlayerProfileManager::opponentPhoto, "downloaded");
    G::resetOpponentProfilePhoto();
    mgr.SetOpponentAllValues("A", 1, 0, 0, 0, 0, 0, 0, "", 0);
    EXPECT_EQ(PlayerProfileManager::opponentPhoto, gc->ProfilePhotos[0]);
    mgr.SetOpponentAllValues("A", 1, 12, 0, 0, 0, 0, 0, "", 0);
    EXPECT_EQ(PlayerProfileManager::opponentPhoto, gc->ProfilePhotos[0]);
}

TEST_F(PlayerProfileTest, FeedbackAndAddressAreStoredAsPreferences) {
    PlayerProfileManager::PlayerFeedbackMessage("Great game, more cards please");
    EXPECT_EQ(engine::Prefs::getString("PlayerFeedbackMessage"), "Great game, more cards please");
    PlayerProfileManager::PlayerUrl("https://example.invalid/me");
    // This key starts with a small letter, unlike the function's name. Changing the spelling would
    // lose what is already stored.
    EXPECT_EQ(engine::Prefs::getString("playerUrl"), "https://example.invalid/me");
}
