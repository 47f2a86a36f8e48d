/*
 * Checks what the console keeps of the log and what it shows of it. Messages arrive through the
 * engine's log or directly through HandleLog, land in the logs buffer, and visibleLogs then picks
 * the ones to show. Each test gets a fresh engine and a Console on a new object.
 */
#include "core/dev/Console.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        console = engine::GameObject::create("Console")->addComponent<Console>();
    }
    void TearDown() override { engine::Engine::reset(); }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto* l : console->visibleLogs()) out.push_back(l->message);
        return out;
    }
    Console* console = nullptr;
};

TEST_F(ConsoleTest, ShowsErrorsAndInfoButNoWarnings) {
    engine::log::warning("careful");
    engine::log::error("broken");
    engine::log::info("hello");
    // Three messages went in and two are stored: the warning is dropped on arrival, not just
    // hidden from view.
    ASSERT_EQ(console->logs.size(), 2u);
    EXPECT_NE(console->logs[0].message.find("broken"), std::string::npos);
    EXPECT_EQ(console->logs[0].type, engine::LogLevel::Error);
    EXPECT_EQ(Console::logTypeColor(engine::LogLevel::Error).g, 0.0f);
}

TEST_F(ConsoleTest, CollapseHidesOnlyRepeatsInARow) {
    console->collapse = true;
    for (const char* m : {"a", "a", "a", "b", "a"}) console->HandleLog(m, "", engine::LogLevel::Info);
    // The last "a" stays because "b" stands between it and the earlier run.
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b", "a"}));
    console->collapse = false;
    // Collapsing filters only the view, so switching it off brings all five entries back.
    EXPECT_EQ(shown().size(), 5u);
}

TEST_F(ConsoleTest, KeepsABoundedBufferAndStopsListeningWhenDisabled) {
    for (size_t i = 0; i < Console::MaxLogs + 10; ++i) console->HandleLog(std::to_string(i), "", engine::LogLevel::Info);
    EXPECT_EQ(console->logs.size(), Console::MaxLogs);
    // Messages 0 to 9 have been pushed out by the ten that went over the limit, so the oldest left
    // is "10".
    EXPECT_EQ(console->logs.front().message, "10");
    console->setEnabled(false);
    // Emptied after disabling, so anything found below could only have come from the error logged
    // next.
    console->Clear();
    engine::log::error("after");
    EXPECT_TRUE(console->logs.empty());
}

TEST_F(ConsoleTest, SecretsAreMaskedAndTheButtonIsOffUnlessSwitchedOn) {
    engine::log::error("{\"secretKey\":\"abc123\"}");
    ASSERT_EQ(console->logs.size(), 1u);
    // The entry itself is kept; only the secret's value is gone from its text.
    EXPECT_EQ(console->logs[0].message.find("abc123"), std::string::npos);
    EXPECT_FALSE(Console::isDebugOn);
    EXPECT_EQ(Console::labelFontSize(1080), 27);
}

}  // namespace
