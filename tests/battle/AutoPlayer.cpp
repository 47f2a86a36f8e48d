#include "AutoPlayer.h"

#include "BattleStatics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "battle/CrownMove.h"
#include "battle/EnemySpwaner.h"
#include "battle/MenuChallenges.h"
#include "battle/MenuFTUEIngame.h"
#include "battle/OfflineLevels.h"
#include "battle/OfflineWaveCreator.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "units/EnemyMovement.h"

namespace {
using E = EnemyType;
constexpr int ScreenW = 1280, ScreenH = 720;
constexpr float TowerReach = 8.0f;  // a crown tower's sight and a step
constexpr float RetreatX = -10.5f;  // behind the own crown tower, by the castle: the tower meets what comes first

bool among(E k, std::initializer_list<E> set) { return std::find(set.begin(), set.end(), k) != set.end(); }
bool hitsAir(E k) {
    return among(k, {E::ARCHER, E::ARROW_SHOWER, E::FIRE_THROWING_BAT, E::DRAGON, E::ARCHER_SEE_THREW, E::MISSILE,
                     E::DRAGON_RIDER, E::LASER_TOWER, E::ARMERED_RIFILE_MAN});
}
bool hitsArea(E k) { return among(k, {E::ARROW_SHOWER, E::BOMBER_DWARF, E::DRAGON, E::MISSILE, E::CANNON, E::DRAGON_RIDER}); }
bool isSpell(E k) { return among(k, {E::ARROW_SHOWER, E::MISSILE}); }
bool isTank(E k) { return among(k, {E::BIG_GUY, E::BOMB_GIANT, E::JUGGERNOT, E::IRON_ROBO_MINI}); }
bool isHunter(E k) { return among(k, {E::SWINE, E::ARCHER_BALLOON, E::BATTLE_RAM}); }
bool isStructure(E k) { return among(k, {E::Nun, E::HERO, E::TOWER_ARROW_PLACABLE, E::TOWER_CANNON}); }
}  // namespace

struct AutoPlayer::Lane {
    float hero = 0, heroShare = 1;
    float front = -1e9f;                   // the foremost own unit
    std::vector<std::pair<float, E>> foes;  // enemy units on the lane, x and kind
    float nearest = 1e9f;                   // x of the enemy closest to our side
    float tower = 1e9f;                     // x of the enemy's foremost standing tower
    int elixir = 0;
};

AutoPlayer::AutoPlayer(uint32_t seed) : rng_(seed) {}

AutoPlayer::Lane AutoPlayer::read() const {
    Lane l;
    if (auto* hub = UtilSingleton::refrence) l.hero = hub->heroPosition.x;
    if (HeroMovement::MAX_SELF_HERO_HEALTH > 0) l.heroShare = HeroMovement::SELF_HERO_HEALTH / HeroMovement::MAX_SELF_HERO_HEALTH;
    for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>()) {
        if (!u->gameObject()->activeInHierarchy()) continue;
        const float x = u->transform().position().x;
        if (isStructure(u->enemyType)) {
            const bool tower = u->enemyType == E::TOWER_ARROW_PLACABLE || u->enemyType == E::TOWER_CANNON;
            if (tower && !u->isAllies_InOfflineMode && (!u->properties || u->properties->health > 0)) l.tower = std::min(l.tower, x);
            continue;
        }
        if (u->isAllies_InOfflineMode) {
            // A unit far up the lane (often a flier gone ahead) is no front to stand behind.
            if (x < l.hero + 12) l.front = std::max(l.front, x);
        } else {
            l.foes.emplace_back(x, u->enemyType);
            l.nearest = std::min(l.nearest, x);
        }
    }
    if (auto* c = EnemySpwaner::GetEnemySpwaner()) l.elixir = c->elixir;
    return l;
}

