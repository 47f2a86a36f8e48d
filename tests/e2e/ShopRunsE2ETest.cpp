// The shop through the real program, headless, from a veteran's data folder, against a fake game
// server whose clock jumps a day ahead after the start's two time requests: the free chests'
// timers, the Silver and video chests, a coin pack kept across a restart, an offline shop, and a
// taken offer's chests left by a quit and offered again at the next start.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "../support/FakeGameServer.h"
#include "HomeRun.h"
#include "KolvaneRun.h"
#include "SharedGameServer.h"
#include "core/DateTimeText.h"
#include "core/SavingData.h"
#include "core/StringConstants.h"
#include "shop/MenuShop.h"
#include "shop/MenuShopSpecialOffer.h"

namespace {

using namespace std::chrono_literals;

const std::string CONTENT = "Canvas/MenuShop/Scroll/Viewport/Content";
const std::string FREE = CONTENT + "/FreeChests";
const std::string TAB_BAR = "Canvas/MenuCommon/LeftHud";
const std::string OPENING = "Canvas/MenuOpenChest";
const std::string COUNTRY = "util/GetCountry.php";

// Clicks on the opening screen from `from`, every 1.8 s, `n` times: enough to hand any chest back.
std::string tapOpenings(double from, int n) {
    std::ostringstream s;
    for (int i = 0; i < n; ++i) s << "at " << from + 1.8 * i << " click " << OPENING << "\n";
    return s.str();
}

// What one program run left: its log, its dumps (stdout), the saved game, the prefs and analytics.
struct RunResult {
    KolvaneRun run;
    std::string out;
    SavingData save;
    std::string analytics;

    // The dumps of `root`, in order: its head line, then its children and the indented component lines.
    std::vector<std::string> dumpsOf(const std::string& root) const {
        std::vector<std::string> found;
        std::istringstream in(out);
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(root + " active=", 0) == 0) {
                found.emplace_back();
                inside = true;
            } else if (inside && line.rfind(root + "/", 0) != 0 && line.rfind("  ", 0) != 0) {
                inside = false;
            }
            if (inside) found.back() += line + "\n";
        }
        return found;
    }
    static bool says(const std::string& dump, const std::string& path, bool active) {
        std::istringstream in(dump);
        const std::string want = path + (active ? " active=true" : " active=false");
        for (std::string line; std::getline(in, line);)
            if (line == want) return true;
        return false;
    }
    // Whether the object at `path` shows this text: its own line and its components quote it.
    static bool shows(const std::string& dump, const std::string& path, const std::string& text) {
        std::istringstream in(dump);
        bool own = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("  ", 0) != 0) own = line.rfind(path + " active=", 0) == 0;
            if (own && line.find("\"" + text + "\"") != std::string::npos) return true;
        }
        return false;
    }
    bool logs(const std::string& s) const { return run.log.find(s) != std::string::npos; }
};

// The fake server's clock after the start's two replies.
enum class Clock { DayLater, Steady, Refused };

struct ShopRun {
    const char* name;
    int gems;
    Clock clock;
    std::function<void()> prefs;  // what the data folder holds besides the veteran's save
    std::string script;
    std::string restartScript;  // a second start of the same data folder ("" for none)
    std::function<void(const RunResult& first, const RunResult& restart)> expect;
};

std::ostream& operator<<(std::ostream& o, const ShopRun& r) { return o << r.name; }

// The server's clock at the start's replies: the device's start time.
const int64_t BASE_MS = 1767225600000LL;  // 2026-01-01T00:00:00Z
const int64_t JUMP_MS = (86400LL + 180) * 1000;

void startedBefore(const char* key, std::chrono::seconds ago) {
    engine::Prefs::setString(key, DateTimeText::Format(DateTimeText::FromMillis(BASE_MS) - ago));
}

class ShopRunsE2E : public HomeRunTest, public ::testing::WithParamInterface<ShopRun> {
protected:
    FakeGameServer fake{SharedGameServer::Secret};

    void TearDown() override {
        auto v = fake.violations();
        EXPECT_TRUE(v.empty()) << v.front();
        HomeRunTest::TearDown();
    }

