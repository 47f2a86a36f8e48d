// The elixir bar and hand effects and the match timer's notices on the real battle scene, timed on
// the fixed-step clock: the bars' drawn length, the full-bar shine and pulse with its one notice,
// the affordable pop, the flying card, the last-minute "2X Elixir" notice and the sudden-death fade.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "BattleSceneFixture.h"
#include "combat/PlayerProperties.h"
#include "core/SOUND.h"
#include "core/StringConstants.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ObjectDump.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using E = EnemyType;

engine::Rect screenRectOf(const std::string& path) {
    return engine::RectTransform::frameOf(engine::ObjectDump::findByPath(path)).screenRect();
}
engine::Vec2 centreOf(const std::string& path) {
    auto r = screenRectOf(path);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

class EffectsTest : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        engine::GameObject* sounds = engine::Assets::instantiate("SoundManager", {});
        ASSERT_NE(sounds, nullptr) << engine::Assets::lastError();
        engine::dontDestroyOnLoad(sounds);
        giveGameData();
    }
    // A bot match stepped until the elixir sequence starts; returns the game time it started at.
    double botUntilElixir() {
        load(Kind::Bot);
        c = EnemySpwaner::GetEnemySpwaner();
        for (int i = 0; i < 500 && !c->startProcessRan; ++i) frames(1);
        EXPECT_TRUE(c->startProcessRan);
        return engine::Time::time();
    }
    static int plays(SOUND s, std::optional<float> pitch = std::nullopt) {
        std::string clip = soundName(static_cast<int>(s));
        std::transform(clip.begin(), clip.end(), clip.begin(), [](unsigned char ch) { return std::tolower(ch); });
        return static_cast<int>(std::count_if(engine::Audio::played().begin(), engine::Audio::played().end(), [&](const auto& p) {
            return p.clip == clip && (!pitch || std::fabs(p.pitch - *pitch) < 1e-4f);
        }));
    }
    // Nobody falls: the clock alone runs the match on.
    static void keepEveryoneStanding() {
        for (auto* p : engine::GameObject::findObjectsOfType<PlayerProperties>()) p->health = p->maxHealth;
    }
    static engine::GameObject* at(const std::string& path) { return engine::ObjectDump::findByPath(path); }
    static bool active(const std::string& path) {
        auto* g = at(path);
        return g && g->activeInHierarchy();
    }
    // Steps until `until` seconds after t0, calling watch after every step.
    template <class F>
    void stepTo(double t0, double until, F watch) {
        while (engine::Time::time() - t0 < until - 1e-9) {
            frames(1);
            watch(engine::Time::time() - t0);
        }
    }
    EnemySpwaner* c = nullptr;
    const std::string bar = "Canvas/HudBottom/ElixirBar";
};

// The bug this catches: both bars carried their fill picture themselves, so every size looked full.
TEST_F(EffectsTest, TheBarsAreDrawnAsLongAsTheElixir) {
    botUntilElixir();
    seconds(2);
    const float whole = screenRectOf(bar).w;
    ASSERT_GT(whole, 0);
    for (int e : {0, 3, 5, 6, 7, 8, 10}) {
        SCOPED_TRACE(e);
        c->elixir = e;
        c->setBars();
        EXPECT_NEAR(screenRectOf(bar + "/Outer/Fill").w / whole, e / 10.0f, 0.005f);
        EXPECT_NEAR(screenRectOf(bar + "/Inner/Fill").w / whole, e / 10.0f, 0.005f);
    }
    // Between points the inner bar runs ahead by the charged part of the current point.
    c->elixir = 5;
    c->setBars();
    frames(10);
    const float inner = screenRectOf(bar + "/Inner/Fill").w / whole;
    EXPECT_GT(inner, 0.5f);
    EXPECT_LT(inner, 0.6f);
    EXPECT_NEAR(screenRectOf(bar + "/Outer/Fill").w / whole, 0.5f, 0.005f);
}

