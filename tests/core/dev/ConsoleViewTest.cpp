/*
 * Drives the on-screen console as a player would, with simulated pointer input and engine frames
 * but no window. The debugConsole setting decides whether the view builds its button, panel and
 * Console at all. Log lines go into the Console, the view turns them into text rows on a later
 * frame, and the tests read those rows and their screen rectangles back. Input only takes effect
 * when a frame runs, so each press, move and release is followed by one.
 */
#include "core/dev/ConsoleView.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScripting.h"

namespace {

class ConsoleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        engine::Input::reset();
        engine::Input::install();
        engine::Input::setScreenSize(1920, 1080);
        engine::EventSystem::install();
        engine::EventSystem::reset();
        // These flags are static and belong to no engine object, so they are set by hand to keep
        // one test's state out of the next.
        Console::show = false;
        Console::isDebugOn = false;
    }
    void TearDown() override {
        engine::Engine::reset();
        // Drops the JSON that makeView put in, so the debugConsole choice doesn't reach later
        // tests.
        engine::Settings::reset();
        Console::show = false;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
    }
    ConsoleView* makeView(bool on) {
        // The setting has to be in place before the component is added, since the view decides
        // from it what to build. The two frames then let it start before a test looks at it.
        engine::Settings::setJson(on ? R"({"debugConsole": true})" : R"({"debugConsole": false})");
        auto* view = engine::GameObject::create("DevConsole")->addComponent<ConsoleView>();
        frames(2);
        return view;
    }
    // Presses like a finger: down on one frame, up on the next.
    static void tap(const engine::GameObject* target) {
        engine::Vec2 p;
        std::string why;
        // Turns the object's path into a screen point, or says in why there is none. A failed
        // ASSERT leaves only this helper: the calling test is marked as failed but runs on.
        ASSERT_TRUE(engine::UiScripting::locateClick(target->path(), p, why)) << why;
        engine::Input::pointerDown(0, p);
        frames(1);
        engine::Input::pointerUp(0, p);
        frames(2);
    }
    static std::vector<std::string> texts(const ConsoleView* v) {
        std::vector<std::string> out;
        for (const auto* t : v->rows()) out.push_back(t->text);
        return out;
    }
};

TEST_F(ConsoleViewTest, LogsButtonOpensAPanelListingTheLinesNewestLast) {
    ConsoleView* view = makeView(true);
    ASSERT_NE(view->logsButton(), nullptr);
    // Left edge, its top 150 px above the middle of the screen.
    const engine::Rect r = view->logsButton()->gameObject()->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(r.x, 5);
    // Screen y grows upwards, so the top edge is y + h: 690 here, which puts the bottom edge at
    // 640.
    EXPECT_FLOAT_EQ(r.y + r.h, 540 + 150);
    EXPECT_FLOAT_EQ(r.w, 100);
    EXPECT_FLOAT_EQ(r.h, 50);
    EXPECT_FALSE(view->panel()->activeInHierarchy());

    engine::log::info("first line");
    engine::log::warning("left out");
    engine::log::error("broken line");
    tap(view->logsButton()->gameObject());

    ASSERT_TRUE(view->panel()->activeInHierarchy());
    const auto rows = view->rows();
    // An ASSERT, because the lines below index into the rows and must not run on a shorter list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0]->text.find("first line"), std::string::npos);
    EXPECT_NE(rows[1]->text.find("broken line"), std::string::npos);
    EXPECT_EQ(rows[0]->color, Console::logTypeColor(engine::LogLevel::Info));
    EXPECT_EQ(rows[1]->color, Console::logTypeColor(engine::LogLevel::Error));
    EXPECT_TRUE(rows[1]->gameObject()->activeInHierarchy());

    // A line logged while open shows up without reopening.
    engine::log::info("later");
    frames(1);
    ASSERT_EQ(view->rows().size(), 3u);
    EXPECT_NE(view->rows()[2]->text.find("later"), std::string::npos);

    // Rows stack without overlapping, a two-line message taking two lines.
    engine::log::info("two\nlines");
    engine::log::info("after");
    frames(1);
    const auto stacked = view->rows();
    ASSERT_EQ(stacked.size(), 5u);
    const auto rectOf = [](const engine::Text* t) { return t->gameObject()->getComponent<engine::RectTransform>()->screenRect(); };
    // With y growing upwards, each row's top edge has to meet the bottom edge of the row before
    // it.
    for (size_t i = 1; i < stacked.size(); ++i) EXPECT_NEAR(rectOf(stacked[i]).y + rectOf(stacked[i]).h, rectOf(stacked[i - 1]).y, 0.01f);
    // Row 3 is the two-line message and row 2 is "later", a single line.
    EXPECT_NEAR(rectOf(stacked[3]).h, 2 * rectOf(stacked[2]).h, 0.01f);

    // The button stays above the window and closes it again.
    tap(view->logsButton()->gameObject());
    EXPECT_FALSE(view->panel()->activeInHierarchy());
}

