/*
 * Follows the text table from its built-in defaults through a refill in each language.
 * GloalConstants::LANGUAGE_TYPE picks the language, and Localise::CustomAwake then brings the
 * translations into the StringConstants members. Hindi needs extra care, since its texts are
 * converted to the codes of a special font and some separators change with it. The font getters
 * follow the language number directly, without a refill.
 */
#include "core/StringConstants.h"

#include "TextsFixture.h"
#include "core/LanguageType.h"
#include "core/Localise.h"
#include "core/StringExt.h"
#include "core/TextFontsStandIn.h"

namespace {

class StringConstantsTest : public TextsTest {};

// True if at least one code point lies in the Unicode Devanagari block, U+0900 to U+097F. Raw
// Hindi translations have such letters, converted ones must not.
bool hasDevanagari(const std::string& s) {
    for (char32_t c : StringExt::toCodePoints(s))
        if (c >= 0x0900 && c <= 0x097F) return true;
    return false;
}

TEST_F(StringConstantsTest, DefaultsBeforeAnyRefill) {
    EXPECT_EQ(StringConstants::Battle, "Battle");
    EXPECT_EQ(StringConstants::Sec, "sec");
    EXPECT_EQ(StringConstants::Please_wait, "Please wait...");
    EXPECT_EQ(StringConstants::TOWER_ARROW_PLACABLE, "TOWER ARROW PLACABLE");
    EXPECT_EQ(StringConstants::entries().size(), 397u);
}

TEST_F(StringConstantsTest, ShippedFilesHoldEveryKeyInEveryLanguage) {
    LocalizationManager::Read();
    EXPECT_EQ(countLines("Localization:"), 0) << "the shipped files read without complaints";
    for (int lang = 0; lang <= 7; ++lang) {
        const std::string column = languageColumnName(lang);
        // Stops here if the column is absent, as the lookups below need it.
        ASSERT_TRUE(LocalizationManager::localised.count(column)) << column;
        const auto& texts = LocalizationManager::localised[column];
        int sameAsEnglish = 0;
        for (const auto& e : StringConstants::entries()) {
            // An entry with an empty key has no translation to look up.
            if (*e.key == '\0') continue;
            auto it = texts.find(e.key);
            ASSERT_TRUE(it != texts.end() && !it->second.empty()) << column << " lacks " << e.key;
            if (lang == 2) {
                EXPECT_TRUE(hasDevanagari(it->second)) << "Hindi " << e.key << ": " << it->second;
            }
            if (it->second == LocalizationManager::localised["English"][e.key]) ++sameAsEnglish;
        }
        // Names and a few international words stay; a copied column would not.
        if (lang != 0) {
            // The limit of 40 is about a tenth of the 397 entries.
            EXPECT_LT(sameAsEnglish, 40) << column;
        }
        // The coin count is put in by replacing XX.
        EXPECT_NE(texts.at("XX_coins_rewarded").find("XX"), std::string::npos) << column;
    }
}

TEST_F(StringConstantsTest, SwitchFillsTheTableInEachLanguage) {
    // Expected word by language number. Entry 2 holds font codes instead of Devanagari, because
    // the table is filled with converted text.
    const char* battle[] = {"Battle", "Kampf", "yM+kbZ", "Batalla", "Combat", "Batalha",
                            "\xD0\x91\xD0\xB8\xD1\x82\xD0\xB2\xD0\xB0", "Pertempuran"};
    for (int lang = 0; lang <= 7; ++lang) {
        GloalConstants::LANGUAGE_TYPE = lang;
        Localise::Instance()->CustomAwake();
        EXPECT_EQ(LocalizationManager::Language(), languageColumnName(lang));
        EXPECT_EQ(StringConstants::Battle, battle[lang]) << lang;
        // The English guest name must survive every switch, whatever Guest itself becomes.
        EXPECT_EQ(StringConstants::Guest_English, "Guest");
    }
    // A number with no language falls back to English, and the table must follow and not keep the
    // last language's words.
    GloalConstants::LANGUAGE_TYPE = 9;
    Localise::Instance()->CustomAwake();
    EXPECT_EQ(LocalizationManager::Language(), "English");
    EXPECT_EQ(StringConstants::Battle, "Battle");
}

TEST_F(StringConstantsTest, HindiRefillConvertsOnceAndKeepsGuestEnglish) {
    GloalConstants::LANGUAGE_TYPE = 2;
    Localise::Instance()->CustomAwake();
    const std::string guest = StringConstants::Guest, shop = StringConstants::Shop;
    EXPECT_NE(guest, "Guest");
    EXPECT_FALSE(hasDevanagari(guest));  // converted for the font
    // A second refill has to start from the raw translation again. Converting the table's own text
    // twice would spoil it, since the converter moves Latin letters, which the font codes largely
    // are, to other codes.
    Localise::Instance()->selectLanguage();
    EXPECT_EQ(StringConstants::Guest, guest);
    EXPECT_EQ(StringConstants::Shop, shop);
    EXPECT_EQ(StringConstants::Guest_English, "Guest");
    EXPECT_EQ(StringConstants::getColun(), "%");
    EXPECT_EQ(StringConstants::Fraction(13, 51), "13@51");  // the Hindi font's slash
    GloalConstants::LANGUAGE_TYPE = 0;
    Localise::Instance()->CustomAwake();
    EXPECT_EQ(StringConstants::getColun(), ":");
    EXPECT_EQ(StringConstants::Fraction(13, 51), "13/51");
}

TEST_F(StringConstantsTest, AMissingTextKeepsTheBuiltInDefaultAndTheRefillGoesOn) {
    // The Shop row ends before its German cell, and Sec has no row at all. Cards comes after the
    // gap, so its German text shows that the refill did not stop there.
    readFiles({{"t.csv", "Key,English,German\nBattle,Battle,Kampf\nShop,Shop\nCards,Cards,Karten\n"}});
    GloalConstants::LANGUAGE_TYPE = 1;
    Localise::Instance()->CustomAwake();
    EXPECT_EQ(StringConstants::Battle, "Kampf");
    EXPECT_EQ(StringConstants::Shop, "Shop");
    EXPECT_EQ(StringConstants::Cards, "Karten");
    EXPECT_EQ(StringConstants::Sec, "sec");
    EXPECT_GE(countLines("Translation not found: sec"), 1);
}

TEST_F(StringConstantsTest, FontRule) {
    // Language 2 alone selects the Hindi font; numbers outside the known range get the English
    // one.
    for (int lang : {-1, 0, 1, 3, 4, 5, 6, 7, 8, 100}) {
        GloalConstants::LANGUAGE_TYPE = lang;
        EXPECT_EQ(StringConstants::GetFont(), TextFontsStandIn::fontEnglish) << lang;
        EXPECT_EQ(StringConstants::GetEnglishFont(), TextFontsStandIn::fontEnglish);
    }
    GloalConstants::LANGUAGE_TYPE = 2;
    EXPECT_EQ(StringConstants::GetFont(), TextFontsStandIn::fontHindi);
    EXPECT_EQ(StringConstants::GetEnglishFont(), TextFontsStandIn::fontEnglish);
}

TEST_F(StringConstantsTest, SetFontSkipsMissingElements) {
    struct Label {
        std::string font, text;
        void setFont(const std::string& f) { font = f; }
        void setText(const std::string& t) { text = t; }
    };
    Label a, b;
    GloalConstants::LANGUAGE_TYPE = 2;
    // The null sits between two labels, so b receives its font only if the loop skips the gap and
    // continues.
    std::vector<Label*> labels{&a, nullptr, &b};
    StringConstants::SetFont(labels);
    // A bare nullptr has no element type for a template to work with, hence the cast.
    StringConstants::SetFont(static_cast<Label*>(nullptr));
    StringConstants::SetText(static_cast<Label*>(nullptr), "x");
    EXPECT_EQ(a.font, TextFontsStandIn::fontHindi);
    EXPECT_EQ(b.font, TextFontsStandIn::fontHindi);
}

}  // namespace