// From 6 points at 2.8 s a point, the bar fills 11.2 s after the sequence starts: the shine runs,
// the frame pulses, the hand shakes and the notice fades in and out once; the shine, the pulse and
// the shake come again at every interval while full (14.0, 16.8, 19.6 s), the notice does not.
TEST_F(EffectsTest, TheFullBarShinesAndPulsesAtEveryIntervalWithOneNotice) {
    const double t0 = botUntilElixir();
    std::vector<double> shineStarts, noticeStarts, pulseStarts;
    bool shine = false, notice = false, pulse = false, slotTurned = false;
    float noticeAlphaHalfway = -1, noticeAlphaAtTwo = -1, shineStartX = 0, shineFurthestX = -1e9f;
    std::vector<std::pair<int, float>> pointsAndOuterShare;
    int lastElixir = c->elixir;
    auto* shineRt = at(bar + "/Shine")->getComponent<engine::RectTransform>();
    auto* noticeText = at(bar + "/txtElixerBarFull")->getComponent<engine::Text>();
    stepTo(t0, 21, [&](double t) {
        ASSERT_FALSE(GloalConstants::isWinLoseOccured) << "the match must run past the last repeat";
        const bool s = active(bar + "/Shine");
        if (s && !shine) {
            shineStarts.push_back(t);
            shineStartX = shineRt->anchoredPosition.x;
        }
        if (s) shineFurthestX = std::max(shineFurthestX, shineRt->anchoredPosition.x);
        shine = s;
        const bool n = active(bar + "/txtElixerBarFull");
        if (n && !notice) noticeStarts.push_back(t);
        notice = n;
        if (n && std::fabs(t - 11.7) < 0.011) noticeAlphaHalfway = noticeText->color.a;
        if (n && std::fabs(t - 12.7) < 0.011) noticeAlphaAtTwo = noticeText->color.a;
        const bool p = at(bar)->transform().localScale().y > 1.02f;
        if (p && !pulse) pulseStarts.push_back(t);
        pulse = p;
        if (std::fabs(at("Canvas/HudBottom/Slot0")->transform().localEulerAngles().z) > 0.5f) slotTurned = true;
        if (c->elixir != lastElixir) lastElixir = c->elixir;
        // 0.1 s after each point the punch has settled: the outer bar shows the whole points.
        if (std::fabs(std::fmod(t, 2.8) - 0.1) < 0.011 && t < 12)
            pointsAndOuterShare.emplace_back(c->elixir, screenRectOf(bar + "/Outer/Fill").w / screenRectOf(bar).w);
    });
    ASSERT_EQ(shineStarts.size(), 4u);
    const double expected[] = {11.2, 14.0, 16.8, 19.6};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(shineStarts[i], expected[i], 0.03) << i;
        ASSERT_GT(pulseStarts.size(), i);
        EXPECT_NEAR(pulseStarts[i], expected[i], 0.05) << i;
    }
    ASSERT_EQ(noticeStarts.size(), 1u) << "the notice shows once per filling";
    EXPECT_NEAR(noticeStarts[0], 11.2, 0.03);
    EXPECT_GT(noticeAlphaHalfway, 0.2f) << "fading in over 1 s";
    EXPECT_LT(noticeAlphaHalfway, 0.8f);
    EXPECT_GT(noticeAlphaAtTwo, 0.2f) << "fading out over the next second";
    EXPECT_LT(noticeAlphaAtTwo, 0.8f);
    EXPECT_GT(shineFurthestX - shineStartX, screenRectOf(bar).w * 0.5f / engine::RectTransform::frameOf(at(bar)).sx)
        << "the streak runs along the bar";
    EXPECT_TRUE(slotTurned) << "the hand shakes while elixir is full";
    EXPECT_EQ(c->elixir, EnemySpwaner::MAX_ELIXIR);
    for (auto [points, share] : pointsAndOuterShare) EXPECT_NEAR(share, points / 10.0f, 0.005f) << points;
    EXPECT_GE(pointsAndOuterShare.size(), 4u);
}

