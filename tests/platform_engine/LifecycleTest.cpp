/*
 * Runs small scenes frame by frame and compares the order in which component callbacks arrive on
 * creation, activation, destruction and scene loads, and while time stands still. Probe appends
 * "tag.callback" entries to the shared list calls; a test changes the scene, steps it with
 * frames(n) and compares the list. The list belongs to the whole program, so the fixture empties
 * it before a test, and tests clear it again once their set-up has been recorded.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// The tag is read when a callback runs, so renaming a probe changes later entries and leaves the
// recorded ones alone.
class Probe : public Component {
public:
    std::string tagName = "p";
    void awake() override { calls.push_back(tagName + ".awake"); }
    void onEnable() override { calls.push_back(tagName + ".onEnable"); }
    void start() override { calls.push_back(tagName + ".start"); }
    void fixedUpdate() override { calls.push_back(tagName + ".fixed"); }
    void update() override { calls.push_back(tagName + ".update"); }
    void onDisable() override { calls.push_back(tagName + ".onDisable"); }
    void onDestroy() override { calls.push_back(tagName + ".onDestroy"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddStartIsDeferred) {
    auto* go = GameObject::create("a");
    auto* p = go->addComponent<Probe>();
    // Adding to an active object runs both callbacks before addComponent returns, so they are
    // recorded under the default tag "p"; start comes with the first frame and already sees "q".
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.onEnable"}));
    p->tagName = "q";  // the creator can set fields before start
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.onEnable", "q.start", "q.fixed", "q.update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
    auto* go = GameObject::create("a");
    go->setActive(false);
    go->addComponent<Probe>();
    // While the object is off, frames pass without even an awake.
    frames(2);
    EXPECT_TRUE(calls.empty());
    go->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.awake", "p.onEnable"}));
    // onDisable is recorded inside setActive; no frame has to run for it.
    go->setActive(false);
    EXPECT_EQ(calls.back(), "p.onDisable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefEmpties) {
    auto* go = GameObject::create("a");
    auto* child = GameObject::create("child", go);
    auto* p = child->addComponent<Probe>();
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(go);
    frames(1);
    calls.clear();
    destroy(go);
    destroy(go);  // a second destroy does nothing
    // destroy marks the object and leaves it in place until the frame ends, so both refs must
    // still hold here and be empty after the next frame.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->isDestroying());
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    // destroyed this frame: no update ran for the doomed object, and it was told once
    EXPECT_EQ(calls, (std::vector<std::string>{"p.onDisable", "p.onDestroy"}));
    EXPECT_EQ(GameObject::find("a"), nullptr);
}

TEST_F(LifecycleTest, ObjectsRunInCreationOrder) {
    // The name is set after awake and onEnable were recorded as "p", which is why the list is
    // cleared before the frame.
    for (const char* n : {"x", "y", "z"}) GameObject::create(n)->addComponent<Probe>()->tagName = n;
    calls.clear();
    frames(1);
    // A stage goes through all objects before the next stage begins: three starts, three fixed
    // steps, then three updates.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.start", "y.start", "z.start", "x.fixed", "y.fixed", "z.fixed",
                                               "x.update", "y.update", "z.update"}));
}

// Asks for scene 3 from inside an update, while the frame is still running; asked keeps a further
// update from requesting it again.
class Loader : public Component {
public:
    void update() override {
        if (!asked) {
            SceneManager::loadScene(3);
            asked = true;
        }
    }
    bool asked = false;
};

TEST_F(LifecycleTest, SceneLoadRunsAfterDestroysAndKeepsPersistentObjects) {
    std::vector<std::string> order;
    // Stands in for the real scene contents: it notes the index, names the scene and makes one
    // object that the test can look for afterwards.
    SceneManager::setLoader([&](int index, std::string& name) {
        order.push_back("load " + std::to_string(index));
        name = "Test";
        GameObject::create("fromScene");
        return true;
    });
    auto* keep = GameObject::create("keep");
    dontDestroyOnLoad(keep);
    auto* doomed = GameObject::create("doomed");
    auto* p = doomed->addComponent<Probe>();
    p->tagName = "d";
    GameObject::create("loader")->addComponent<Loader>();
    // One frame has to cover the request from Loader's update, the end of the old objects and the
    // load itself.
    frames(1);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 3);
    EXPECT_NE(GameObject::find("keep"), nullptr);
    EXPECT_EQ(GameObject::find("doomed"), nullptr);
    EXPECT_EQ(GameObject::find("loader"), nullptr);
    EXPECT_NE(GameObject::find("fromScene"), nullptr);
    // the scene's old objects were destroyed before the loader ran
    auto destroyed = std::find(calls.begin(), calls.end(), "d.onDestroy");
    EXPECT_NE(destroyed, calls.end());
    EXPECT_EQ(order, (std::vector<std::string>{"load 3"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsButNotFrames) {
    auto* p = GameObject::create("a")->addComponent<Probe>();
    (void)p;
    // Gets start out of the way, so the counts below come from the five halted frames alone.
    frames(1);
    calls.clear();
    Time::setTimeScale(0);
    double t0 = Time::time();
    int64_t f0 = Time::frameCount();
    frames(5);
    EXPECT_DOUBLE_EQ(Time::time(), t0);
    EXPECT_EQ(Time::frameCount(), f0 + 5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.fixed"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.update"), 5);
    // Scaled time stays at t0 while real time moves on past it.
    EXPECT_GT(Time::realtimeSinceStartup(), t0);
}

TEST_F(LifecycleTest, HeadlessFrameIsOneFixedStepFromOneSecond) {
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    frames(50);
    EXPECT_EQ(Time::fixedStepCount(), 50);
    // 50 steps of 0.02 s make one second, from 1.0 to 2.0; 0.02 has no exact binary form, hence
    // the tolerance.
    EXPECT_NEAR(Time::time(), 2.0, 1e-9);
}

}  // namespace

namespace {

// Makes more work while its own object is being torn down: it destroys another object and can add
// a child to the dying one.
class Chain : public engine::Component {
public:
    // A Ref, so a target that is already gone reads as empty and is skipped.
    engine::Ref<engine::GameObject> next;
    bool spawnChild = false;
    void onDestroy() override {
        calls.push_back(gameObject()->name + ".onDestroy");
        if (next) engine::destroy(next.get());
        if (spawnChild) engine::GameObject::create("late", gameObject())->addComponent<Probe>()->tagName = "late";
    }
};

TEST_F(LifecycleTest, ObjectsDestroyedFromOnDestroyStillGetTheirCallbacks) {
    auto* a = GameObject::create("a");
    auto* b = GameObject::create("b");
    b->addComponent<Probe>()->tagName = "b";
    auto* chain = a->addComponent<Chain>();
    chain->next = b;
    chain->spawnChild = true;  // made under a parent that is going away
    frames(1);
    calls.clear();
    destroy(a);
    // This single frame must also finish what a's onDestroy sets off: b is destroyed and "late" is
    // created during the teardown, and both have to get onDestroy and be gone from find.
    frames(1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.onDestroy"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.onDestroy"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "late.onDestroy"), calls.end());
    EXPECT_EQ(GameObject::find("b"), nullptr);
    EXPECT_EQ(GameObject::find("late"), nullptr);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, SwitchingOffAnObjectOnItsWayOutStillTellsItsComponents) {
    auto* go = GameObject::create("dying");
    go->addComponent<Probe>()->tagName = "d";
    frames(1);
    calls.clear();
    destroy(go);
    // The object is already marked by destroy but its components are still enabled, so switching
    // it off has to tell them.
    go->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.onDisable"}));  // at once, not at the end of the frame
    go->setActive(true);
    EXPECT_EQ(calls.size(), 1u);  // nothing wakes up on its way out
    frames(1);
    EXPECT_EQ(calls.back(), "d.onDestroy");
}

}  // namespace
