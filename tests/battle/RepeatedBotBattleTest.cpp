// Bot battles one after another in one process, each booted as the game boots (a fresh data folder,
// the start-up scene, the home screen, the bot match button) with one seed and one script of card
// taps: every one must play out as the first did, whatever the battles before it left behind.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <vector>

#include "battle/BotMatchStart.h"
#include "battle/EnemySpwaner.h"
#include "combat/HeroMovement.h"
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

// Swarms and groups, so the lane fills: dwarf army, cupid horde, archers, fire bats, soldiers, bomb
// balloons, the soldier hut and the dwarf pit.
constexpr std::array<int, 8> Deck{30, 40, 1, 27, 15, 14, 12, 3};
constexpr int CardEverySteps = 125;

struct Outcome {
    std::vector<size_t> lane;  // units and huts on the lane, every second
    bool decided = false;
    int heroCrowns = 0, enemyCrowns = 0;
    float selfHero = 0, enemyHero = 0;
};

class RepeatedBotBattle : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kolvane-repeated-bot-" + std::to_string(::getpid()));

    void TearDown() override {
        engine::Engine::reset();
        std::filesystem::remove_all(dir);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
    }

    // The game from its start-up scene on a fresh data folder, into a bot match from the home
    // screen; true once the hand is dealt.
    bool boot() {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        engine::Assets::setRoot(KR_ASSET_DIR);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Files::setDataDir(dir.string());
        engine::Settings::load(engine::Assets::path("settings.default.json"), "");
        engine::Random::seed(7);
        engine::Prefs::load();
        engine::Input::install();
        engine::EventSystem::install();
        engine::Audio::useRecording();
        engine::SceneManager::loadScene(0);
        engine::SceneManager::processPendingLoad();
        bool started = false;
        for (int i = 0; i < 60 * 50; ++i) {
            frames(1);
            if (!started && engine::SceneManager::activeSceneIndex() == toIndex(SceneIndex::Home) &&
                !engine::SceneManager::loadPending()) {
                GloalConstants::IS_FTUE_ON = false;  // past the tutorial battle, as a bot match's player is
                GloalConstants::GetRMSBattleDeck(1) = Deck;
                engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 1);
                BotMatchStart::Start();
                started = true;
            }
            if (auto* c = engine::GameObject::findObjectOfType<EnemySpwaner>(); c && c->elixir > 0) {
                // What stands on the lane now is the two sides' heroes and buildings.
                sides.clear();
                for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) sides.insert(u->instanceId());
                return true;
            }
        }
        return false;
    }

    std::set<uint64_t> sides;
    size_t unitsOnLane() const {
        size_t n = 0;
        for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) n += !sides.count(u->instanceId());
        return n;
    }

    // A card every two and a half seconds round the four slots, the bar topped up for it.
    Outcome play(double seconds) {
        Outcome o;
        const int steps = static_cast<int>(seconds * 50);
        for (int step = 0; step < steps && !GloalConstants::isWinLoseOccured; ++step) {
            if (step % CardEverySteps == 0)
                if (auto* c = EnemySpwaner::GetEnemySpwaner()) {
                    c->elixir = EnemySpwaner::MAX_ELIXIR;
                    c->buttonClicked(step / CardEverySteps % 4);
                }
            frames(1);
            if (step % 50 == 0) o.lane.push_back(unitsOnLane());
        }
        o.decided = GloalConstants::isWinLoseOccured;
        o.heroCrowns = EnemyMovement::HERO_STAR_COUNT;
        o.enemyCrowns = EnemyMovement::ENEMY_STAR_COUNT;
        o.selfHero = HeroMovement::SELF_HERO_HEALTH;
        o.enemyHero = HeroMovement::ENEMY_HERO_HEALTH;
        return o;
    }
};

}  // namespace

// The whole three minutes and sudden death, twice: the second battle fills the lane as the first
// did and ends with the same crowns and health.
TEST_F(RepeatedBotBattle, ASecondBattleWithTheSameSeedPlaysAsTheFirst) {
    std::vector<Outcome> runs;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(boot()) << "battle " << i + 1 << " did not start";
        runs.push_back(play(240));
    }
    const Outcome& a = runs[0];
    const Outcome& b = runs[1];
    ASSERT_FALSE(a.lane.empty());
    EXPECT_GT(*std::max_element(a.lane.begin(), a.lane.end()), 5u) << "the script should fill the lane";
    EXPECT_EQ(a.lane, b.lane);
    EXPECT_EQ(a.decided, b.decided);
    EXPECT_EQ(a.heroCrowns, b.heroCrowns);
    EXPECT_EQ(a.enemyCrowns, b.enemyCrowns);
    EXPECT_FLOAT_EQ(a.selfHero, b.selfHero);
    EXPECT_FLOAT_EQ(a.enemyHero, b.enemyHero);
}