TEST_F(EffectsTest, ACardThatBecomesAffordablePopsOnceWithTheElixirChime) {
    auto* go = engine::GameObject::create("Card");
    EnemySpwaner::SpwanButtonInfo slot;
    slot.image = go->addComponent<engine::Image>();
    slot.info.enabledImage = "on";
    slot.info.disabledImage = "off";
    engine::Audio::clearPlayed();
    slot.setEnabled(false);
    EXPECT_EQ(slot.image->sprite, "off");
    EXPECT_LT(slot.image->color.r, 0.9f) << "grey while it cannot be paid";
    EXPECT_EQ(plays(SOUND::ELIXER_COLLECTION), 0);
    slot.setEnabled(true);
    EXPECT_EQ(slot.image->sprite, "on");
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.1f);
    EXPECT_EQ(plays(SOUND::ELIXER_COLLECTION), 1);
    seconds(0.5);
    EXPECT_GT(go->transform().localScale().x, 1.0f);
    EXPECT_LT(go->transform().localScale().x, 1.1f);
    seconds(0.55);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
    slot.setEnabled(true);  // still affordable: no second pop
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
    EXPECT_EQ(plays(SOUND::ELIXER_COLLECTION), 1);
}

// A played card's slot is refilled by the preview card flying into it: greyed when it cannot be paid,
// moved and resized onto the slot over 0.2 s, then put back on the preview, which shows the next
// card grey for 0.5 s.
TEST_F(EffectsTest, TheFlyingCardMovesOntoItsSlotAndTheNextCardGreysForAMoment) {
    botUntilElixir();
    seconds(3);
    const std::string hud = "Canvas/HudBottom/";
    const engine::Vec2 from = centreOf(hud + "Next"), to = centreOf(hud + "Slot2");
    const float slotWidth = screenRectOf(hud + "Slot2").w, previewWidth = screenRectOf(hud + "Next").w;
    ASSERT_GT(slotWidth, previewWidth);
    c->elixir = 0;  // nothing is affordable
    c->hideAndFillButton(2);
    EXPECT_FALSE(active(hud + "Slot2"));
    seconds(1.0);
    frames(1);
    ASSERT_TRUE(active(hud + "Fly"));
    EXPECT_LT(at(hud + "Fly")->getComponent<engine::Image>()->color.r, 0.9f) << "grey: elixir is below its cost";
    seconds(0.08);
    const engine::Vec2 mid = centreOf(hud + "Fly");
    EXPECT_GT(std::fabs(mid.x - from.x), 5.0f) << "on its way";
    EXPECT_GT(std::fabs(mid.x - to.x), 5.0f);
    EXPECT_GT((mid.x - from.x) * (to.x - from.x), 0.0f) << "towards the slot";
    seconds(0.08);
    const engine::Vec2 near = centreOf(hud + "Fly");
    EXPECT_LT(std::fabs(near.x - to.x), std::fabs(mid.x - to.x));
    EXPECT_GT(screenRectOf(hud + "Fly").w, previewWidth) << "it grows to the slot's size";
    seconds(0.06);
    EXPECT_TRUE(active(hud + "Slot2"));
    EXPECT_FALSE(active(hud + "Fly"));
    EXPECT_NEAR(centreOf(hud + "Fly").x, from.x, 0.5f) << "back on the preview";
    EXPECT_NEAR(screenRectOf(hud + "Fly").w, previewWidth, 0.5f);
    EXPECT_FLOAT_EQ(at(hud + "Fly")->getComponent<engine::Image>()->color.r, 1.0f);
    auto* preview = at(hud + "Next")->getComponent<engine::Image>();
    EXPECT_LT(preview->color.r, 0.9f) << "the next card shows grey";
    seconds(0.5);
    EXPECT_FLOAT_EQ(preview->color.r, 1.0f);
}

