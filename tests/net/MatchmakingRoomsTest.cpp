// The room choice on its own: the band scan, the scan without the trophy rule, the lobby list,
// room names and room settings; and the server configuration's matchmaking values from settings.
#include <gtest/gtest.h>

#include <regex>

#include "core/GloalConstants.h"
#include "net/MatchmakingSettings.h"
#include "net/PhotonLauncher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace {
using engine::Value;
using engine::room::RoomInfo;

// Builds a listing that qualifies unless an argument says otherwise: version 3, no friend flag,
// one of two places taken, open and visible left as RoomInfo sets them. The types count as much as
// the numbers: the trophy count is 64-bit, the other two properties are 32-bit.
RoomInfo room(const std::string& name, int64_t cup, int count = 1, int friendFlag = 0, int version = 3) {
    RoomInfo r;
    r.name = name;
    r.playerCount = count;
    r.maxPlayers = 2;
    r.customProps = {{"version", Value(int32_t(version))}, {"friend", Value(int32_t(friendFlag))}, {"cup", Value(cup)}};
    return r;
}
// S holds the upper bounds of the bands and G the allowed difference of the band at the same
// index: 0..300 allows 300, 300..500 allows 500.
const std::vector<int> S{300, 500, 1000, 1500}, G{300, 500, 1500, 3500};

// Turns the returned index into a name so that a failure reads clearly. The flag starts false on
// each call and overwrites *corr, so nothing carries over from an earlier scan.
std::string pick(const std::vector<RoomInfo>& list, int64_t M, bool* corr = nullptr) {
    bool c = false;
    auto i = PhotonLauncher::ClosestWithTrophies(list, M, S, G, c);
    if (corr) *corr = c;
    return i ? list[*i].name : "none";
}
}  // namespace

TEST(BandScan, TheTablesOfTheDefaultBands) {
    struct Case {
        int64_t mine, theirs;
        bool match;
        const char* why;
    } cases[] = {
        {300, 310, true, "same band 300..500 (gap 500)"},
        {250, 520, true, "neighbouring bands, gap of the lower band 300 (difference 270)"},
        {250, 560, false, "neighbouring bands, difference 310 over the gap 300"},
        {1600, 3000, true, "both above the top: any difference"},
        {1600, 1000, false, "above the top reads as band 0 (gap 300): difference 600, kept as the tables were"},
        {300, 0, true, "a count on a bound lies in both bands: 0..300 (gap 300)"},
        {300, 500, true, "and in 300..500 (gap 500)"},
        {300, 800, false, "300 reads as band 0 next to 500..1000: gap 300, difference 500"},
        {0, 301, false, "difference 301 over the first gap"},
        {-5, 1000000, false, "a far room is never taken"},
        {100, INT64_MIN, false, "a peer's extreme count neither overflows nor matches"},
    };
    // Each case offers a single room, so any answer but "none" means it matched. For the last
    // case, 100 minus INT64_MIN does not fit in 64 bits, so a plain subtraction would be
    // undefined.
    for (const Case& c : cases)
        EXPECT_EQ(pick({room("r", c.theirs)}, c.mine) != "none", c.match) << c.why;
}

TEST(BandScan, ChoosesTheNearestEarliestQualifyingRoom) {
    bool corr = false;
    // The first is too far, the later one near: the later one, and the flag the first set stays.
    EXPECT_EQ(pick({room("far", 900), room("near", 320)}, 300, &corr), "near");
    // The room at 900 is 600 away, over both gaps a count of 300 can use (300 and 500), and raises
    // the flag. A raised flag therefore does not mean that the scan came back empty.
    EXPECT_TRUE(corr);
    // The differences are 10, 10 and 5: the scan may not stop at the first room that matches.
    EXPECT_EQ(pick({room("a", 310), room("b", 290), room("c", 305)}, 300), "c");
    EXPECT_EQ(pick({room("first", 310), room("second", 290)}, 300), "first") << "equal differences: the earlier";
    // Only rooms of version 3, not friend rooms, open and visible, with a trophy count, qualify.
    RoomInfo closed = room("closed", 300), hidden = room("hidden", 300), noCup = room("nocup", 300);
    // Open and visible are fields of the listing, while the trophy count is a property that can be
    // absent. Absent is not the same as 0, which is a valid count and matches 300 in the table
    // above.
    closed.open = false;
    hidden.visible = false;
    noCup.customProps.erase("cup");
    // All five stand at the player's own 300 trophies, so distance cannot be what rules them out.
    // The flag is still true from the first scan, which makes the check below meaningful.
    EXPECT_EQ(pick({room("friend", 300, 1, 1), room("v2", 300, 1, 0, 2), closed, hidden, noCup}, 300, &corr), "none");
    EXPECT_FALSE(corr) << "no qualifying room at all: no relax sequence";
    EXPECT_EQ(pick({}, 300, &corr), "none");
    EXPECT_FALSE(corr);
    EXPECT_EQ(pick({room("far", 3000)}, 300, &corr), "none");
    EXPECT_TRUE(corr) << "rooms were seen but none near: relax later";
    // A property that is not the number it should be ends the scan with no room.
    RoomInfo odd = room("odd", 300);
    // Text instead of a 64-bit number. The room after it would match exactly, so "none" shows that
    // the scan stops here and does not just skip the entry.
    odd.customProps["cup"] = Value("300");
    EXPECT_EQ(pick({odd, room("fine", 300)}, 300), "none");
}

