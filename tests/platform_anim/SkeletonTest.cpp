/*
 * Tests the skeleton layer from file to pose: parsing with error reports, skins, tint, bounds,
 * bone lookup, and the poses that clips produce. The first tests use the fixture's sample unit and
 * read the Skeleton directly. The PartsTest cases load the Hero and soldier skeletons, play their
 * clips through an AnimPlayer and look at the pose in the frame where an event arrives. They
 * therefore depend on the names and timing in those skeleton files, and a renamed clip, bone, skin
 * or event shows up here.
 */
#include "AnimFixture.h"
#include "platform/engine/ObjectDump.h"

#include <cmath>

using namespace engine;

namespace {

using SkeletonTest = AnimTest;

TEST_F(SkeletonTest, SkinsByNameWithHasSkinAndUnknownSkinsKept) {
    auto* go = unit();
    auto* sk = go->getComponent<Skeleton>();
    EXPECT_EQ(sk->skin(), "Red");  // the template's skin over the file's default
    EXPECT_TRUE(sk->hasSkin("Blue"));
    EXPECT_FALSE(sk->hasSkin("blue"));  // names are case-sensitive: "blue" and "Blue" are different kinds' skins
    EXPECT_TRUE(sk->setSkin("Blue"));
    // An unknown name is refused and the skin set before it stays, so a wrong name does not leave
    // the figure without a skin.
    EXPECT_FALSE(sk->setSkin("Solder_blue"));
    EXPECT_EQ(sk->skin(), "Blue");
}

TEST_F(SkeletonTest, TintAndAlphaReachTheStandInShape) {
    auto* go = unit();
    go->transform().setPosition({3, 1, 0});
    // The negative x scale mirrors the figure, yet the rectangle must keep a positive width: the
    // local edges -0.5 and 0.5 become 1 and -1, and moved by 3 they span 2 to 4.
    go->transform().setLocalScale({-2, 2, 1});
    auto* sk = go->getComponent<Skeleton>();
    sk->setColor({1, 0.5f, 0.5f, 1});  // a rage pink over the red skin
    sk->setAlpha(0.25f);
    auto d = sk->drawInfo();
    // Tint and skin colour are multiplied per channel: with the tint's 0.5, a skin green of 0.25
    // gives 0.125 and a skin blue of 0.2 gives 0.1. The alpha is the one given to setAlpha.
    EXPECT_FLOAT_EQ(d.color.r, 1.0f);
    EXPECT_FLOAT_EQ(d.color.g, 0.125f);
    EXPECT_FLOAT_EQ(d.color.b, 0.1f);
    EXPECT_FLOAT_EQ(d.color.a, 0.25f);
    // bounds [-0.5, 0, 1, 1.6] scaled by 2 and mirrored about x = 3
    EXPECT_FLOAT_EQ(d.worldRect.x, 2.0f);
    EXPECT_FLOAT_EQ(d.worldRect.y, 1.0f);
    EXPECT_FLOAT_EQ(d.worldRect.w, 2.0f);
    EXPECT_FLOAT_EQ(d.worldRect.h, 3.2f);
    sk->setColor(Color::white());  // the tint restore makes it opaque again
    EXPECT_EQ(sk->alpha(), 1.0f);
}

TEST_F(SkeletonTest, BonesAreReadAndAimedByName) {
    auto* go = unit();
    go->transform().setPosition({10, 0, 0});
    go->transform().setLocalScale({-1, 1, 1});
    auto* sk = go->getComponent<Skeleton>();
    Bone* cross = sk->findBone("Crosshair");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(sk->findBone("crosshair"), nullptr);
    // bonePosition adds up the parent chain in the skeleton's own space, so the object's position
    // and mirroring play no part yet.
    EXPECT_FLOAT_EQ(sk->bonePosition(*cross).y, 1.5f);  // body 0.8 + own 0.7
    // Writing the local position through the pointer is enough to aim the bone; the next read
    // already uses it. The height becomes 0.8 + 3.2 = 4.0, and in the world the mirrored x offset
    // of 0.6 gives 10 - 0.6 = 9.4.
    cross->localPosition.y = 3.2f;
    Vec3 w = sk->boneWorldPosition(*cross);
    EXPECT_FLOAT_EQ(w.x, 9.4f);
    EXPECT_FLOAT_EQ(w.y, 4.0f);
    EXPECT_FLOAT_EQ(sk->findBone("aimpoint")->localPosition.x, 0.5f);
}

TEST_F(SkeletonTest, BadSkeletonFilesAreReportedAndLeaveAnEmptySkeleton) {
    // Each file breaks one rule, and mentions is a word the error must contain so that the bad
    // entry can be found. An event at time 2 in a clip of duration 1, for example, must be
    // reported as outside.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"[1, 2]", "object"},
        {R"({"clips": [{"name": "a", "duration": 0}]})", "duration"},
        {R"({"clips": [{"name": "a", "duration": 1, "events": [{"name": "x", "time": 2}]}]})", "outside"},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "parent"},
        {R"({"skins": [{"name": "Blue"}], "defaultSkin": "Red"})", "Red"},
        {R"({"clips": [{"duration": 1}]})", "name"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "hip"}]})", "hip"},
        {R"({"bones": [{"name": "root"}], "skins": [{"name": "Blue", "sprites": {"cape": "x"}}]})", "cape"},
        {R"({"bones": [{"name": "root"}], "clips": [{"name": "a", "duration": 1, "bones": {"tail": {"rotate": [[0, 1]]}}}]})", "tail"},
        {R"({"bones": [{"name": "root"}], "clips": [{"name": "a", "duration": 1, "bones": {"root": {"rotate": [[0]]}}}]})", "rotate"},
    };
    for (auto& c : cases) {
        std::string error;
        // A bad file yields no data at all, not a partly filled skeleton, and the reason comes
        // back in error.
        EXPECT_EQ(SkeletonData::parse(c.json, "bad", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    auto* go = GameObject::create("Ghost");
    auto* sk = go->addComponent<Skeleton>();
    EXPECT_FALSE(sk->setSkeleton("no_such_skeleton"));
    EXPECT_FALSE(sk->setSkeleton("../settings"));
    // After a failed load the component still answers: lookups find nothing, and playing a clip
    // returns false.
    EXPECT_FALSE(sk->hasSkin("Blue"));
    EXPECT_EQ(sk->findBone("Crosshair"), nullptr);
    auto* player = go->addComponent<AnimPlayer>();
    EXPECT_FALSE(player->play("walk", true));
    // Frames must also run through with a player that has neither a skeleton file nor a clip.
    frames(3);
}

}  // namespace

namespace {

TEST_F(SkeletonTest, DumpShowsWhatAPlayerSeesOfTheSkeleton) {
    auto* go = unit();
    go->transform().setPosition({3, 1, 0});
    std::string text = ObjectDump::dumpObject(go);
    EXPECT_NE(text.find("skeleton=\"sample_unit\""), std::string::npos) << text;
    EXPECT_NE(text.find("skin=\"Red\""), std::string::npos) << text;
    EXPECT_NE(text.find("position="), std::string::npos) << text;
}

}  // namespace

namespace {

// The hero's and the soldiers' clips as a battle uses them: each state has its clip, attack clips raise
// their hit and end events, steps raise footsteps, and at the moment of a hit the blade points ahead.
struct SwingCase {
    const char* skeleton;
    const char* clip;
    // Heard first, and alone in its frame; end is the event that closes the swing.
    const char* hit;
    const char* end;
};

// Collects event names in a member that all figures made by playing share, so a test that builds
// several must clear it between them.
class PartsTest : public SkeletonTest {
protected:
    // A skeleton playing one clip through an AnimPlayer, with its events recorded.
    GameObject* playing(const char* skeleton, const char* clip) {
        auto* go = GameObject::create(skeleton);
        auto* sk = go->addComponent<Skeleton>();
        EXPECT_TRUE(sk->setSkeleton(skeleton));
        auto* player = go->addComponent<AnimPlayer>();
        player->events.add([this](const AnimTrackEntry&, const AnimEventDef& e) { events.push_back(e.name); });
        EXPECT_TRUE(player->play(clip, false));
        return go;
    }
    std::vector<std::string> events;
};

TEST_F(PartsTest, EveryStateOfTheHeroAndTheSoldiersHasItsClipAndEvents) {
    // The event lists are complete and in clip order; an empty list means that the clip must raise
    // nothing, since a stray event would reach the game's handlers.
    struct ClipCase {
        const char* skeleton;
        const char* clip;
        std::vector<std::string> events;
    } cases[] = {
        {"Hero", "idle", {}},
        {"Hero", "sword_1", {"attack_event", "end_event"}},
        {"Hero", "sword_2", {"attack_event", "end_event"}},
        {"Hero", "sword_3", {"attack_event", "end_event"}},
        {"Hero", "run", {"Feet_Sound", "Feet_Sound"}},
        {"Hero", "run_back", {"Feet_Sound", "Feet_Sound"}},
        {"Hero", "shoot", {"attack_event_arrow", "end_event_arrow"}},
        {"Hero", "win", {}},
        {"Hero", "lost", {}},
        {"soldier", "idal", {}},
        {"soldier", "walk", {"Feet_Sound", "Feet_Sound"}},
        {"soldier", "die", {}},
        {"soldier", "attack", {"attack_event", "end_event"}},
        {"soldier", "win", {}},
    };
    for (auto& c : cases) {
        auto data = SkeletonData::load(c.skeleton);
        // Stops here when the file does not load, because data is dereferenced on the next line.
        ASSERT_TRUE(data) << c.skeleton;
        const AnimClip* clip = data->findClip(c.clip);
        ASSERT_NE(clip, nullptr) << c.skeleton << " " << c.clip;
        std::vector<std::string> got;
        for (auto& e : clip->events) got.push_back(e.name);
        EXPECT_EQ(got, c.events) << c.skeleton << " " << c.clip;
        // A clip could carry the right events and still leave the figure standing stiff, so it
        // must have at least one bone track.
        EXPECT_FALSE(clip->bones.empty()) << c.skeleton << " " << c.clip << " moves no bone";
    }
    // Skin names are case-sensitive and their spelling is uneven, so they have to be written
    // exactly as in the skeleton file.
    for (const char* skin : {"Solder_blue", "solder_Red", "SolderArm_blue", "SolderArm_red"})
        EXPECT_TRUE(SkeletonData::load("soldier")->findSkin(skin)) << skin;
}

TEST_F(PartsTest, AtTheHitTheBladePointsAheadAndEveryBoneHangsOnItsParent) {
    SwingCase cases[] = {{"Hero", "sword_1", "attack_event", "end_event"},
                         {"Hero", "sword_2", "attack_event", "end_event"},
                         {"Hero", "sword_3", "attack_event", "end_event"},
                         {"soldier", "attack", "attack_event", "end_event"}};
    for (auto& c : cases) {
        events.clear();
        GameObject* go = playing(c.skeleton, c.clip);
        auto* sk = go->getComponent<Skeleton>();
        // One index serves the bone definitions, the live bones and the pose alike, since the
        // three lists run in the same order.
        int bone = sk->data()->findBone("handF");
        int parent = sk->data()->bones[bone].parent;
        // Stops in the frame that raises the first event, so the pose read below is the one at the
        // hit. The limit of 100 frames keeps a clip without events from hanging the test.
        for (int i = 0; i < 100 && events.empty(); ++i) frames(1);
        // Comparing the whole list also proves that the end event did not come in the same frame
        // as the hit.
        ASSERT_EQ(events, std::vector<std::string>{c.hit}) << c.clip;
        auto pose = sk->pose();
        // The blade is drawn up its bone: its direction is the bone's up turned by the bone's angle.
        float a = pose[bone].angle * math::Deg2Rad;
        // Turning the up vector (0, 1) by a gives (-sin a, cos a), so -sin a is how far the blade
        // points ahead. More than 0.5 means an angle between -30 and -150 degrees; at -90 it
        // points straight ahead and gives 1.
        EXPECT_GT(-std::sin(a), 0.5f) << c.clip << " swings at " << pose[bone].angle << " degrees";
        // The hand sits at the end of the arm, wherever the arm has turned.
        Vec2 arm = sk->bones()[bone].localPosition;
        float pa = pose[parent].angle * math::Deg2Rad;
        // The hand's local offset is turned by the parent's angle and added to the parent's
        // position. With the parent at 90 degrees, an offset of (1, 0) becomes (0, 1).
        Vec2 expected = pose[parent].position + Vec2{arm.x * std::cos(pa) - arm.y * std::sin(pa), arm.x * std::sin(pa) + arm.y * std::cos(pa)};
        EXPECT_NEAR(pose[bone].position.x, expected.x, 1e-4f) << c.clip;
        EXPECT_NEAR(pose[bone].position.y, expected.y, 1e-4f) << c.clip;
        for (int i = 0; i < 100 && events.size() < 2; ++i) frames(1);
        EXPECT_EQ(events.back(), c.end) << c.clip;
        // The old figure is removed and a frame run before the next case, so its listener does not
        // add names to the list of the next figure.
        destroy(go);
        frames(1);
    }
}

TEST_F(PartsTest, AFrozenSkeletonKeepsItsPose) {
    GameObject* go = playing("Hero", "run");
    // Seven frames bring the run clip off its first pose, so the freeze is tested in the middle of
    // the movement.
    frames(7);
    auto* sk = go->getComponent<Skeleton>();
    auto before = sk->pose();
    go->getComponent<AnimPlayer>()->setTimeScale(0);
    frames(10);
    auto after = sk->pose();
    int leg = sk->data()->findBone("legF");
    EXPECT_FLOAT_EQ(after[leg].angle, before[leg].angle);
    go->getComponent<AnimPlayer>()->setTimeScale(1);
    frames(5);
    // Shows that the leg does move in this clip; without this check, a clip that never turns it
    // would pass the frozen comparison too.
    EXPECT_NE(sk->pose()[leg].angle, before[leg].angle);
}

}  // namespace
