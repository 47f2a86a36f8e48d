/*
 * Checks how one shared instance per type is created, found again, replaced and finally refused.
 * Instance adopts a component that already exists in the scene and otherwise builds a persistent
 * object of its own. The state lives in statics for each type, so it outlasts a test and SetUp has
 * to reset it.
 */
#include "HeadlessFixture.h"

#include "core/Singleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace engine;

namespace {

class Alpha : public Singleton<Alpha> {};
class Beta : public Singleton<Beta> {};

class SingletonTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Without the reset an instance or the quitting flag from an earlier test would decide
        // what Instance returns here.
        Alpha::resetForTests();
        Beta::resetForTests();
    }
};

TEST_F(SingletonTest, FirstUseCreatesOnePersistentObject) {
    Alpha* a = Alpha::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "(singleton) " + Alpha::fullName());
    EXPECT_TRUE(a->gameObject()->persistent());
    EXPECT_EQ(Alpha::Instance(), a);
    EXPECT_EQ(countStartingWith("[Singleton] An instance of"), 1);
    // Independent types.
    Beta* b = Beta::Instance();
    // The two classes are unrelated, so their pointers can be compared only through the common
    // base.
    EXPECT_NE(static_cast<Component*>(b), static_cast<Component*>(a));
    // A loader that simply reports success lets the scene change run without a real scene, which
    // is enough to show that the object survives it.
    SceneManager::setLoader([](int, std::string&) { return true; });
    SceneManager::loadScene(1);
    frames(1);
    EXPECT_EQ(Alpha::Instance(), a);
}

TEST_F(SingletonTest, TwoSceneCopiesReportAnErrorAndUseTheFirst) {
    auto* first = GameObject::create("one")->addComponent<Alpha>();
    GameObject::create("two")->addComponent<Alpha>();
    EXPECT_EQ(Alpha::Instance(), first);
    EXPECT_EQ(countStartingWith("[Singleton] Something went really wrong  - there should never be more than 1 singleton!"), 1);
    EXPECT_EQ(countStartingWith("[Singleton] An instance of"), 0);
}

TEST_F(SingletonTest, LosingASurplusCopyOrTheSceneCopyKeepsTheTypeWorking) {
    auto* kept = GameObject::create("kept")->addComponent<Alpha>();
    EXPECT_EQ(Alpha::Instance(), kept);
    auto* surplus = GameObject::create("surplus")->addComponent<Alpha>();
    destroy(surplus->gameObject());
    frames(1);
    EXPECT_EQ(Alpha::Instance(), kept);
    // With the adopted copy gone, the next call must not return a dead pointer but create a new
    // persistent object.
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
    EXPECT_EQ(countStartingWith("[Singleton] Instance '" + Alpha::fullName() + "' already destroyed on application quit."), 1);
}

}  // namespace
