// A three-minute bot battle, headless: the player's side deploys from its hand by script (a card every
// two and a half seconds, round the four slots, from a deck of swarm cards), the computer's from bot entry 0.
// The heroes, crown towers and castles are made sturdy so that the battle runs its whole three
// minutes with the lane filling as a busy match does. Reports how many times faster than real time
// the 9,000 battle steps run, and the most units on the lane at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

#include "battle/BotMatchStart.h"
#include "battle/EnemySpwaner.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SceneIndex.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "units/EnemyMovement.h"

namespace {

constexpr int BattleSteps = 9000;
// A card every two and a half seconds, the bar topped up for it: the towers shoot back, so only a player
// who never runs dry keeps a busy match's 30 to 40 units on the lane.
constexpr int CardEverySteps = 125;
// Swarms and groups: dwarf army, cupid horde, archers, fire bats, soldiers, bomb balloons, the
// soldier hut and the dwarf pit.
constexpr std::array<int, 8> BenchDeck{30, 40, 1, 27, 15, 14, 12, 3};
constexpr float Sturdy = 1e7f;

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
}

// Boots the game as the command line does (headless, a fresh data folder) and waits on the battle scene
// until the hand is dealt.
EnemySpwaner* bootBotBattle() {
    engine::Engine::reset();
    engine::log::setStderr(false);
    engine::Assets::setRoot(KR_ASSET_DIR);
    auto dir = std::filesystem::temp_directory_path() / "kolvane-bench-bot";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Files::setDataDir(dir.string());
    engine::Settings::load(engine::Assets::path("settings.default.json"), "");
    engine::Random::seed(7);
    engine::Engine::setHeadless(true);
    engine::Prefs::load();
    engine::Input::install();
    engine::EventSystem::install();
    engine::Audio::useRecording();
    engine::SceneManager::loadScene(0);
    engine::SceneManager::processPendingLoad();
    bool started = false;
    for (int i = 0; i < 100000; ++i) {
        frames(1);
        if (!started && engine::SceneManager::activeSceneIndex() == toIndex(SceneIndex::Home) &&
            !engine::SceneManager::loadPending()) {
            GloalConstants::IS_FTUE_ON = false;  // past the tutorial battle, as a bot match's player is
            GloalConstants::GetRMSBattleDeck(1) = BenchDeck;
            engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 1);
            BotMatchStart::Start();
            started = true;
        }
        if (auto* c = engine::GameObject::findObjectOfType<EnemySpwaner>(); c && c->elixir > 0) {
            // What stands on the lane now is the two sides' heroes and buildings.
            for (auto* p : engine::GameObject::findObjectsOfType<PlayerProperties>()) {
                p->maxHealth = Sturdy;
                p->Health(Sturdy);
            }
            return c;
        }
    }
    return nullptr;
}

// The deployed units and huts of both sides (not the two sides' own buildings).
size_t unitsOnLane() {
    size_t n = 0;
    for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
        auto* p = u->gameObject()->getComponent<PlayerProperties>();
        if (!p || p->maxHealth != Sturdy) ++n;
    }
    return n;
}

void BM_BotBattleThreeMinutes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        EnemySpwaner* controller = bootBotBattle();
        if (!controller) {
            state.SkipWithError("the bot battle did not start");
            break;
        }
        size_t busiest = 0;
        state.ResumeTiming();
        // Only the battle's own steps and taps count; the census of the lane is the bench's.
        std::chrono::steady_clock::duration battle{};
        for (int step = 0; step < BattleSteps; ++step) {
            auto t0 = std::chrono::steady_clock::now();
            if (step % CardEverySteps == 0)
                if (auto* c = engine::GameObject::findObjectOfType<EnemySpwaner>()) {
                    c->elixir = 10;
                    c->buttonClicked(step / CardEverySteps % 4);
                }
            frames(1);
            battle += std::chrono::steady_clock::now() - t0;
            if (step % 50 == 0) busiest = std::max(busiest, unitsOnLane());
        }
        double wall = std::chrono::duration<double>(battle).count();
        state.counters["x_real_time"] = BattleSteps * engine::Time::FixedStep / wall;
        state.counters["busiest_lane"] = static_cast<double>(busiest);
        state.counters["decided"] = GloalConstants::isWinLoseOccured ? 1 : 0;
        state.PauseTiming();
        engine::Engine::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BotBattleThreeMinutes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
