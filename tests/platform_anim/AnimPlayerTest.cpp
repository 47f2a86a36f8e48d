/*
 * Tests AnimPlayer, which plays clips by name without a state machine and reports their events to
 * listeners. A test builds a figure, adds a listener to the player's events, starts a clip and
 * runs frames, then compares what was heard with the clip's event times. The sample tower's attack
 * clip serves throughout, with its hit at 0.5 s of clip time.
 */
#include "AnimFixture.h"

using namespace engine;

namespace {

using AnimPlayerTest = AnimTest;

struct Heard {
    std::string clip;
    std::string event;
    double at;
};

// The listener keeps a reference to heard, so the caller's vector must outlive every frame that is
// run with this tower.
GameObject* tower(std::vector<Heard>& heard) {
    auto* go = GameObject::create("Tower");
    go->addComponent<Skeleton>()->setSkeleton("sample_tower");
    auto* p = go->addComponent<AnimPlayer>();
    p->events.add([&heard](const AnimTrackEntry& t, const AnimEventDef& e) { heard.push_back({t.clip, e.name, Time::time()}); });
    return go;
}

TEST_F(AnimPlayerTest, PlaysNamedClipsAndReportsTheirEvents) {
    std::vector<Heard> heard;
    auto* p = tower(heard)->getComponent<AnimPlayer>();
    frames(1);
    double t0 = Time::time();
    ASSERT_TRUE(p->play("attack", true));
    seconds(2.0);
    // Two rounds of the looping clip, each with a hit and an end event; the last end falls exactly
    // on 2.0 s, so that frame must be included.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].clip, "attack");
    EXPECT_EQ(heard[0].event, "attack_event");
    EXPECT_NEAR(heard[0].at, t0 + 0.5, 1e-6);
    EXPECT_EQ(heard[3].event, "end_event");
    EXPECT_NEAR(heard[3].at, t0 + 2.0, 1e-6);
}

TEST_F(AnimPlayerTest, ClipWithoutLoopEndsAndPlayingAgainRestarts) {
    std::vector<Heard> heard;
    auto* go = tower(heard);
    auto* p = go->getComponent<AnimPlayer>();
    frames(1);
    p->play("Tower open", false);
    seconds(1.5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, "endjump");
    EXPECT_FALSE(p->isPlaying());
    p->play("attack", true);
    seconds(0.3);
    p->play("attack", true);  // the player restarts even the same clip
    seconds(0.3);
    // 0.6 s have passed since the first start, which would be past the hit at 0.5 s, but only 0.3
    // s since the restart. The next 0.2 s bring the new run to its hit.
    EXPECT_EQ(heard.size(), 1u);
    seconds(0.2);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(go->getComponent<Skeleton>()->currentClip(), "attack");
}

TEST_F(AnimPlayerTest, AnEventThatDisablesThePlayerStopsTheRestOfTheFrame) {
    std::vector<Heard> heard;
    auto* p = tower(heard)->getComponent<AnimPlayer>();
    p->events.add([p](const AnimTrackEntry&, const AnimEventDef& e) {
        if (e.name == "attack_event") p->setEnabled(false);
    });
    frames(1);
    // A 0.02 s frame moves the clip by 0.02 * 60 = 1.2 s.
    p->setTimeScale(60);  // one frame passes both events of the clip
    p->play("attack", true);
    frames(1);
    // Had the player carried on after being disabled, the end event would be here as a second
    // entry.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, "attack_event");
}

TEST_F(AnimPlayerTest, TemplateStartsItsClipAndTimeScaleSlowsIt) {
    auto* go = Assets::instantiateJson(R"({"name": "Figure", "components": [
        {"component": "Skeleton", "skeleton": "sample_tower"},
        {"component": "AnimPlayer", "clip": "attack", "loop": true, "timeScale": 0.5}]})", "figure.json");
    ASSERT_NE(go, nullptr) << Assets::lastError();
    std::vector<std::string> names;
    go->getComponent<AnimPlayer>()->events.add([&](const AnimTrackEntry&, const AnimEventDef& e) { names.push_back(e.name); });
    // At half speed the hit at 0.5 s of clip time comes after 1.0 s of game time, so 0.98 s is one
    // frame short of it and 1.02 s is one frame past.
    seconds(0.98);
    EXPECT_TRUE(names.empty());
    seconds(0.04);
    EXPECT_EQ(names, (std::vector<std::string>{"attack_event"}));
}

// A figure kept hidden under an inactive parent has not woken; a clip played on it before it is
// shown is the one it plays once shown.
TEST_F(AnimPlayerTest, AClipPlayedOnAFigureNotYetShownPlaysWhenItShows) {
    auto* parent = Assets::instantiateJson(R"({"name": "Column", "active": false, "components": [], "children": [
        {"name": "Figure", "components": [{"component": "Skeleton", "skeleton": "sample_tower"}, {"component": "AnimPlayer"}]}]})",
                                           "column.json");
    ASSERT_NE(parent, nullptr) << Assets::lastError();
    ASSERT_EQ(parent->children().size(), 1u);
    auto* p = parent->children()[0]->getComponent<AnimPlayer>();
    std::vector<std::string> names;
    // The listener is added before the player has woken and must still be there once it is shown.
    p->events.add([&](const AnimTrackEntry&, const AnimEventDef& e) { names.push_back(e.name); });
    ASSERT_TRUE(p->play("attack", true));
    parent->setActive(true);
    // The clip runs from the moment the parent is activated, so 0.52 s just covers the hit at 0.5
    // s.
    seconds(0.52);
    EXPECT_EQ(p->currentClip(), "attack");
    EXPECT_EQ(names, (std::vector<std::string>{"attack_event"}));
}

}  // namespace
