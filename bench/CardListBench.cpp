// Cost of rebuilding the card catalogue from saved card levels, as every load of a saved game does.
#include <benchmark/benchmark.h>

#include "cards/Card.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/StatSheets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

static void BM_GenrateAllCards(benchmark::State& state) {
    engine::log::setStderr(false);
    GloalConstants gc;
    gc.awake();
    if (!gc.LoadStatSheets(StatSheets::DefaultDirectory())) {
        state.SkipWithError("stat sheets did not load");
        return;
    }
    engine::Random::seed(3);
    std::vector<int> saved(ENEMY_TYPE_COUNT);
    for (int& l : saved) l = engine::Random::range(0, 13);
    for (auto _ : state) {
        gc.upgradeLavels = saved;  // the levels as the saved game holds them
        MenuGlobal::GenrateAllCards();
        benchmark::DoNotOptimize(MenuGlobal::allCards.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(MenuGlobal::allCards.size()));
}
BENCHMARK(BM_GenrateAllCards);

static void BM_LoadStatSheets(benchmark::State& state) {
    engine::log::setStderr(false);
    for (auto _ : state) {
        StatSheets::Sheets sheets;
        std::string error;
        bool ok = StatSheets::LoadDirectory(StatSheets::DefaultDirectory(), sheets, error);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadStatSheets);