TEST(BandScan, WithoutTheTrophyRuleTheFirstOpenRandomRoom) {
    // The result is an index into the list as given, with skipped rooms counted: the friend room
    // is 0, so the far room is 1. It wins over the nearer one by coming first.
    EXPECT_EQ(PhotonLauncher::FirstOpenRoom({room("friend", 0, 1, 1), room("far", 99999), room("near", 0)}), 1u);
    RoomInfo noCup = room("nocup", 0);
    noCup.customProps.erase("cup");
    EXPECT_EQ(PhotonLauncher::FirstOpenRoom({noCup}), 0u) << "trophies are not looked at";
    // Dropping the trophy rule does not drop the version rule.
    EXPECT_FALSE(PhotonLauncher::FirstOpenRoom({room("v2", 0, 1, 0, 2)}).has_value());
}

// The player count decides what an entry does: 0 removes, 1 appends, and 2 of 2 removes a listed
// room or appends an unlisted one. The list can therefore hold repeats and full rooms, and a
// listed name is no promise of a free place.
TEST(LobbyList, UpdatesAreDeltasWithoutDeduplication) {
    struct Case {
        const char* why;
        std::vector<RoomInfo> kept, update;
        std::vector<std::string> expect;
    } cases[] = {
        {"new rooms are appended", {room("a", 0)}, {room("b", 0)}, {"a", "b"}},
        {"a 0-player entry removes the first of that name", {room("a", 0), room("b", 0), room("a", 0)}, {room("a", 0, 0)}, {"b", "a"}},
        {"a full entry that removed one is dropped", {room("a", 0)}, {room("a", 0, 2)}, {}},
        {"a full room not in the list is appended", {}, {room("a", 0, 2)}, {"a"}},
        {"a repeated one-player room is kept twice", {room("a", 0)}, {room("a", 0)}, {"a", "a"}},
        {"a removal of an unknown room does nothing", {room("a", 0)}, {room("z", 0, 0)}, {"a"}},
    };
    for (auto& c : cases) {
        // The update edits the list in place, so it gets a copy of the case's rooms.
        std::vector<RoomInfo> list = c.kept;
        PhotonLauncher::UpdateRoomList(list, c.update);
        std::vector<std::string> names;
        for (auto& r : list) names.push_back(r.name);
        // Order is compared too, because both scans settle on the earlier entry in some cases.
        EXPECT_EQ(names, c.expect) << c.why;
    }
}

TEST(RoomNames, RandomNamesAreAGuidAndEightMoreCharacters) {
    // The GUID part is 32 lowercase hex digits and 4 dashes, 36 characters; the 8 that follow may
    // use the whole alphabet, which gives 44.
    std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}[a-z0-9]{8}");
    std::string a = PhotonLauncher::getRandomName(), b = PhotonLauncher::getRandomName();
    EXPECT_EQ(a.size(), 44u);
    EXPECT_TRUE(std::regex_match(a, shape)) << a;
    EXPECT_NE(a, b);
}

TEST(RoomNames, EveryRoomIsMadeTheSameWay) {
    // The arguments are the friend flag, the trophy count and the number of places.
    auto o = PhotonLauncher::RoomSettings(1, 1234, 2);
    EXPECT_EQ(o.maxPlayers, 2);
    // The largest 32-bit number of milliseconds, nearly 25 days.
    EXPECT_EQ(o.playerTtlMs, 2147483647);
    EXPECT_EQ(o.emptyRoomTtlMs, 0);
    EXPECT_FALSE(o.cleanupOnLeave);
    // The number types must agree with what the scan reads, since a property of the wrong type
    // ends it for the whole list.
    EXPECT_EQ(o.customProps.at("version"), Value(int32_t(3)));
    EXPECT_EQ(o.customProps.at("friend"), Value(int32_t(1)));
    EXPECT_EQ(o.customProps.at("cup"), Value(int64_t(1234)));
    // These are the three properties the scans choose by; a listing that lacks its trophy count is
    // passed over by the band scan.
    EXPECT_EQ(o.lobbyPropNames, (std::vector<std::string>{"version", "friend", "cup"}));
}

