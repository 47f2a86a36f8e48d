/*
 * Feeds small CSV files to the translation reader and checks the lookups made from them. A lookup
 * tries the current language, then English, then the caller's default; Hindi text can also be
 * converted for its font, and numbered places in a pattern are filled in. The tables are static
 * and are read once, so a file added or mended later is ignored until Clear. Tests therefore load
 * their files first, then choose a language, then look up texts and count log lines.
 */
#include "core/LocalizationManager.h"

#include "TextsFixture.h"
#include "platform/assets/Assets.h"

namespace {

const char* kSmall =
    "Key,English,German,Hindi\n"
    "Battle,  Battle  ,Kampf,\xE0\xA4\x95\xE0\xA4\xBF\n"  // "कि"
    "Shop,Shop,,\xE0\xA4\xA6\n"                          // German cell empty
    "OnlyEnglish,Only English\n"                        // too few cells: skipped
    "Coins,Coins,M\xC3\xBCnzen,\xE0\xA4\x95\n"
    "Coins,Again,Nochmal,\xE0\xA4\x95\n";                // repeated key: first kept

class LocalizationManagerTest : public TextsTest {};

TEST_F(LocalizationManagerTest, ReadsColumnsAndTrimsCells) {
    readFiles({{"a.csv", kSmall}});
    // Counts languages, not keys: the outer map has one table for each column after Key.
    EXPECT_EQ(LocalizationManager::localised.size(), 3u);
    EXPECT_EQ(LocalizationManager::localised["English"]["Battle"], "Battle");
    EXPECT_EQ(LocalizationManager::localised["German"]["Battle"], "Kampf");
    EXPECT_EQ(LocalizationManager::localised["German"]["Coins"], "M\xC3\xBCnzen");
    // A row with too few cells is refused whole, so even its English cell is not stored.
    EXPECT_EQ(LocalizationManager::localised["English"].count("OnlyEnglish"), 0u);
    EXPECT_EQ(countLines("a.csv:4: 2 cells where the header has 4"), 1);
    // A repeated key is reported once for each of the three language columns, while the short row
    // above gives one line in all.
    EXPECT_EQ(countLines("a.csv:6: key Coins repeated"), 3);
}

TEST_F(LocalizationManagerTest, MissingTextFallsBackToEnglishThenToTheDefaultAndLogsOnce) {
    readFiles({{"a.csv", kSmall}});
    LocalizationManager::setLanguage("German");
    EXPECT_EQ(LocalizationManager::Localize("Battle", true, "x"), "Kampf");
    // An empty cell counts as missing, so German falls back to the English text. The second, equal
    // lookup is there to show that the log line is not repeated.
    EXPECT_EQ(LocalizationManager::Localize("Shop", true, "x"), "Shop");
    EXPECT_EQ(LocalizationManager::Localize("Shop", true, "x"), "Shop");
    EXPECT_EQ(countLines("Translation not found: Shop in German"), 1);
    EXPECT_EQ(LocalizationManager::Localize("Nowhere", true, "Built in"), "Built in");
    EXPECT_EQ(countLines("Translation not found: Nowhere"), 1);
}

TEST_F(LocalizationManagerTest, MissingColumnFallsBackToEnglish) {
    readFiles({{"a.csv", kSmall}});
    LocalizationManager::setLanguage("Russian");
    EXPECT_EQ(LocalizationManager::Localize("Battle", true, "x"), "Battle");
    EXPECT_EQ(countLines("Language not found: Russian"), 1);
}

TEST_F(LocalizationManagerTest, HindiIsConvertedOnlyWhenAskedAndOnlyItsOwnTexts) {
    readFiles({{"a.csv", kSmall}});
    LocalizationManager::setLanguage("Hindi");
    // The consonant alone converts to "d", so "f" is the vowel sign: it is stored after the
    // consonant but comes out in front of it.
    EXPECT_EQ(LocalizationManager::Localize("Battle", true), "fd");
    EXPECT_EQ(LocalizationManager::Localize("Battle", false), "\xE0\xA4\x95\xE0\xA4\xBF");
    EXPECT_EQ(LocalizationManager::Localize("Battle", true), "fd");  // the stored text is never changed
    // An English fallback is shown as English, not run through the font table.
    LocalizationManager::localised["English"]["Dots"] = "Wait...";
    EXPECT_EQ(LocalizationManager::Localize("Dots", true), "Wait...");
}

TEST_F(LocalizationManagerTest, PatternsAreFilledBeforeTheConversionAndNeverParsedAsFormats) {
    readFiles({{"a.csv", "Key,English,Hindi\n"
                         "Won,{0} coins for %s %n {1} {7} {x},\xE0\xA4\x95 {0} {3}\n"}});
    // {0} and {1} take the two arguments. {7} has no argument and {x} is not a number, so both
    // stay as written, and the percent signs are copied through.
    EXPECT_EQ(LocalizationManager::Localize("Won", std::vector<std::string>{"5", "you"}), "5 coins for %s %n you {7} {x}");
    LocalizationManager::setLanguage("Hindi");
    // The filled-in 5 and the unfilled {3} both come through the conversion unchanged.
    EXPECT_EQ(LocalizationManager::Localize("Won", std::vector<std::string>{"5"}), "d 5 {3}");
}

TEST_F(LocalizationManagerTest, FilesAddToTheSameLanguagesAndAreReadOnce) {
    // The second file ends its lines with CR LF; "zwei" must come out without the CR. It also
    // brings a German column that the first file lacks.
    readFiles({{"a.csv", "Key,English\nOne,1\n"}, {"b.csv", "Key,English,German\r\nTwo,2,zwei\r\n"}});
    EXPECT_EQ(LocalizationManager::localised["English"].size(), 2u);
    EXPECT_EQ(LocalizationManager::localised["German"]["Two"], "zwei");
    // Written after the first read, so the second ReadDirectory must return without picking it up.
    engine::Files::writeFileAtomic((dir / "Localization" / "c.csv").string(), "Key,English\nThree,3\n", false);
    LocalizationManager::ReadDirectory((dir / "Localization").string());
    EXPECT_EQ(LocalizationManager::localised["English"].count("Three"), 0u);
}

TEST_F(LocalizationManagerTest, LookupBeforeAnySwitchReadsTheShippedFilesInEnglish) {
    EXPECT_TRUE(LocalizationManager::localised.empty());
    // The first lookup itself starts the reading, which is why the table is empty before it and
    // holds eight languages after.
    EXPECT_EQ(LocalizationManager::Localize("Battle", true, "x"), "Battle");
    EXPECT_EQ(LocalizationManager::localised.size(), 8u);
}

TEST_F(LocalizationManagerTest, AnEmptyOrMissingDirectoryLeavesTheDefaults) {
    LocalizationManager::ReadDirectory((dir / "nothing").string());
    EXPECT_TRUE(LocalizationManager::localised.empty());
    EXPECT_GE(countLines("no translation files"), 1);
}

// A translation file that cannot serve is tried once per run, reported once, and the built-in
// texts answer every lookup; it was read again on every lookup before.
TEST_F(LocalizationManagerTest, ABrokenTranslationFileIsReadOnceAndTheBuiltInTextsServe) {
    struct Case {
        const char* name;
        std::string text;  // written as Localization/texts.csv; none when "-"
        const char* reported;
    };
    // Each case fails at another point: a file without a header, a file one byte over
    // MaxFileBytes, and no file at all.
    const Case cases[] = {
        {"empty", "", "texts.csv holds no header"},
        {"oversized", std::string(LocalizationManager::MaxFileBytes + 1, 'x'), "cannot read"},
        {"missing", "-", "no translation files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed attempt is remembered, so without Clear the second and third cases would never
        // look at their own file. Emptying the log makes the counts below belong to one case.
        LocalizationManager::Clear();
        logLines.clear();
        std::filesystem::remove_all(dir / "Localization");
        std::filesystem::create_directories(dir / "Localization");
        const auto file = dir / "Localization" / "texts.csv";
        if (c.text != "-") engine::Files::writeFileAtomic(file.string(), c.text, false);
        engine::Assets::setRoot(dir.string());
        // A hundred lookups in all, to show that a failure does not lead to a new read each time.
        // The pattern form takes no default and answers with an empty text.
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(LocalizationManager::Localize("Battle", true, "Battle!"), "Battle!");
            EXPECT_EQ(LocalizationManager::Localize("Won", std::vector<std::string>{"5"}), "");
        }
        EXPECT_EQ(countLines(c.reported), 1);
        // Counts by the common prefix too, so a second message in other words would be noticed.
        EXPECT_EQ(countLines("Localization:"), 1);
        // With no table loaded, single missing texts are not reported one by one.
        EXPECT_EQ(countLines("Translation not found"), 0);
        // Mended during the run: still not read again until the next start.
        engine::Files::writeFileAtomic(file.string(), "Key,English\nBattle,Fight\n", false);
        EXPECT_EQ(LocalizationManager::Localize("Battle", true, "Battle!"), "Battle!");
    }
    // The asset root is static; put it back so that later tests find the shipped files.
    engine::Assets::setRoot(KR_ASSET_DIR);
}

}  // namespace
