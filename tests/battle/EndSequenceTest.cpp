// The end sequence in the battle scene: the heroes' end poses, the zoom onto the player's hero and
// the death sound, by the crowns and by who announced the loss.
#include <algorithm>
#include <cctype>

#include "BattleSceneFixture.h"
#include "core/SOUND.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"

namespace {

// Replays the end of a match for each table row: it loads a battle, sets the crown counts, calls
// WonLoseOccured directly, and then reads the animators' state number, the log of played sounds
// and the camera's position. Nothing is fought out, so a row's outcome depends only on its crowns
// and its flag. The rows share the static flags and the sound log, so each one resets the flags
// before loading and clears the log just before the announcement.
class EndSequence : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        engine::GameObject* sounds = engine::Assets::instantiate("SoundManager", {});
        ASSERT_NE(sounds, nullptr) << engine::Assets::lastError();
        // Kept across scene loads because the test calls load() after SetUp, once for each row.
        engine::dontDestroyOnLoad(sounds);
    }
    static int plays(SOUND s) {
        std::string clip = soundName(static_cast<int>(s));
        // The comparison is against lower-case clip names, so the sound's name is lowered first.
        // The unsigned char parameter matters because tolower is undefined for negative values.
        std::transform(clip.begin(), clip.end(), clip.begin(), [](unsigned char c) { return std::tolower(c); });
        return static_cast<int>(std::count_if(engine::Audio::played().begin(), engine::Audio::played().end(),
                                              [&](const engine::Audio::Played& p) { return p.clip == clip; }));
    }
    // Gives -1 for a null hero as well as for one without an animator. The -1 in the campaign rows
    // is only a filler, as the bot's pose is compared only when there is a bot.
    static int state(HeroMovement* h) {
        auto* a = h ? h->gameObject()->getComponentInChildren<engine::AnimController>(true) : nullptr;
        return a ? a->getInteger("state") : -1;
    }
};

TEST_F(EndSequence, TheCrownsSetTheEndPosesTheZoomFollowsTheHeroAndOnlyAnOfflineLossSoundsTheDeath) {
    struct Case {
        const char* name;
        Kind kind;
        int hero, enemy;
        bool flag;  // offline the player is the master: true announces the player's loss
        int heroState, botState;
        bool deathSound;
    } cases[] = {
        {"campaign loss", Kind::Campaign, 0, 3, true, 10, -1, true},
        {"campaign win", Kind::Campaign, 3, 0, false, 11, -1, false},
        {"bot win", Kind::Bot, 2, 1, false, 11, 10, false},
        {"bot loss", Kind::Bot, 0, 1, true, 10, 11, true},
        {"bot draw announced as a loss", Kind::Bot, 1, 1, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFlags();
        load(c.kind);
        seconds(3);
        HeroMovement* hero = myHero();
        ASSERT_NE(hero, nullptr);
        HeroMovement* bot = nullptr;
        if (auto* go = UtilSingleton::refrence->botHeroObject.get()) bot = go->getComponent<HeroMovement>();
        ASSERT_EQ(bot != nullptr, c.kind == Kind::Bot);
        // An off-centre spot gives the camera check at the end of the row a known target, x = -3.
        hero->transform().setPosition({-3, 0, 0});
        EnemyMovement::HERO_STAR_COUNT = c.hero;
        EnemyMovement::ENEMY_STAR_COUNT = c.enemy;
        engine::Audio::clearPlayed();
        UtilSingleton::refrence->WonLoseOccured(c.flag);
        seconds(0.6);
        // Equal crowns count as a hero win here. In the 1-1 row this is true and both poses are 0,
        // yet the death sound plays once because it follows the flag, while the cheer needs
        // strictly more crowns.
        EXPECT_EQ(GloalConstants::IsHeroWin, c.hero >= c.enemy);
        EXPECT_EQ(state(hero), c.heroState);
        if (bot) { EXPECT_EQ(state(bot), c.botState); }
        EXPECT_EQ(plays(SOUND::DIE_HERO), c.deathSound ? 1 : 0);
        EXPECT_EQ(plays(SOUND::WIN_CHEER), c.hero > c.enemy ? 1 : 0);
        seconds(2);
        EXPECT_NEAR(engine::Camera::main()->transform().position().x, -3, 1e-4) << "zoomed onto the hero";
    }
}

}  // namespace