// The card for what comes: anti-air for fliers, area for a crowd, anything sturdy for a tank; with
// nothing near, a push once the bar is nearly full.
int AutoPlayer::chooseSlot(const Lane& lane) const {
    auto* c = EnemySpwaner::GetEnemySpwaner();
    if (!c) return -1;
    const float reach = lane.hero + 9;
    int near = 0, air = 0, tank = 0, hunter = 0;
    for (auto [x, k] : lane.foes)
        if (x < reach) {
            ++near;
            air += among(k, {E::FIRE_THROWING_BAT, E::DRAGON, E::ARCHER_BALLOON});
            tank += isTank(k);
            hunter += isHunter(k);
        }
    const bool threat = near > 0;
    if (!threat && lane.elixir < 9) return -1;
    // A lone light foe is left to the hero and towers while elixir is banked for the crowd behind it.
    if (near == 1 && !tank && !hunter && lane.elixir < 7) return -1;
    int best = -1;
    float bestScore = -1e9f;
    for (const auto& s : c->buttonList) {
        const E k = s.info.enemytype;
        if (!s.info.isEnabled || k == E::Nun || s.info.prize > lane.elixir) continue;
        if (EnemySpwaner::isBuildingCard(k) && lane.hero > 2) continue;
        float score = 0;
        if (air) score += hitsAir(k) ? 4 : -2;
        if (near >= 3) score += hitsArea(k) ? 3 : 0;
        if (tank || hunter) score += isTank(k) || k == E::SWORD_MAN || k == E::LASER_TOWER || k == E::IRON_ROBO_MINI ? 2 : 0;
        // A spell must land where the crowd is: just ahead of the hero.
        if (isSpell(k)) score += near >= 2 && lane.nearest - lane.hero < 8 ? 1 : -10;
        if (!threat) score += isTank(k) ? 2 : 0;
        score -= 0.1f * static_cast<float>(s.info.prize);
        if (score > bestScore) bestScore = score, best = s.buttonIndex;
    }
    return bestScore > -5 ? best : -1;
}

// Where the hero goes: back behind the crown tower when hurt, standing to fight what is in its sight,
// behind the own front while the lane is contested, and on behind its own units when it is clear.
int AutoPlayer::steer(const Lane& lane) const {
    float goal;
    const bool contested = lane.nearest < lane.hero + 10;
    // The hero strikes only while it stands, so with a foe in its sight it holds its ground.
    const bool inSight = lane.nearest < lane.hero + 4.5f;
    // A standing tower outshoots the hero: the hero keeps out of its reach and leaves towers to the cards.
    const float limit = lane.tower - TowerReach;
    // Half the bar, not less: a hero that stands on against a tank or a hunter dies before it gets back.
    if (lane.heroShare < 0.5f && contested) goal = RetreatX;
    else if (inSight && lane.hero <= limit) return 0;
    else if (contested) goal = std::max(-7.0f, std::min(lane.front - 1.0f, lane.nearest - 4.0f));
    else goal = lane.front > -1e8f ? lane.front - 1.5f : lane.hero + 2;
    goal = std::min(goal, limit);
    if (goal > lane.hero + 0.4f) return 1;
    if (goal < lane.hero - 0.4f) return -1;
    return 0;
}

void AutoPlayer::hold(int direction) {
    if (direction == held_) return;
    if (held_ != 0) engine::Input::pointerUp(0, {held_ > 0 ? ScreenW * 0.9f : ScreenW * 0.1f, ScreenH * 0.5f});
    if (direction != 0) engine::Input::pointerDown(0, {direction > 0 ? ScreenW * 0.9f : ScreenW * 0.1f, ScreenH * 0.5f});
    held_ = direction;
}

void AutoPlayer::release() { hold(0); }