    RunResult play(const std::string& text) {
        script(text);
        RunResult r;
        r.run = KolvaneRun::run("--headless " + args() + " --settings '" + work + "/shop-settings.json' > '" + work +
                                    "/out.txt'",
                                work);
        std::ifstream o(work + "/out.txt");
        std::stringstream ss;
        ss << o.rdbuf();
        r.out = ss.str();
        auto save = engine::Files::read(SaveGame::FileName);
        r.save = SavingData::Parse(save.value_or("{}"), SavingData()).record.value_or(SavingData());
        r.analytics = engine::Files::read("analytics-outlets.jsonl").value_or("");
        engine::Prefs::load();
        return r;
    }
};

TEST_P(ShopRunsE2E, TheShopRunAsAPlayerWould) {
    const ShopRun& row = GetParam();
    HomeSave s;
    s.maxUnlockLevel = 3;
    s.adjust = [gems = row.gems] {
        GloalConstants::MY_COINS = 500;
        GloalConstants::MY_GEMS = gems;
        GloalConstants::MY_XP_LEVEL = 5;
        auto& found = GloalConstants::instance->enemyCardFoundAndNotFound;
        for (EnemyType e : {EnemyType::SMALL_SOLDIER, EnemyType::ARCHER, EnemyType::CANNON, EnemyType::NINJA,
                            EnemyType::DRAGON})
            if (toInt(e) < static_cast<int>(found.size())) found[toInt(e)] = 1;
    };
    prepare(s);
    if (row.prefs) row.prefs();
    engine::Prefs::save();

    // Replies 1 and 2 (the start's time and country) at the base time, later ones a day on. The fake's
    // clock stands still while game time runs, so the jump also covers waits begun in the run's first minutes.
    fake.clockMs = BASE_MS;
    fake.override(COUNTRY, [&row, this](int n, const nlohmann::ordered_json&) -> std::optional<FakeGameServer::Answer> {
        if (row.clock == Clock::Refused) return FakeGameServer::Answer{500, ""};
        const int64_t t = n <= 2 || row.clock == Clock::Steady ? fake.clockMs : fake.clockMs + JUMP_MS;
        return FakeGameServer::Answer{200, nlohmann::json{{"Time", t}, {"Country", "IN"}}.dump()};
    });
    fake.start();
    auto settings = SharedGameServer::clientSettings(fake.http.base(), SharedGameServer::Secret);
    settings.merge_patch({{"services",
                           {{"ads", {{"provider", "scripted"}, {"script", {"interstitial:nofill"}}}},
                            {"store", {{"provider", "scripted"}, {"script", {"grant"}}}},
                            {"analyticsOutlets", {{"provider", "recording"}}}}}});
    std::ofstream(work + "/shop-settings.json") << settings.dump();

    RunResult first = play(row.script);
    ASSERT_EQ(first.run.exitCode, 0) << first.run.log;
    RunResult again;
    if (!row.restartScript.empty()) {
        again = play(row.restartScript);
        ASSERT_EQ(again.run.exitCode, 0) << again.run.log;
    }
    row.expect(first, again);
}

// Open the shop, look, then a pause and resume bring a time reply a day later: look again.
const std::string OPEN_AFTER_A_DAY = "at 10 click " + TAB_BAR + "/BtnShop\n"
                       "at 11.5 dump " + FREE + "\n"
                       "at 11.5 dump " + TAB_BAR + "\n"
                       "at 12 pause\n"
                       "at 12.5 resume\n"
                       "at 14 dump " + FREE + "\n"
                       "at 14 dump " + TAB_BAR + "\n";

