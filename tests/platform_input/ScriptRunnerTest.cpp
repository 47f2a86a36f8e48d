/*
 * Feeds script text to a ScriptRunner and steps the engine, so that a command travels from its
 * parsed line through the runner to Input, the engine's events or a hook. A system added by the
 * fixture writes one string per frame, and the gesture tests compare those strings with the frame
 * a command was due in. Frames are 0.02 s long and the first is time 0, so a command at 0.04 shows
 * up in frames[2]. Script positions are fractions of the 1920 by 1080 headless screen.
 */
#include "InputFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"

using namespace engine;

class ScriptRunnerTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        runner.install();
        // Record what Input shows each frame, after it has read its queue.
        recorder = Engine::addSystem(Phase::Input, [this] {
            // One entry per touch, such as "0:began@960,270 ", plus "back " when Escape went down;
            // each ends in a space, so expected strings do too. A frame without input still adds
            // an empty string, which keeps the index equal to the frame number.
            std::string s;
            for (const Touch& t : Input::touches())
                s += std::to_string(t.fingerId) + ":" + phaseName(t.phase) + "@" + std::to_string(static_cast<int>(t.position.x)) +
                     "," + std::to_string(static_cast<int>(t.position.y)) + " ";
            if (Input::getKeyDown(KeyCode::Escape)) s += "back ";
            frames.push_back(s);
        }, 50);
    }
    void TearDown() override {
        // The system captures this and writes into frames, so it has to go before the fixture
        // object does.
        Engine::removeSystem(recorder);
        InputFixture::TearDown();
    }
    static const char* phaseName(TouchPhase p) {
        switch (p) {
            case TouchPhase::Began: return "began";
            case TouchPhase::Moved: return "moved";
            case TouchPhase::Stationary: return "still";
            case TouchPhase::Ended: return "ended";
            default: return "cancel";
        }
    }
    ScriptRunner runner;
    // Hides the frames(int) inherited from the engine fixture, which is why the tests here step
    // with EngineTest::frames.
    std::vector<std::string> frames;
    int recorder = 0;
};

TEST_F(ScriptRunnerTest, ParsesEveryCommandAndRejectsBadLines) {
    runner.parse(
        "# a comment\n"
        "\n"
        "at 0 tap 0.5 0.5\r\n"
        "at 1.5 hold 0 1 0.25   # trailing comment\n"
        "at 2 drag 0.1 0.2 0.9 0.2 0.5\n"
        "at 3 click \"Canvas/My Menu/Play\"\n"
        "at 3 type Canvas/Name  Ann Lee # not a comment\n"
        "at 4 back\n"
        "at 4 pause\n"
        "at 5 resume\n"
        "at 6 screenshot home\n"
        "at 6 dump\n"
        "at 6 dump Canvas/Menu\n"
        "at 7 quit\n"
        "at 7 screenshot menu texts\n"
        // and what must not pass
        "tap 0.5 0.5\n"
        "at x tap 0.5 0.5\n"
        "at -1 back\n"
        "at 1 tap 1.5 0.5\n"
        "at 1 tap 0.5\n"
        "at 1 hold 0.5 0.5 -1\n"
        "at 1 jump\n"
        "at 1 click\n"
        "at 1 back now\n"
        "at 1 screenshot ../escape\n"
        "at 1 screenshot a/b\n"
        "at 1 screenshot home words\n",
        "test.script");
    // A bad line is counted and dropped without stopping the parse or leaving a gap, so the
    // indices below count good lines only; blank and comment lines are in neither total.
    EXPECT_EQ(runner.errorCount(), 12);
    const auto& c = runner.commands();
    ASSERT_EQ(c.size(), 13u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(c[0].kind, K::Tap);
    EXPECT_EQ(c[1].kind, K::Hold);
    EXPECT_DOUBLE_EQ(c[1].at, 1.5);
    EXPECT_DOUBLE_EQ(c[1].duration, 0.25);
    EXPECT_EQ(c[1].from, (Vec2{0, 1}));
    EXPECT_EQ(c[2].to, (Vec2{0.9f, 0.2f}));
    EXPECT_EQ(c[3].path, "Canvas/My Menu/Play");
    EXPECT_EQ(c[4].kind, K::Type);
    // The text of a type command runs to the end of the line, so here a # is content, while after
    // the hold command it began a comment.
    EXPECT_EQ(c[4].text, "Ann Lee # not a comment");
    EXPECT_EQ(c[8].path, "home");
    EXPECT_EQ(c[8].text, "");
    EXPECT_EQ(c[12].kind, K::Screenshot);
    EXPECT_EQ(c[12].path, "menu");
    EXPECT_EQ(c[12].text, "texts");
    EXPECT_EQ(c[9].path, "");
    EXPECT_EQ(c[10].path, "Canvas/Menu");
    EXPECT_EQ(c[11].kind, K::Quit);
}

TEST_F(ScriptRunnerTest, TimeZeroIsTheFirstFrameAndTapsLastOneFrame) {
    // The tap is listed first, yet back runs first: commands go by time, not by line order.
    runner.parse("at 0.04 tap 0.5 0.25\nat 0 back\n");
    EngineTest::frames(5);
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], "back ");          // T = 0: first frame
    EXPECT_EQ(frames[1], "");
    EXPECT_EQ(frames[2], "0:began@960,270 ");  // T = 0.04
    EXPECT_EQ(frames[3], "0:ended@960,270 ");
    EXPECT_EQ(frames[4], "");
    EXPECT_TRUE(runner.finished());
}

