// Switching the language in the settings redraws what is on screen at once: the open settings panel,
// the home frame's tabs and chest timer, the battle page, with each text in its language's font.
#include "HomeFixture.h"

#include "core/LanguageType.h"
#include "core/MenuLanguageSelection.h"
#include "core/TextFontsStandIn.h"
#include "menus/MenuSetting.h"

namespace {

class LanguageSwitchTest : public HomeTest {
protected:
    void TearDown() override {
        GloalConstants::LANGUAGE_TYPE = 0;
        StringConstants::ResetToDefaults();
        HomeTest::TearDown();
    }
    struct Shown {
        std::string text, font;
    };
    static Shown shown(engine::Text* t) { return t ? Shown{t->text, t->font} : Shown{"<none>", "<none>"}; }
    static Shown shownAt(const std::string& path) {
        engine::GameObject* g = at(path);
        return shown(g ? g->getComponent<engine::Text>() : nullptr);
    }
    // The settings panel and its language picker open, as the player opens them.
    void openPicker() {
        MenuCommon::instance->OnClickSetting();
        frames(2);
        ASSERT_TRUE(visible("Canvas/MenuSetting"));
        MenuSetting::Instance()->OnClickLanguage();
        frames(2);
        ASSERT_NE(MenuLanguageSelection::INSTANCE.get(), nullptr);
    }
};

TEST_F(LanguageSwitchTest, ThePickerRedrawsTheOpenScreensInTheNewLanguagesFont) {
    prepare(HomeSave{});
    startHome();
    openPicker();
    MenuCommon* common = MenuCommon::instance.get();
    MenuBattle* battle = MenuBattle::instance.get();
    const std::string settingsTitle = "Canvas/MenuSetting/Panel/TxtLSetting";
    const std::string music = "Canvas/MenuSetting/Panel/Left/TxtLMusic";
    const std::string languageButton = "Canvas/MenuSetting/Panel/Left/BtnLanguage/TxtLanguge";
    ASSERT_EQ(shownAt(music).text, "Music");
    ASSERT_EQ(shown(common->txtLShop.get()).text, "Shop");

    struct Case {
        int language;
        const std::string* font;
        const char* music;      // the settings panel's text in that language, as the table has it
        const char* shop;       // the first tab
        const char* languageName;
    } cases[] = {
        {static_cast<int>(LanguageType::Hindi), &TextFontsStandIn::fontHindi, nullptr, nullptr, nullptr},
        {static_cast<int>(LanguageType::German), &TextFontsStandIn::fontEnglish, nullptr, nullptr, "Deutsch"},
        {static_cast<int>(LanguageType::English), &TextFontsStandIn::fontEnglish, "Music", "Shop", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        MenuLanguageSelection::INSTANCE->OnClickLanguageType(c.language);
        frames(2);
        const std::string& font = *c.font;
        // Every text below is the new language's own, in its font.
        auto expect = [&](const Shown& s, const std::string& want, const char* what) {
            EXPECT_EQ(s.text, want) << what;
            EXPECT_EQ(s.font, font) << what;
        };
        expect(shownAt(settingsTitle), StringConstants::Settings, "settings title");
        expect(shownAt(music), StringConstants::Music, "settings panel, still open");
        expect(shownAt(languageButton), LanguagePicker::GetNameLanguageSelected(), "the settings' language button");
        expect(shown(common->txtLShop.get()), StringConstants::Shop, "Shop tab");
        expect(shown(common->txtLBattle.get()), StringConstants::Battle, "Battle tab");
        expect(shown(common->txtLCards.get()), StringConstants::Cards, "Cards tab");
        expect(shown(common->txtLNextIn.get()), StringConstants::Next_In, "Next In");
        EXPECT_EQ(shown(common->txtFreeChestTimer.get()).font, font) << "the free chest's timer";
        expect(shown(battle->txtLCampaign.get()), StringConstants::Campaign, "battle page");
        if (c.music) { EXPECT_EQ(shownAt(music).text, c.music); }
        if (c.shop) { EXPECT_EQ(shown(common->txtLShop.get()).text, c.shop); }
        if (c.languageName) { EXPECT_EQ(shownAt(languageButton).text, c.languageName); }
    }
}

// The timer keeps counting in the language's own digits and words after a switch: its font follows.
TEST_F(LanguageSwitchTest, TheChestTimerTicksOnInTheFontOfItsText) {
    prepare(HomeSave{});
    startHome();
    openPicker();
    MenuLanguageSelection::INSTANCE->OnClickLanguageType(static_cast<int>(LanguageType::Hindi));
    until(sinceT0() + 3);
    engine::Text* timer = MenuCommon::instance->txtFreeChestTimer.get();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->text.empty());
    EXPECT_EQ(timer->font, TextFontsStandIn::fontHindi) << timer->text;
}

}  // namespace