namespace {
// Settings and the game constants are shared by the whole process, so they are reset before and
// after each test. Refused settings are noticed through the log: a line of any level is collected.
class MatchmakingSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setStderr(false);
        id_ = engine::log::addListener([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
        engine::Settings::reset();
        GloalConstants::ResetStatics();
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture and must be gone before the fixture is
        // destroyed.
        engine::log::removeListener(id_);
        engine::Settings::reset();
        GloalConstants::ResetStatics();
    }
    std::vector<std::string> lines;
    int id_ = 0;
};
}  // namespace

// A bad table is replaced whole by the default, never repaired: one negative gap discards the
// other three. The tables are judged separately, so good gaps are taken while the bounds stay at
// their defaults.
TEST_F(MatchmakingSettingsTest, BandTablesAreTakenOnlyAsFourRisingBoundsWithTheirGaps) {
    struct Case {
        const char* json;
        std::vector<int> slabs, gaps;
        bool logged;
    } cases[] = {
        {R"({})", {300, 500, 1000, 1500}, {300, 500, 1500, 3500}, false},
        {R"({"serverConfig":{"cupsSlabs":[100,200,300,400],"cupsGapAllowed":[10,20,30,40]}})", {100, 200, 300, 400}, {10, 20, 30, 40}, false},
        {R"({"serverConfig":{"cupsSlabs":[100,200,300,400,500,600]}})", {300, 500, 1000, 1500}, {300, 500, 1500, 3500}, true},
        {R"({"serverConfig":{"cupsSlabs":[],"cupsGapAllowed":[]}})", {300, 500, 1000, 1500}, {300, 500, 1500, 3500}, true},
        {R"({"serverConfig":{"cupsSlabs":[500,300,1000,1500]}})", {300, 500, 1000, 1500}, {300, 500, 1500, 3500}, true},
        {R"({"serverConfig":{"cupsGapAllowed":[1,2,-3,4]}})", {300, 500, 1000, 1500}, {300, 500, 1500, 3500}, true},
        {R"({"serverConfig":{"cupsGapAllowed":[1,2,3,4]}})", {300, 500, 1000, 1500}, {1, 2, 3, 4}, false},
        {R"({"serverConfig":{"cupsSlabs":"300"}})", {300, 500, 1000, 1500}, {300, 500, 1500, 3500}, true},
    };
    for (auto& c : cases) {
        // A missing key leaves the present value alone, so without this reset the bounds 100..400
        // of the second case would still stand in later ones.
        GloalConstants::ResetStatics();
        engine::Settings::reset();
        engine::Settings::setJson(c.json);
        // Cleared after the JSON is set, so that only lines logged by Load count.
        lines.clear();
        MatchmakingSettings::Load();
        EXPECT_EQ(GloalConstants::cupsSlabs, c.slabs) << c.json;
        EXPECT_EQ(GloalConstants::cupsGapAllowed, c.gaps) << c.json;
        EXPECT_EQ(!lines.empty(), c.logged) << c.json;
    }
}

TEST_F(MatchmakingSettingsTest, TimesComeFromSettingsAndAMissingKeyKeepsItsValue) {
    engine::Settings::setJson(R"({"serverConfig":{"OPPONENT_BOAT_TIME_MIN":38.0,"OPPONENT_BOAT_TIME_MAX":39,"cupsGapHardCapWaitTime":1}})");
    MatchmakingSettings::Load();
    // This key is not in the JSON and keeps its default. The two below show that a number is taken
    // with or without a decimal point.
    EXPECT_FLOAT_EQ(GloalConstants::OPPONENT_SEARCHING_TIME, 40);
    EXPECT_FLOAT_EQ(GloalConstants::OPPONENT_BOAT_TIME_MIN, 38);
    EXPECT_FLOAT_EQ(GloalConstants::OPPONENT_BOAT_TIME_MAX, 39);
    EXPECT_EQ(GloalConstants::cupsGapHardCapWaitTime, 1);
    EXPECT_TRUE(lines.empty());

    // Starts again from the defaults; otherwise the 38 and 39 loaded above would be what the
    // refused values fall back to.
    GloalConstants::ResetStatics();
    engine::Settings::reset();
    engine::Settings::setJson(R"({"serverConfig":{"OPPONENT_SEARCHING_TIME":-1.0,"OPPONENT_BOAT_TIME_MIN":30.0,"OPPONENT_BOAT_TIME_MAX":20.0,"cupsGapHardCapWaitTime":-2}})");
    MatchmakingSettings::Load();
    EXPECT_FLOAT_EQ(GloalConstants::OPPONENT_SEARCHING_TIME, 40);
    // A minimum of 30 over a maximum of 20 refuses both, although either number is positive.
    EXPECT_FLOAT_EQ(GloalConstants::OPPONENT_BOAT_TIME_MIN, 17);
    EXPECT_FLOAT_EQ(GloalConstants::OPPONENT_BOAT_TIME_MAX, 23);
    EXPECT_EQ(GloalConstants::cupsGapHardCapWaitTime, 3);
    // Four bad values but three lines: the minimum and maximum are reported as one pair.
    EXPECT_EQ(lines.size(), 3u);
}