TEST_F(ScriptRunnerTest, HoldKeepsTheFingerDownForItsDuration) {
    runner.parse("at 0 hold 0 0 0.1\n");
    EngineTest::frames(8);
    EXPECT_EQ(frames[0], "0:began@0,0 ");
    // 0.1 s is five frames: down in frame 0, resting in 1 to 4, lifted in 5.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(frames[i], "0:still@0,0 ") << i;
    EXPECT_EQ(frames[5], "0:ended@0,0 ");  // 0.1 s after it went down
    EXPECT_EQ(frames[6], "");
}

TEST_F(ScriptRunnerTest, DragMovesStepByStepToTheEndThenLifts) {
    runner.parse("at 0 drag 0 0.5 1 0.5 0.08\n");
    EngineTest::frames(7);
    EXPECT_EQ(frames[0], "0:began@0,540 ");
    // 0.08 s is four steps of 0.02 s, so each covers 1920 / 4 = 480 pixels. The lift waits for the
    // frame after the last move, so the end point is first seen as a move.
    EXPECT_EQ(frames[1], "0:moved@480,540 ");
    EXPECT_EQ(frames[2], "0:moved@960,540 ");
    EXPECT_EQ(frames[3], "0:moved@1440,540 ");
    EXPECT_EQ(frames[4], "0:moved@1920,540 ");
    EXPECT_EQ(frames[5], "0:ended@1920,540 ");
    EXPECT_EQ(frames[6], "");
}

TEST_F(ScriptRunnerTest, OverlappingGesturesUseTheirOwnFingers) {
    runner.parse("at 0 hold 0 0 0.1\nat 0.02 tap 1 1\n");
    EngineTest::frames(3);
    EXPECT_EQ(frames[1], "0:still@0,0 1:began@1920,1080 ");
    EXPECT_EQ(frames[2], "0:still@0,0 1:ended@1920,1080 ");
}

TEST_F(ScriptRunnerTest, PauseResumeAndQuitReachTheEngine) {
    std::vector<std::string> events;
    // Taken back at the end: the listeners write into this test's own vector.
    int paused = Engine::appPaused().add([&](bool p) { events.push_back(p ? "pause" : "unpause"); });
    int focused = Engine::appFocused().add([&](bool f) { events.push_back(f ? "focus" : "blur"); });
    runner.parse("at 0 pause\nat 0.02 resume\nat 0.04 quit\n");
    EngineTest::frames(2);
    // Two frames cover 0 and 0.02, yet the resume due at 0.02 has not reached the listeners; it is
    // there after the third frame, which also runs the quit.
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause"}));
    EngineTest::frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "unpause", "focus"}));
    EXPECT_TRUE(Engine::quitRequested());
    Engine::appPaused().remove(paused);
    Engine::appFocused().remove(focused);
}

