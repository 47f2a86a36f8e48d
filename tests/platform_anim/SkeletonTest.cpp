#include "AnimFixture.h"
#include "platform/engine/ObjectDump.h"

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
    EXPECT_FALSE(sk->setSkin("Solder_blue"));
    EXPECT_EQ(sk->skin(), "Blue");
}

TEST_F(SkeletonTest, TintAndAlphaReachTheDrawnBox) {
    auto* go = unit();
    go->transform().setPosition({3, 1, 0});
    go->transform().setLocalScale({-2, 2, 1});
    auto* sk = go->getComponent<Skeleton>();
    sk->setColor({1, 0.5f, 0.5f, 1});  // a rage pink over the red skin
    sk->setAlpha(0.25f);
    auto d = sk->drawInfo();
    EXPECT_FLOAT_EQ(d.color.r, 1.0f);
    EXPECT_FLOAT_EQ(d.color.g, 0.125f);
    EXPECT_FLOAT_EQ(d.color.b, 0.1f);
    EXPECT_FLOAT_EQ(d.color.a, 0.25f);
    EXPECT_NE(d.label.find("sample_unit"), std::string::npos);
    EXPECT_NE(d.label.find("Red"), std::string::npos);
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
    EXPECT_FLOAT_EQ(sk->bonePosition(*cross).y, 1.5f);  // body 0.8 + own 0.7
    cross->localPosition.y = 3.2f;
    Vec3 w = sk->boneWorldPosition(*cross);
    EXPECT_FLOAT_EQ(w.x, 9.4f);
    EXPECT_FLOAT_EQ(w.y, 4.0f);
    EXPECT_FLOAT_EQ(sk->findBone("aimpoint")->localPosition.x, 0.5f);
}

TEST_F(SkeletonTest, BadSkeletonFilesAreReportedAndLeaveAnEmptySkeleton) {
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
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::parse(c.json, "bad", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    auto* go = GameObject::create("Ghost");
    auto* sk = go->addComponent<Skeleton>();
    EXPECT_FALSE(sk->setSkeleton("no_such_skeleton"));
    EXPECT_FALSE(sk->setSkeleton("../settings"));
    EXPECT_FALSE(sk->hasSkin("Blue"));
    EXPECT_EQ(sk->findBone("Crosshair"), nullptr);
    auto* player = go->addComponent<AnimPlayer>();
    EXPECT_FALSE(player->play("walk", true));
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
