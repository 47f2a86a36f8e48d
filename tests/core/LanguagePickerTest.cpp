/*
 * Clicks through the two language pickers and checks what one choice sets off: the number stored,
 * the texts switched, an analytics event sent, the ticks toggled and the screens redrawn. The
 * fixture gives a picker eight fake ticks, and its fake screens append their labels to one shared
 * list, so the order of redraws can be compared in one go. Hooks, outlet and Localise are static
 * state, which is why SetUp resets them before a picker is made. The last test stands apart and
 * checks cutting a string by UTF-16 units.
 */
#include "core/LanguagePicker.h"

#include "TextsFixture.h"
#include "core/Localise.h"
#include "core/MenuFirstLanguage.h"
#include "core/MenuLanguageSelection.h"
#include "core/StringExt.h"
#include "platform/services/AnalyticsOutlet.h"
#include "platform/services/Services.h"
#include "services/CustomAnalytics.h"

namespace {

// A screen that records when it redraws.
class FakeScreen : public engine::Component, public TextRefresh {
public:
    // Must be set before the first redraw, because SetTxtLAll follows it without a check; screen()
    // does so.
    std::vector<std::string>* order = nullptr;
    std::string label;
    void SetTxtLAll() override { order->push_back(label); }
};

class LanguagePickerTest : public TextsTest {
protected:
    std::vector<std::string> redraws;
    int loginShown = 0;
    std::vector<engine::GameObject*> ticks;

