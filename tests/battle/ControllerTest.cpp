// The battle controller's clock rules on a bare controller: the time text of the match timer and the
// elixir interval by phase, and the charge of the elixir bar before its first interval.
#include <gtest/gtest.h>

#include "battle/EnemySpwaner.h"
#include "core/GloalConstants.h"
#include "platform/engine/GameObject.h"
#include "tests/platform_engine/EngineFixture.h"

namespace {

class ControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EnemySpwaner::ResetStatics();
    }
    void TearDown() override {
        GloalConstants::LANGUAGE_TYPE = 0;
        EnemySpwaner::ResetStatics();
        EngineTest::TearDown();
    }
};

TEST_F(ControllerTest, TimeText) {
    struct Case {
        double v;
        bool shown;  // showTime's form: negative times read 0 : 00
        int language;
        const char* text;
    } cases[] = {
        {125.7, false, 0, "2 : 05"}, {135, false, 0, "2 : 15"}, {60, false, 0, "1 : 00"}, {9.5, false, 0, "0 : 09"},
        {-5.3, false, 0, "0 : 00"}, {-15, false, 0, "0 : 0"},  // the separator is chosen before the 0
        {-1, true, 0, "0 : 00"},    {-15, true, 0, "0 : 00"},  {9, false, 2, "0 % 09"},   {10, false, 2, "0 % 10"},
    };
    for (const Case& c : cases) {
        GloalConstants::LANGUAGE_TYPE = c.language;
        EXPECT_EQ(EnemySpwaner::timeText(c.v, c.shown), c.text) << c.v << (c.shown ? " shown" : "");
    }
}

TEST_F(ControllerTest, ElixirIntervalByPhase) {
    auto* c = engine::GameObject::create("Controller")->addComponent<EnemySpwaner>();
    struct Case {
        double elapsed;
        float regularLength;  // 180 online and in bot matches, the level's minutes in the campaign
        bool regularTime;
        float interval;
    } cases[] = {
        {59.9, 180, true, 2.8f}, {60, 180, true, 2.8f},  {60.1, 180, true, 1.4f}, {179.9, 180, true, 1.4f},
        {185, 180, true, 0.7f},  {185, 210, true, 1.4f}, {215, 210, true, 0.7f},  {10, 180, false, 1.4f},
        {59, 180, false, 1.4f},  // sudden death restarts the elapsed time, at the later rate
    };
    for (const Case& k : cases) {
        c->timeWait3Sec = k.regularLength;
        EnemySpwaner::isFirstWaitTime = k.regularTime;
        EXPECT_FLOAT_EQ(c->elixirInterval(k.elapsed), k.interval) << k.elapsed << " of " << k.regularLength;
    }
    // Before the first interval began the bar holds no charge (and never divides by zero).
    c->timeBarUpdate = 0;
    EXPECT_EQ(c->chargeFraction(), 0);
}

}  // namespace
