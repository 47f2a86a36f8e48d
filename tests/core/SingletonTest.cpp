#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

class Alpha : public Singleton<Alpha> {};
class Beta : public Singleton<Beta> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::reset();
        Engine::setHeadless(true);
        log::setStderr(false);
        Alpha::resetForTests();
        Beta::resetForTests();
        id = log::addListener([this](LogLevel, const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        log::removeListener(id);
        Engine::reset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::frame(Time::FixedStep);
    }
    int count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> lines;
    int id = 0;
};

TEST_F(SingletonTest, FirstUseCreatesOnePersistentObject) {
    Alpha* a = Alpha::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "(singleton) " + Alpha::fullName());
    EXPECT_TRUE(a->gameObject()->persistent());
    EXPECT_EQ(Alpha::Instance(), a);
    EXPECT_EQ(count("[Singleton] An instance of"), 1);
    // Independent types.
    Beta* b = Beta::Instance();
    EXPECT_NE(static_cast<Component*>(b), static_cast<Component*>(a));
    SceneManager::setLoader([](int, std::string&) { return true; });
    SceneManager::loadScene(1);
    frames(1);
    EXPECT_EQ(Alpha::Instance(), a);
}

TEST_F(SingletonTest, TwoSceneCopiesReportAnErrorAndUseTheFirst) {
    auto* first = GameObject::create("one")->addComponent<Alpha>();
    GameObject::create("two")->addComponent<Alpha>();
    EXPECT_EQ(Alpha::Instance(), first);
    EXPECT_EQ(count("[Singleton] Something went really wrong  - there should never be more than 1 singleton!"), 1);
    EXPECT_EQ(count("[Singleton] An instance of"), 0);
}

TEST_F(SingletonTest, LosingASurplusCopyOrTheSceneCopyKeepsTheTypeWorking) {
    auto* kept = GameObject::create("kept")->addComponent<Alpha>();
    EXPECT_EQ(Alpha::Instance(), kept);
    auto* surplus = GameObject::create("surplus")->addComponent<Alpha>();
    destroy(surplus->gameObject());
    frames(1);
    EXPECT_EQ(Alpha::Instance(), kept);
    destroy(kept->gameObject());  // the instance itself, at a scene unload say
    frames(1);
    Alpha* again = Alpha::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name, "(singleton) " + Alpha::fullName());
}

TEST_F(SingletonTest, ClosedOnceTheApplicationQuits) {
    Alpha::Instance();
    Engine::shutdown();
    EXPECT_TRUE(Alpha::applicationIsQuitting());
    EXPECT_EQ(Alpha::Instance(), nullptr);
    EXPECT_EQ(count("[Singleton] Instance '" + Alpha::fullName() + "' already destroyed on application quit."), 1);
}

}  // namespace
