// Preferences and settings come from files anyone can edit: what cannot serve is left out, with one
// log line each that says what and why.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Settings.h"

namespace {

// Gives each test a folder of its own and collects the log lines, so a test can check both the
// value that results and the message about it.
class OutsideValuesTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::vector<std::string> lines;
    int listener = 0;

    void SetUp() override {
        // The process id and the test name keep programs and tests that run at the same time out
        // of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("kr-outside-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Files::setDataDir((dir / "data").string());
        engine::Settings::reset();
        engine::log::setStderr(false);
        // The listener holds this, so TearDown has to remove it before the fixture object goes
        // away.
        listener = engine::log::addListener([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        engine::log::removeListener(listener);
        engine::Settings::reset();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. A folder within the name must already exist, because ofstream makes none.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    }
    // Counts log lines that contain the part, not occurrences within a line.
    int count(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& l) { return l.find(part) != std::string::npos; }));
    }
};

TEST_F(OutsideValuesTest, SettingsOverridesOfTheWrongTypeOrOutOfRangeAreIgnoredAndNamed) {
    std::string defaults = write("defaults.json", R"({"debugConsole": false, "appVersion": "1.0", "volume": 0.5,
                                                     "room": {"host": "127.0.0.1", "port": 7777}, "tries": 3})");
    std::string given = write("mine.json", R"({"debugConsole": "yes", "appVersion": 2, "volume": 1,
                                               "room": {"host": "10.0.0.2", "port": 999999}, "tries": 4.5,
                                               "secretKey": "abc"})");
    ASSERT_TRUE(engine::Settings::load(defaults, given));

    struct Case {
        const char* key;
        const char* why;  // empty: the override stands
    };
    const Case cases[] = {
        {"debugConsole", "expected a boolean, found a string"},
        {"appVersion", "expected a string, found an integer"},
        {"room.port", "999999 is out of range (1 to 65535)"},
        {"tries", "expected an integer, found a number with a fraction"},
        {"volume", ""},
        {"room.host", ""},
        {"secretKey", ""},
    };
    for (const auto& c : cases) {
        std::string line = std::string("ignored ") + c.key + ": ";
        if (*c.why) EXPECT_EQ(count(line + c.why + "; the default stays"), 1) << c.key;
        else EXPECT_EQ(count(line), 0) << c.key;
    }
    // Four of the seven rows carry a reason, so a total of four shows that nothing else in this
    // file was reported.
    EXPECT_EQ(count("settings " + given + ": ignored"), 4);
    // The fallback here is true and the defaults file says false, so false proves that the value
    // from the file was kept.
    EXPECT_FALSE(engine::Settings::getBool("debugConsole", true));
    EXPECT_EQ(engine::Settings::getString("appVersion"), "1.0");
    EXPECT_EQ(engine::Settings::getInt("room.port"), 7777);
    EXPECT_EQ(engine::Settings::getInt("tries"), 3);
    // The whole number 1 may replace 0.5, since it fits a fractional setting; the reverse, 4.5 for
    // the integer 3, was refused above.
    EXPECT_EQ(engine::Settings::getDouble("volume"), 1.0);
    // Nested objects are merged key by key: the host from the override stands although the port
    // beside it was refused and stayed 7777.
    EXPECT_EQ(engine::Settings::getString("room.host"), "10.0.0.2");
    // A key without a default has no type to be checked against; it is taken over without a log
    // line.
    EXPECT_EQ(engine::Settings::getString("secretKey"), "abc");
}

TEST_F(OutsideValuesTest, PreferenceValuesThatCannotServeAreDroppedWithALineEach) {
    // The data folder has to exist before write can put prefs.json into it.
    std::filesystem::create_directories(dir / "data");
    write("data/prefs.json", R"({"musicOn": 1, "flag": true, "list": [1], "huge": 99999999999, "name": "Ann",
                                 "level": "7"})");
    engine::Prefs::load();
    EXPECT_EQ(count("preferences: ignored \"flag\": a boolean is not a preference value"), 1);
    EXPECT_EQ(count("preferences: ignored \"list\": a list is not a preference value"), 1);
    EXPECT_EQ(count("preferences: ignored \"huge\": 99999999999 is outside the integer range"), 1);
    EXPECT_EQ(engine::Prefs::getInt("musicOn"), 1);
    EXPECT_EQ(engine::Prefs::getString("name"), "Ann");
    // A value that is too large is dropped altogether, not cut down to the nearest integer, so the
    // key does not exist.
    EXPECT_FALSE(engine::Prefs::hasKey("huge"));
    // Asked for as another type: the default serves, said once however often it is asked.
    EXPECT_EQ(engine::Prefs::getInt("level", 5), 5);
    EXPECT_EQ(engine::Prefs::getInt("level", 5), 5);
    EXPECT_EQ(count("preferences: ignored \"level\": a string where an integer was expected"), 1);
}

TEST_F(OutsideValuesTest, PreferencesThatAreADirectoryAreKeptAsideByName) {
    // A folder stands where the file belongs, and the folder inside it lets the test see that the
    // contents were moved along and not deleted.
    std::filesystem::create_directories(dir / "data" / "prefs.json" / "inside");
    engine::Prefs::load();
    EXPECT_EQ(count("preferences file " + engine::Files::pathOf("prefs.json") +
                    " is a directory; kept aside as prefs.json.corrupt-1 and started empty"),
              1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "prefs.json.corrupt-1" / "inside"));
    // Its place is free again, so the player's choices can be saved.
    engine::Prefs::setInt("musicOn", 0);
    EXPECT_TRUE(engine::Prefs::save());
    // Loads from disk again, so the 0 below has to come from the saved file; the default of 1
    // would show that it was lost.
    engine::Prefs::load();
    EXPECT_EQ(engine::Prefs::getInt("musicOn", 1), 0);
}

}  // namespace
