// The computer's wave runner on the real battle scene, on the fixed clock: when each row's units
// come, a pause or the match's end in the middle of a row, and the campaign clock that stops the
// waves while a bot plays on.
#include "BattleSceneFixture.h"

#include "battle/HudCrwonOffline.h"

namespace {

class WaveRunnerTest : public BattleScene {
protected:
    void TearDown() override {
        engine::Time::setTimeScale(1);
        BattleScene::TearDown();
    }
    // The scene, with the runner working through these rows from its start.
    void loadWith(Kind k, WaveScripts::Script rows) {
        OfflineWaveCreator::levelCurrent = std::move(rows);
        OfflineWaveCreator::levelCurrentSet = true;
        load(k);
        ASSERT_NE(OfflineWaveCreator::instance, nullptr);
        t0 = engine::Time::time() - engine::Time::FixedStep;  // the runner started on the loaded frame
        seen = OfflineWaveCreator::instance->spawned;
    }
    // Steps the scene for a span of game time and returns when (s from the runner's start) units came.
    std::vector<double> spawnsDuring(double span) {
        std::vector<double> at;
        const int n = static_cast<int>(span / engine::Time::FixedStep + 0.5);
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (; seen < OfflineWaveCreator::instance->spawned; ++seen) at.push_back(engine::Time::time() - t0);
        }
        return at;
    }
    static void expectNear(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.03) << what << " unit " << i;
    }
    double t0 = 0;
    int seen = 0;
};

TEST_F(WaveRunnerTest, EachRowBringsItsCountOneWaitApart) {
    struct Case {
        const char* name;
        WaveScripts::Script rows;
        double span;
        std::vector<double> at;
    };
    const Case cases[] = {
        {"a count of 0 brings one unit", {{1, 0.8f, 0}}, 3, {0.8}},
        {"three at 0.8 s bring exactly three", {{1, 0.8f, 3}}, 4, {0.8, 1.6, 2.4}},
        {"the next row starts where the last ended", {{1, 1, 2}, {26, 2, 1}}, 6, {1, 2, 4}},
        {"the tutorial's script", *WaveScripts::find("tutorial"), 28, {5, 5.8, 6.6, 7.4, 22.4, 23.4, 24.4}},
    };
    for (const auto& c : cases) {
        loadWith(Kind::Campaign, c.rows);
        expectNear(spawnsDuring(c.span), c.at, c.name);
        resetFlags();
    }
}

TEST_F(WaveRunnerTest, APauseHoldsTheRowAndTheMatchsEndStopsIt) {
    loadWith(Kind::Campaign, {{1, 1, 3}});
    expectNear(spawnsDuring(1.5), {1}, "before the pause");
    GloalConstants::IS_PAUSE = true;
    engine::Time::setTimeScale(0);
    for (int i = 0; i < 200; ++i) frames(1);
    EXPECT_EQ(OfflineWaveCreator::instance->spawned, seen) << "nothing comes while paused";
    GloalConstants::IS_PAUSE = false;
    engine::Time::setTimeScale(1);
    expectNear(spawnsDuring(2), {2, 3}, "after the pause, on game time");

    resetFlags();
    loadWith(Kind::Campaign, {{1, 1, 4}});
    expectNear(spawnsDuring(1.5), {1}, "before the end");
    LoadingScene::IsGameOver = true;
    EXPECT_TRUE(spawnsDuring(4).empty()) << "no unit after the match is decided";
}

TEST_F(WaveRunnerTest, TheCampaignClockStopsTheWavesButABotPlaysOn) {
    for (const Kind k : {Kind::Campaign, Kind::Bot}) {
        loadWith(k, {{1, 1, 6}});
        expectNear(spawnsDuring(2.5), {1, 2}, "with time left");
        // The match clock runs out (long past the online time-up window, so no sudden death).
        EnemySpwaner::initialTimeCaptured -= 1000;
        frames(1);
        ASSERT_LT(HudCrwonOffline::GetTimeLeft(), 0);
        const auto later = spawnsDuring(4.5);
        if (k == Kind::Campaign) EXPECT_TRUE(later.empty()) << "no wave once the campaign clock is out";
        else expectNear(later, {3, 4, 5, 6}, "the bot ignores the clock");
        resetFlags();
    }
}

}  // namespace
