/*
 * Boots the game to its home scene and, for a battle, on to a dealt match, by running fixed-step
 * frames until the wanted state shows. bootBotBattle() starts with bootHome(), then gives
 * everything already standing the Sturdy health. That value is also the mark by which
 * unitsOnLane() leaves those objects out, so the count relies on the boot having run first.
 */
#include "BotBattleBoot.h"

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

namespace bench {

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
}

bool bootHome() {
    engine::Engine::reset();
    engine::log::setStderr(false);
    engine::Assets::setRoot(KR_ASSET_DIR);
    auto dir = std::filesystem::temp_directory_path() / "kolvane-bench-bot";
    // Emptied on every boot, so nothing saved by an earlier run carries over.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Files::setDataDir(dir.string());
    engine::Settings::load(engine::Assets::path("settings.default.json"), "");
    // A fixed seed starts each boot from the same random sequence.
    engine::Random::seed(7);
    engine::Engine::setHeadless(true);
    engine::Prefs::load();
    engine::Input::install();
    engine::EventSystem::install();
    engine::Audio::useRecording();
    engine::SceneManager::loadScene(0);
    engine::SceneManager::processPendingLoad();
    // The limit turns a load that never finishes into a false return instead of an endless loop.
    for (int i = 0; i < 100000; ++i) {
        frames(1);
        // The index alone is not enough: another load may still be waiting to replace the scene.
        if (engine::SceneManager::activeSceneIndex() == toIndex(SceneIndex::Home) && !engine::SceneManager::loadPending()) {
            GloalConstants::IS_FTUE_ON = false;  // past the tutorial battle, as a bot match's player is
            GloalConstants::GetRMSBattleDeck(1) = BenchDeck;
            engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 1);
            return true;
        }
    }
    return false;
}

EnemySpwaner* bootBotBattle() {
    if (!bootHome()) return nullptr;
    BotMatchStart::Start();
    for (int i = 0; i < 100000; ++i) {
        frames(1);
        // A missing controller or an empty bar both mean the battle is not ready, so the wait goes
        // on.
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

size_t unitsOnLane() {
    size_t n = 0;
    for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
        auto* p = u->gameObject()->getComponent<PlayerProperties>();
        // Exact comparison works because the boot assigned this very constant. A unit without
        // PlayerProperties counts as deployed.
        if (!p || p->maxHealth != Sturdy) ++n;
    }
    return n;
}

void playCard(int n) {
    if (auto* c = engine::GameObject::findObjectOfType<EnemySpwaner>()) {
        // The bar is filled before the click so that the card can be paid for. n must not be
        // negative; 5 gives slot 1. Without a controller the call does nothing.
        c->elixir = 10;
        c->buttonClicked(n % 4);
    }
}

}  // namespace bench