void timersThenOpen(const RunResult& r) {
    auto free = r.dumpsOf(FREE), bar = r.dumpsOf(TAB_BAR);
    ASSERT_GE(free.size(), 2u) << r.out << r.run.log;
    ASSERT_GE(bar.size(), 2u) << r.out;
    for (const char* chest : {"SilverChest", "TimerChest", "WatchVideo"}) {
        SCOPED_TRACE(chest);
        EXPECT_TRUE(RunResult::says(free[0], FREE + "/" + chest + "/PnlTimer", true)) << free[0];
        EXPECT_TRUE(RunResult::says(free[1], FREE + "/" + chest + "/PnlOpen", true)) << free[1];
    }
    EXPECT_FALSE(RunResult::shows(free[0], FREE + "/SilverChest/PnlTimer/TxtTimer", StringConstants::Fetching));
    EXPECT_TRUE(RunResult::says(bar[0], TAB_BAR + "/ShopActive", false)) << bar[0];
    EXPECT_TRUE(RunResult::says(bar[1], TAB_BAR + "/ShopActive", true)) << bar[1];
}

const ShopRun RUNS[] = {
    {"Timers", 100, Clock::DayLater, nullptr, OPEN_AFTER_A_DAY + "at 14.5 quit\n", "",
     [](const RunResult& r, const RunResult&) { timersThenOpen(r); }},

    {"SilverChest", 100, Clock::DayLater, nullptr,
     OPEN_AFTER_A_DAY + "at 14.5 click " + FREE + "/SilverChest\nat 15.5 dump " + OPENING + "\n" + tapOpenings(16, 8) + "at 31 dump " + FREE + "\nat 31.5 quit\n", "",
     [](const RunResult& r, const RunResult&) {
         timersThenOpen(r);
         auto opening = r.dumpsOf(OPENING);
         ASSERT_EQ(opening.size(), 1u) << r.out;
         EXPECT_TRUE(RunResult::says(opening[0], OPENING, true)) << opening[0];
         auto free = r.dumpsOf(FREE);
         ASSERT_EQ(free.size(), 3u) << r.out;
         EXPECT_TRUE(RunResult::says(free[2], FREE, true)) << "back in the shop\n" << free[2];
         EXPECT_TRUE(RunResult::says(free[2], FREE + "/SilverChest/PnlTimer", true)) << free[2];
         // The wait starts again from the server's day-later clock.
         auto started = DateTimeText::Parse(engine::Prefs::getString(MenuShop::strRMSFreeSilverChestStartTime));
         ASSERT_TRUE(started);
         EXPECT_GE(*started, DateTimeText::FromMillis(BASE_MS) + 86400s);
     }},

    {"FirstVideo", 100, Clock::DayLater, [] { startedBefore(MenuShop::strRMSWatchVideoChestStartTime, 7200s); },
     "at 10 click " + TAB_BAR + "/BtnShop\n"
     "at 11.5 click " + FREE + "/WatchVideo\nat 12.8 dump " + OPENING + "\n" + tapOpenings(13, 8) + "at 28 dump " + FREE + "\nat 28.5 quit\n",
     "",
     [](const RunResult& r, const RunResult&) {
         EXPECT_NE(r.analytics.find(R"("Video_Ad_Shown")"), std::string::npos) << r.analytics;
         EXPECT_NE(r.analytics.find("ShopMenuWatchVideoOpenChest"), std::string::npos) << r.analytics;
         auto opening = r.dumpsOf(OPENING);
         ASSERT_EQ(opening.size(), 1u) << r.out;
         EXPECT_TRUE(RunResult::says(opening[0], OPENING, true)) << opening[0];
         EXPECT_NE(opening[0].find("Wood"), std::string::npos) << opening[0];
         EXPECT_EQ(engine::Prefs::getInt("RMS1stVideoWatch", 0), 1);
         auto free = r.dumpsOf(FREE);
         ASSERT_EQ(free.size(), 1u) << r.out;
         EXPECT_TRUE(RunResult::shows(free[0], FREE + "/WatchVideo/TxtCounter", "0/5")) << free[0];
     }},

    {"CoinPack", 150, Clock::Steady, nullptr,
     "at 10 click Canvas/MenuCommon/TopBar/Coins\n"
     "at 11.5 click " + CONTENT + "/CoinPacks/Coin0\n"
     "at 12 click Canvas/MenuShop/MenuPurchesCoins/Panel/BtnBuy\n"
     "at 12.5 quit\n",
     "at 10 quit\n",
     [](const RunResult& r, const RunResult& again) {
         EXPECT_EQ(r.save.MY_COINS, 1500) << r.run.log;
         EXPECT_EQ(r.save.MY_GEMS, 0);
         EXPECT_NE(r.analytics.find("Coins Purchased"), std::string::npos) << r.analytics;
         EXPECT_EQ(again.save.MY_COINS, 1500);
         EXPECT_EQ(again.save.MY_GEMS, 0);
     }},

    {"Offline", 100, Clock::Refused, [] { startedBefore(MenuShop::strRMSFreeSilverChestStartTime, 90000s); },
     "at 15 click " + TAB_BAR + "/BtnShop\n"
     "at 16.5 dump " + FREE + "\n"
     "at 16.6 dump " + CONTENT + "/TxtDealsTime\n"
     "at 17 click " + FREE + "/SilverChest\n"
     "at 17.5 dump Canvas/MenuCheckNetwork\n"
     "at 17.6 dump " + OPENING + "\n"
     "at 18 quit\n",
     "",
     [](const RunResult& r, const RunResult&) {
         auto free = r.dumpsOf(FREE), deals = r.dumpsOf(CONTENT + "/TxtDealsTime"),
              dialog = r.dumpsOf("Canvas/MenuCheckNetwork");
         ASSERT_EQ(free.size(), 1u) << r.out << r.run.log;
         ASSERT_EQ(deals.size(), 1u) << r.out;
         ASSERT_EQ(dialog.size(), 1u) << r.out;
         EXPECT_TRUE(RunResult::shows(free[0], FREE + "/SilverChest/PnlTimer/TxtTimer", StringConstants::Fetching))
             << free[0];
         EXPECT_TRUE(RunResult::shows(deals[0], CONTENT + "/TxtDealsTime", StringConstants::Fetching)) << deals[0];
         EXPECT_TRUE(RunResult::says(dialog[0], "Canvas/MenuCheckNetwork", true)) << dialog[0];
         auto opening = r.dumpsOf(OPENING);
         ASSERT_EQ(opening.size(), 1u) << r.out;
         EXPECT_TRUE(RunResult::says(opening[0], OPENING, false)) << "no chest opens";
     }},

    {"OfferChestsAfterAQuit", 100, Clock::Steady,
     [] {
         engine::Prefs::setInt("outerCounterOffersSets", 1);
         engine::Prefs::setInt("innerCounterOfferSet", 1);
         engine::Prefs::setString(MenuShopSpecialOffer::strRMSSpecialOfferStartTime,
                                  DateTimeText::Format(DateTimeText::FromMillis(BASE_MS)));
     },
     "at 10 click " + TAB_BAR + "/BtnShop\n"
     "at 11.5 click " + CONTENT + "/SpecialOffer/BtnBuy\n" + tapOpenings(13, 9) + "at 30 quit\n",
     "at 10 click " + TAB_BAR + "/BtnShop\n" + tapOpenings(12, 32) + "at 70 quit\n",
     // Each chest's opening takes about 14 s of taps: the quit comes while the second is on screen.
     [](const RunResult& r, const RunResult& again) {
         EXPECT_TRUE(r.logs("offer: opening a chest, 3 left")) << r.run.log;
         EXPECT_FALSE(r.logs("offer: opening a chest, 2 left")) << r.run.log;
         // The next start offers the three left, not the two already opened, and pays the bonus coins.
         EXPECT_FALSE(again.logs("offer: opening a chest, 3 left")) << again.run.log;
         EXPECT_TRUE(again.logs("offer: opening a chest, 2 left")) << again.run.log;
         EXPECT_TRUE(again.logs("offer: opening a chest, 1 left")) << again.run.log;
         EXPECT_TRUE(again.logs("offer: opening a bonus chest, 0 left")) << again.run.log;
         EXPECT_GE(again.save.MY_COINS - r.save.MY_COINS, 7500);
     }},
};

INSTANTIATE_TEST_SUITE_P(Runs, ShopRunsE2E, ::testing::ValuesIn(RUNS),
                         [](const ::testing::TestParamInfo<ShopRun>& i) { return std::string(i.param.name); });

}  // namespace
