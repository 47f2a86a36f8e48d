// Building, writing, reading and applying a full saved game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "core/GloalConstants.h"
#include "core/SaveGame.h"
#include "core/StatSheets.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace {

// Builds a populated game state in a data directory of its own and deletes that directory at the
// end. Each benchmark creates one before its loop, so the setup is not timed.
struct FullSave {
    std::unique_ptr<GloalConstants> gc;
    FullSave() {
        engine::log::setStderr(false);
        // The process id keeps benchmark processes running at the same time out of each other's
        // directories.
        auto dir = std::filesystem::temp_directory_path() / ("kr-bench-save-" + std::to_string(::getpid()));
        engine::Files::setDataDir(dir.string());
        GloalConstants::ResetStatics();
        gc = std::make_unique<GloalConstants>();
        gc->awake();
        gc->LoadStatSheets(StatSheets::DefaultDirectory());
        gc->LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json");
        // Each card gets different values: card 4 has 104 copies at level 12, card 5 has 105 at
        // level 8. Levels stay within 8 to 12.
        for (int k = 1; k <= 51; ++k) {
            gc->cardCollectedCount[k] = 100 + k;
            gc->upgradeLavels[k] = 8 + k % 5;
            gc->enemyCardFoundAndNotFound[k] = 1;
        }
        gc->OfflineCollectedStar.assign(60, 3);
        GloalConstants::MY_NAME = "Bench Player";  // within the 13-character limit, or every read is a repair
        for (int s = 0; s < 4; ++s) GloalConstants::SetStrRMSStartTime(s, "2026-02-01T10:00:00Z");
        SaveGame::MarkStateReady();
    }
    // Deletes whatever dataDir() names at this moment, so the data directory must not be
    // redirected while a FullSave is alive.
    ~FullSave() { std::filesystem::remove_all(engine::Files::dataDir()); }
};

void BM_SaveGameWrite(benchmark::State& state) {
    FullSave f;
    for (auto _ : state) benchmark::DoNotOptimize(GloalConstants::SavingData());
}
BENCHMARK(BM_SaveGameWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveGameText(benchmark::State& state) {
    FullSave f;
    for (auto _ : state) benchmark::DoNotOptimize(GloalConstants::getJSonString());
}
BENCHMARK(BM_SaveGameText)->Unit(benchmark::kMicrosecond);

void BM_SaveGameReadAndApply(benchmark::State& state) {
    FullSave f;
    // Saves once before the loop so that the first read already finds this state.
    GloalConstants::SavingData();
    for (auto _ : state) {
        auto loaded = f.gc->RetriveFromJSON();
        f.gc->SetGameData(loaded.record);
        benchmark::DoNotOptimize(loaded.record);
    }
}
BENCHMARK(BM_SaveGameReadAndApply)->Unit(benchmark::kMicrosecond);

void BM_SaveGameChangeCheck(benchmark::State& state) {
    FullSave f;
    // The loop body changes no game state of its own after this save, so what is timed is the
    // check on unchanged data.
    GloalConstants::SavingData();
    for (auto _ : state) benchmark::DoNotOptimize(GloalConstants::SaveIfChanged());
}
BENCHMARK(BM_SaveGameChangeCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