// The last minute of a bot match: 119 s in, the music starts again at pitch 1.25; 1.5 s later the
// "2X Elixir" notice shows with the elixir icon for 1 s.
TEST_F(EffectsTest, TheDoubleElixirNoticeShowsAt120AndAHalfSecondsOfABotMatch) {
    botUntilElixir();
    // The bot's waves would only pile up immortal units for two minutes.
    if (auto* waves = engine::GameObject::find("OfflineWaveCreator")) waves->setActive(false);
    const double t0 = EnemySpwaner::initialTimeCaptured;
    engine::Audio::clearPlayed();
    auto* centre = at("Canvas/txtCoundDownTime")->getComponent<engine::Text>();
    const std::string notice = "2X " + StringConstants::Elixir;
    std::optional<double> shownAt, hiddenAt, musicAt;
    float grownBy = 0;
    stepTo(t0, 122, [&](double t) {
        keepEveryoneStanding();
        ASSERT_FALSE(GloalConstants::isWinLoseOccured) << "the match must last past two minutes";
        if (!musicAt && plays(SOUND::SOUND_BACKGROUND, 1.25f) > 0) musicAt = t;
        const bool on = active("Canvas/txtCoundDownTime") && centre->text == notice;
        if (on && !shownAt) {
            shownAt = t;
            EXPECT_TRUE(active("Canvas/imgElixir"));
        }
        if (on) grownBy = std::max(grownBy, centre->transform().localScale().x - 1);
        if (shownAt && !hiddenAt && !on) {
            hiddenAt = t;
            EXPECT_FALSE(active("Canvas/imgElixir"));
            EXPECT_FLOAT_EQ(centre->transform().localScale().x, 1.0f);
        }
    });
    ASSERT_TRUE(musicAt);
    EXPECT_NEAR(*musicAt, 119, 0.05);
    ASSERT_TRUE(shownAt);
    EXPECT_NEAR(*shownAt, 120.5, 0.05);
    ASSERT_TRUE(hiddenAt);
    EXPECT_NEAR(*hiddenAt - *shownAt, 1, 0.05);
    EXPECT_GT(grownBy, 0.02f) << "the notice gets a punch";
}

// The countdown numbers grow by their own size over 0.9 s; the sudden-death banner fades out over 3 s.
TEST_F(EffectsTest, TheCountdownGrowsAndTheSuddenDeathBannerFades) {
    botUntilElixir();
    seconds(3);
    EnemySpwaner::isWarm60Play = true;  // the last-minute notices are not under test here
    c->isTimeLeft = true;
    c->timeWait3Sec = static_cast<float>(EnemySpwaner::GetCurrentTime() - EnemySpwaner::initialTimeCaptured + 10.5);
    EnemyMovement::Set_HERO_STAR_COLLECTED(0);
    EnemyMovement::Set_ENEMY_STAR_COLLECTED(0);
    auto* centre = at("Canvas/txtCoundDownTime")->getComponent<engine::Text>();
    frames(2);
    ASSERT_TRUE(active("Canvas/txtCoundDownTime"));
    EXPECT_EQ(centre->text, "10");
    seconds(0.45);
    EXPECT_GT(centre->transform().localScale().x, 1.3f);
    EXPECT_LT(centre->transform().localScale().x, 2.0f);
    seconds(0.47);
    EXPECT_NEAR(centre->transform().localScale().x, 2.0f, 0.02f);
    for (int i = 0; i < 1000 && !EnemySpwaner::isSuddenDeathActive; ++i) {
        keepEveryoneStanding();
        frames(1);
    }
    ASSERT_TRUE(EnemySpwaner::isSuddenDeathActive);
    auto* banner = at("Canvas/txtSuddenDeath")->getComponent<engine::Text>();
    ASSERT_TRUE(active("Canvas/txtSuddenDeath"));
    EXPECT_EQ(banner->text, StringConstants::Sudden_Death);
    seconds(1);
    EXPECT_GT(banner->color.a, 0.2f) << "fading out over 3 s";
    EXPECT_LT(banner->color.a, 0.8f);
    seconds(1.5);
    EXPECT_TRUE(active("Canvas/txtSuddenDeath"));
    seconds(0.6);
    EXPECT_FALSE(active("Canvas/txtSuddenDeath"));
}

}  // namespace