    void SetUp() override {
        TextsTest::SetUp();
        Localise::resetForTests();
        LanguagePicker::hooks = {};
        // The lambda holds the fixture's address, so TearDown has to drop the hooks before the
        // fixture is destroyed.
        LanguagePicker::hooks.showLoginScreen = [this] { ++loginShown; };
        auto out = std::make_unique<engine::RecordingOutlet>("engine", false);
        // Take the raw pointer before the move: afterwards the unique_ptr is empty and Services
        // owns the outlet. It serves only to read the recorded events.
        outlet = out.get();
        engine::Services::setOutlet(engine::OutletKind::Engine, std::move(out));
    }
    void TearDown() override {
        LanguagePicker::hooks = {};
        engine::Services::reset();
        TextsTest::TearDown();
    }
    engine::RecordingOutlet* outlet = nullptr;
    // The languages of the "Language Selected" events sent so far.
    std::vector<std::string> languagesSent() const {
        // An event without the language parameter adds an empty string instead of being skipped,
        // so it would still show in the comparison.
        std::vector<std::string> out;
        for (const auto& e : outlet->events)
            if (e.name == "Language Selected") out.push_back(e.params.value(CustomAnalytics::Language_key, ""));
        return out;
    }
    engine::Ref<engine::Component> screen(const std::string& label) {
        auto* s = engine::GameObject::create(label)->addComponent<FakeScreen>();
        s->order = &redraws;
        s->label = label;
        return engine::Ref<engine::Component>(s);
    }
    template <class Picker>
    Picker* makePicker() {
        auto* go = engine::GameObject::create("picker");
        auto* p = go->addComponent<Picker>();
        // The position here is the number activeTicks reports: 0 is English, 5 Portuguese, 7
        // Latin. Another order would break the tick expectations.
        engine::Ref<engine::GameObject>* fields[] = {&p->objBtnActiveEnglish, &p->objBtnActiveGerman,
                                                     &p->objBtnActiveHindi,   &p->objBtnActiveSpanish,
                                                     &p->objBtnActiveFrench,  &p->objBtnActivePortuguese,
                                                     &p->objBtnActiveRussian, &p->objBtnActiveLatin};
        ticks.clear();
        for (auto* f : fields) {
            auto* t = engine::GameObject::create("tick");
            ticks.push_back(t);
            *f = t;
        }
        p->txtLSelectLanguage = engine::GameObject::create("title")->addComponent<engine::Text>();
        return p;
    }
    // Lists the index of each tick that is on. Comparing the whole list shows that the chosen tick
    // is lit and that the others are dark.
    std::vector<int> activeTicks() const {
        std::vector<int> on;
        for (size_t i = 0; i < ticks.size(); ++i)
            if (ticks[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }
};

TEST_F(LanguagePickerTest, SettingsPickerStoresSwitchesReportsAndRedraws) {
    auto* p = makePicker<MenuLanguageSelection>();
    p->menuCommon = screen("common");
    p->menuCardSelection = screen("cards");
    // The empty reference in the middle must be skipped without ending the loop, since slot1 is
    // still expected to redraw.
    p->chestRightHudBattles = {screen("slot0"), engine::Ref<engine::Component>(), screen("slot1")};
    int subscribers = 0;
    p->languageChange.add([&] { ++subscribers; });

    p->OnClickLanguageType(5);
    EXPECT_EQ(GloalConstants::LANGUAGE_TYPE, 5);
    // The default of -1 tells a missing preference from a stored number.
    EXPECT_EQ(engine::Prefs::getInt("LANGUAGE_TYPE", -1), 5);
    EXPECT_EQ(LocalizationManager::Language(), "Portugues");
    EXPECT_EQ(StringConstants::Battle, "Batalha");
    EXPECT_EQ(languagesSent(), (std::vector<std::string>{"Portugues"}));
    EXPECT_EQ(activeTicks(), (std::vector<int>{5}));
    EXPECT_EQ(subscribers, 1);
    // Order matters here: the common menu, the cards, then the chest slots as they stand in the
    // list.
    EXPECT_EQ(redraws, (std::vector<std::string>{"common", "cards", "slot0", "slot1"}));
    EXPECT_EQ(p->txtLSelectLanguage->text, StringConstants::Select_Language);
}

TEST_F(LanguagePickerTest, ANumberOutsideOneToSevenMeansEnglish) {
    auto* p = makePicker<MenuLanguageSelection>();
    // Moves away from English first, so that the 0 expected after 12 is a real change and not just
    // the starting value.
    p->OnClickLanguageType(3);
    p->OnClickLanguageType(12);
    EXPECT_EQ(GloalConstants::LANGUAGE_TYPE, 0);
    EXPECT_EQ(activeTicks(), (std::vector<int>{0}));
    EXPECT_EQ(LocalizationManager::Language(), "English");
    EXPECT_EQ(LanguagePicker::GetLanguageType(-1), 0);
    // 7 is the highest number kept as it is.
    EXPECT_EQ(LanguagePicker::GetLanguageType(7), 7);
}

TEST_F(LanguagePickerTest, HindiGivesTheLabelsTheHindiFont) {
    auto* p = makePicker<MenuLanguageSelection>();
    p->OnClickLanguageType(2);
    EXPECT_EQ(p->txtLSelectLanguage->font, StringConstants::GetFont());
    EXPECT_EQ(LanguagePicker::GetNameLanguageSelected(), StringConstants::Hindi);
    EXPECT_EQ(Localise::getLanguageName(12), "English");
}

TEST_F(LanguagePickerTest, FirstPickerLeadsToLoginAndRedrawsItLast) {
    auto* p = makePicker<MenuFirstLanguage>();
    p->menuShop = screen("shop");
    p->menuLogin = screen("login");
    p->OnClickLanguageType(1);
    // The shop comes first although both screens hang on the same picker; login is redrawn last.
    EXPECT_EQ(redraws, (std::vector<std::string>{"shop", "login"}));
    EXPECT_EQ(languagesSent(), (std::vector<std::string>{"German"}));
    EXPECT_EQ(loginShown, 1);
}

TEST_F(LanguagePickerTest, CancellingTheFirstPickerKeepsTheLanguageAndStillReportsIt) {
    // Puts Russian in place without a click, so the event expected below belongs to the cancel.
    GloalConstants::LANGUAGE_TYPE = 6;
    Localise::Instance()->CustomAwake();
    auto* p = makePicker<MenuFirstLanguage>();
    p->OnClickCancel();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(GloalConstants::LANGUAGE_TYPE, 6);
    EXPECT_EQ(languagesSent(), (std::vector<std::string>{"Russian"}));
    EXPECT_EQ(loginShown, 1);
}

TEST(StringExtTest, TruncateCountsUtf16Units) {
    EXPECT_EQ(StringExt::Truncate("abcde", 3), "abc");
    EXPECT_EQ(StringExt::Truncate("abcde", 5), "abcde");
    EXPECT_EQ(StringExt::Truncate("", 2), "");
    // Each Cyrillic letter is two bytes but one UTF-16 unit, so a limit of 2 keeps four bytes and
    // drops the x.
    EXPECT_EQ(StringExt::Truncate("\xD0\x91\xD0\xB8x", 2), "\xD0\x91\xD0\xB8");
    // The emoji needs two units, so with a limit of 1 nothing fits.
    EXPECT_EQ(StringExt::Truncate("\xF0\x9F\x98\x80z", 1), "");  // a pair is never split
}

}  // namespace