void AutoPlayer::step() {
    if (GloalConstants::isWinLoseOccured) return release();
    const double now = engine::Time::time();
    if (now < nextDecision_) return;
    // A person reacts within a second.
    nextDecision_ = now + std::uniform_real_distribution<double>(0.3, 1.0)(rng_);
    const Lane lane = read();
    // KR_SIM_TRACE=1 prints what the player sees at each decision.
    if (std::getenv("KR_SIM_TRACE")) {
        std::string f;
        for (auto* u : engine::GameObject::findObjectsOfType<EnemyMovement>())
            if (u->gameObject()->activeInHierarchy() && !isStructure(u->enemyType))
                f += std::string(" ") + (u->isAllies_InOfflineMode ? "+" : "") + std::to_string(static_cast<int>(u->enemyType)) + "@" +
                     std::to_string(static_cast<int>(u->transform().position().x)) + "/" +
                     std::to_string(static_cast<int>(u->properties ? u->properties->health : -1));
        std::printf("t %.1f hero %.1f hp %.2f front %.1f elixir %d units%s\n", now, lane.hero, lane.heroShare, lane.front,
                    lane.elixir, f.c_str());
    }
    hold(steer(lane));
    int slot = chooseSlot(lane);
    // Now and then a card on a whim, when it can be paid for.
    if (slot < 0 && lane.elixir >= 5 && std::uniform_int_distribution<int>(0, 19)(rng_) == 0)
        slot = std::uniform_int_distribution<int>(0, 3)(rng_);
    if (slot >= 0)
        if (auto* c = EnemySpwaner::GetEnemySpwaner()) {
            if (std::getenv("KR_SIM_TRACE"))
                for (const auto& s : c->buttonList)
                    if (s.buttonIndex == slot) std::printf("play %d\n", static_cast<int>(s.info.enemytype));
            c->buttonClicked(slot);
        }
}

CampaignSim::Result CampaignSim::play(int level, bool easy, uint32_t seed) {
    engine::Engine::reset();
    engine::Engine::setHeadless(true);
    engine::log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() /
               ("kr-sim-" + std::to_string(::getpid()) + "-" + std::to_string(level) + "-" + std::to_string(seed));
    std::filesystem::remove_all(dir);
    engine::Files::setDataDir(dir.string());
    engine::Prefs::load();
    engine::Prefs::setInt("COUNTER_PLAY_DEFICALT_LEVEL", easy ? 1 : 0);
    engine::Input::reset();
    engine::Input::install();
    engine::Input::setScreenSize(ScreenW, ScreenH);
    engine::Audio::useRecording();
    engine::Random::seed(seed);
    BattleStatics::reset();
    OfflineLevels::ResetStatics();
    GloalConstants::IS_FTUE_ON_MENU = false;
    // A saved game past the tutorial with its cards at their first levels.
    GloalConstants::SHOW_POPUP_HEALTH_25_PER = 3;
    auto gc = BattleStatics::gameData();
    if (!gc) std::fprintf(stderr, "auto-player: the stat sheets did not load\n");
    OfflineLevels::MAX_UNLOCK_LEVEL = 56;
    MenuChallenges::levelCurrentSelected = level;
    LoadingScene::IS_OFFLINE_MODE = true;

    Result r;
    bool settled = false;
    const int listener = engine::log::addListener([&](engine::LogLevel, const std::string& line) {
        if (line.rfind("campaign result: level ", 0) != 0) return;
        settled = true;
        r.won = line.find(" won,") != std::string::npos;
        const auto at = line.find(" crowns ");
        if (at != std::string::npos) r.crowns = std::atoi(line.c_str() + at + 8);
    });
    engine::SceneManager::loadScene(toIndex(SceneIndex::Battle));
    engine::SceneManager::processPendingLoad();

    AutoPlayer player(seed * 7919u + 1);
    const double cap = OfflineLevels::LevelMinutes(level) * 60 + 150;
    const double start = engine::Time::time();
    while (!settled && engine::Time::time() - start < cap) {
        player.step();
        engine::Engine::frame(engine::Time::FixedStep);
        if (HeroMovement::MAX_SELF_HERO_HEALTH > 0)
            r.heroLow = std::min(r.heroLow, HeroMovement::SELF_HERO_HEALTH / HeroMovement::MAX_SELF_HERO_HEALTH);
    }
    player.release();
    r.finished = settled;
    r.enemyCrowns = EnemyMovement::ENEMY_STAR_COUNT;
    r.seconds = static_cast<float>(engine::Time::time() - start);
    engine::log::removeListener(listener);
    engine::Engine::reset();
    gc.reset();
    std::filesystem::remove_all(dir);
    return r;
}
