// Curves read from templates and evaluated at a time, as the missile's flight uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "platform/assets/Assets.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

using namespace engine;

namespace {

// Lets a curve be filled from JSON by the same route as other component fields.
class CurveHolder : public Component {
public:
    AnimationCurve path;
    void fields(Fields& f) override { f("path", path); }
};
KR_COMPONENT(CurveHolder);

TEST(AnimationCurveTest, HermiteSegmentsThroughKeysWithTheirSlopes) {
    // Each key is time, value, slope coming in, slope going out.
    AnimationCurve line{{{0, 0, 1, 1}, {2, 2, 1, 1}}};
    AnimationCurve ease{{{0, 0, 0, 0}, {1, 10, 0, 0}}};
    // Halfway to the middle key the outgoing slope adds 0.125 * 8 = 1 and the value 0.5 * 4 = 2,
    // which gives 3; the far side mirrors it.
    AnimationCurve arc{{{0, 0, 0, 8}, {1, 4, 0, 0}, {2, 0, -8, 0}}};
    struct Row {
        const AnimationCurve* c;
        float t, expected;
    } rows[] = {
        {&line, 0.5f, 0.5f}, {&line, 1.5f, 1.5f},  // matching slopes give the straight line
        {&ease, 0.5f, 5},    {&ease, 0.25f, 1.5625f},
        {&arc, 1, 4},        {&arc, 0.5f, 3},        {&arc, 1.5f, 3},
        {&ease, -1, 0},      {&ease, 3, 10},  // held outside the keys
        {&ease, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.c->Evaluate(r.t), r.expected, 1e-5f) << r.t;
    // No keys evaluate to 0, and a single key holds its value at other times.
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0);
    EXPECT_EQ((AnimationCurve{{{0.5f, 7, 0, 0}}}).Evaluate(9), 7);
}

TEST(AnimationCurveTest, ProblemsNameTheBadKey) {
    EXPECT_EQ((AnimationCurve{{{0, 0, 0, 0}, {1, 1, 0, 0}}}.problem()), "");
    EXPECT_NE(AnimationCurve{}.problem(), "");
    // Times must rise strictly: two keys at time 0 are a problem, blamed on the later one.
    EXPECT_NE(AnimationCurve({{{0, 0, 0, 0}, {0, 1, 0, 0}}}).problem().find("key 1"), std::string::npos);
    EXPECT_NE(AnimationCurve({{{0, std::nanf(""), 0, 0}}}).problem().find("key 0"), std::string::npos);
}

using AnimationCurveLoadTest = EngineTest;

TEST_F(AnimationCurveLoadTest, KeysComeFromTheTemplate) {
    // Slopes may be left out, as the first key does with both.
    auto* go = Assets::instantiateJson(R"({"name": "R", "components": [{"component": "CurveHolder",
        "path": {"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3, "inTangent": 1}]}}]})", "curve.json");
    ASSERT_NE(go, nullptr) << Assets::lastError();
    const AnimationCurve& c = go->getComponent<CurveHolder>()->path;
    ASSERT_EQ(c.keys.size(), 2u);
    EXPECT_EQ(c.keys[1].inTangent, 1);
    EXPECT_EQ(c.Evaluate(2), 3);
    // An unknown key inside a curve key refuses the whole build.
    EXPECT_EQ(Assets::instantiateJson(R"({"name": "R", "components": [{"component": "CurveHolder",
        "path": {"keys": [{"time": 0, "valu": 1}]}}]})", "curve.json"), nullptr);
    EXPECT_NE(Assets::lastError().find("valu"), std::string::npos) << Assets::lastError();
}

}  // namespace