TEST_F(ScriptRunnerTest, ClickUsesTheHookPointOrLogsWhyNot) {
    std::string seen;
    runner.hooks().locateClick = [&](const std::string& path, Vec2& p, std::string& why) {
        seen += path + ";";
        if (path == "Hidden") {
            why = "hidden (inactive)";
            return false;
        }
        p = {300, 400};
        return true;
    };
    std::vector<std::string> shots;
    runner.hooks().screenshot = [&](const std::string& n) {
        shots.push_back(n);
        return true;
    };
    runner.hooks().textShot = [&](const std::string& n) {
        shots.push_back("with texts: " + n);
        return true;
    };
    std::vector<std::string> warnings;
    int id = log::addListener([&](LogLevel l, const std::string& s) {
        if (l == LogLevel::Warning) warnings.push_back(s);
    });
    runner.parse("at 0 click Hidden\nat 0 click Play\nat 0 screenshot logo\nat 0 screenshot menu texts\n");
    EngineTest::frames(2);
    log::removeListener(id);
    EXPECT_EQ(seen, "Hidden;Play;");
    // Only Play produced a touch, and in the same frame as the failed click: one command that
    // can't run doesn't hold up the rest.
    EXPECT_EQ(frames[0], "0:began@300,400 ");
    EXPECT_EQ(frames[1], "0:ended@300,400 ");
    EXPECT_EQ(shots, (std::vector<std::string>{"logo", "with texts: menu"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("click Hidden not pressed: hidden (inactive)"), std::string::npos);
}

TEST_F(ScriptRunnerTest, CallRunsTheProgramsNamedStepOrSaysWhyNot) {
    std::vector<std::string> warnings;
    int id = log::addListener([&](LogLevel l, const std::string& s) {
        if (l == LogLevel::Warning) warnings.push_back(s);
    });
    runner.parse("at 0 call fellCastle\nat 0.02 call nothing\nat 0.02 call\n");
    EXPECT_EQ(runner.errorCount(), 1);  // a call names its step
    EngineTest::frames(1);  // before any hook: skipped, with a line
    std::vector<std::string> ran;
    runner.hooks().call = [&](const std::string& name, std::string& why) {
        if (name != "fellCastle") return why = "no step named " + name, false;
        ran.push_back(name);
        return true;
    };
    // A second parse adds to the script without dropping what is pending: call nothing still
    // warns, and the new call runs as well. The call skipped in the first frame is not tried
    // again, so ran holds one name.
    runner.parse("at 0.02 call fellCastle\n");
    EngineTest::frames(2);
    log::removeListener(id);
    EXPECT_EQ(ran, (std::vector<std::string>{"fellCastle"}));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("call fellCastle skipped: nothing registered"), std::string::npos);
    EXPECT_NE(warnings[1].find("call nothing skipped: no step named nothing"), std::string::npos);
}

TEST_F(ScriptRunnerTest, AWheelLineTurnsTheWheelOverItsPoint) {
    runner.parse("at 0 wheel 0.25 0.5 -3\nat 0 wheel 2 0.5 1\nat 0 wheel 0.5 0.5\n", "wheel.script");
    EXPECT_EQ(runner.errorCount(), 2);
    EngineTest::frames(1);
    // The turn of -3 arrives unscaled as vertical scroll, while the point becomes pixels: 0.25 x
    // 1920 = 480 and 0.5 x 1080 = 540.
    EXPECT_EQ(engine::Input::scrollDelta(), (Vec2{0, -3}));
    EXPECT_EQ(engine::Input::scrollPosition(), (Vec2{480, 540}));
}