TEST_F(ConsoleViewTest, CollapseAndClearButtonsActOnTheList) {
    ConsoleView* view = makeView(true);
    // Handed straight to the console, so that the row texts can be compared exactly. The panel is
    // still closed at this point; the lines must be there once it opens.
    for (const char* m : {"a", "a", "b"}) view->console()->HandleLog(m, "", engine::LogLevel::Info);
    tap(view->logsButton()->gameObject());
    ASSERT_EQ(view->rows().size(), 3u);

    tap(view->panel()->findChild("Buttons/Collapse"));
    EXPECT_TRUE(view->console()->collapse);
    // The repeated "a" folds into one row while the buffer still holds all three entries.
    EXPECT_EQ(texts(view), (std::vector<std::string>{"a", "b"}));

    tap(view->panel()->findChild("Buttons/Clear"));
    EXPECT_TRUE(view->console()->logs.empty());
    EXPECT_TRUE(view->rows().empty());
    // Rows left over from before are hidden, not shown stale.
    for (auto* row : view->panel()->getComponentsInChildren<engine::Text>(true)) {
        // The search above passes true to take in inactive objects as well; without it the hidden
        // rows would never be checked. Other texts in the panel are skipped by name.
        if (row->gameObject()->name == "Row") {
            EXPECT_FALSE(row->gameObject()->activeSelf());
        }
    }
}

TEST_F(ConsoleViewTest, WindowFillsTheScreenInsideTheMarginAndDragsByItsTitle) {
    ConsoleView* view = makeView(true);
    tap(view->logsButton()->gameObject());
    auto* window = view->panel()->getComponent<engine::RectTransform>();
    const engine::Rect before = window->screenRect();
    EXPECT_FLOAT_EQ(before.x, 20);
    // A margin of 20 on both sides leaves 1880 by 1040 of the 1920 by 1080 screen.
    EXPECT_FLOAT_EQ(before.w, 1920 - 40);
    EXPECT_FLOAT_EQ(before.h, 1080 - 40);

    const engine::Rect bar = view->panel()->findChild("TitleBar")->getComponent<engine::RectTransform>()->screenRect();
    engine::Vec2 p = bar.center();
    engine::Input::pointerDown(0, p);
    frames(1);
    // Four moves of (25, -10), each with its own frame, add up to the (100, -40) that the window
    // must have travelled.
    for (int i = 0; i < 4; ++i) {
        p.x += 25;
        p.y -= 10;
        engine::Input::pointerMove(0, p);
        frames(1);
    }
    engine::Input::pointerUp(0, p);
    frames(1);
    const engine::Rect after = window->screenRect();
    EXPECT_NEAR(after.x - before.x, 100, 0.5f);
    EXPECT_NEAR(after.y - before.y, -40, 0.5f);
    // Letting go after a drag must not close the window.
    EXPECT_TRUE(view->panel()->activeInHierarchy());
}

TEST_F(ConsoleViewTest, SwitchedOffBuildsNothingAndListensToNothing) {
    ConsoleView* view = makeView(false);
    EXPECT_EQ(view->console(), nullptr);
    EXPECT_EQ(view->logsButton(), nullptr);
    EXPECT_TRUE(view->gameObject()->children().empty());
    // The true includes inactive objects, so a Console that was built but hidden would be found
    // too.
    EXPECT_EQ(engine::GameObject::findObjectOfType<Console>(true), nullptr);
}

}  // namespace
