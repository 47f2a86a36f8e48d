// Lookups, starts and activity are remembered between frames; these cases change what was
// remembered and check that the answers follow.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

using namespace engine;

namespace {

// Filled by start() in the order components start. It outlives a test, so SetUp empties it.
std::vector<std::string> started;

class Plain : public Component {};

// An interface that is not a component, placed first so that a component's parts sit at
// different addresses.
class Marker {
public:
    virtual ~Marker() = default;
    int mark = 7;
};

// With Marker as the first base, the Marker and Component pointers to one object differ, so a
// lookup that remembered the wrong one would read a bad mark.
class Marked : public Marker, public Component {
public:
    std::string label = "m";
    // Reads the label when started, not when added, so a test can still name the component before
    // the next frame.
    void start() override { started.push_back(label); }
};

class ComponentLookupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        started.clear();
    }
};

TEST_F(ComponentLookupTest, RepeatedLookupsFindTheSameParts) {
    auto* a = GameObject::create("a");
    a->addComponent<Plain>();
    auto* m = a->addComponent<Marked>();
    auto* b = GameObject::create("b");
    b->addComponent<Plain>();
    // The first round does the search and later ones may answer from memory. The null answers for
    // b are repeated too, since "not there" can be remembered as well.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->getComponent<Marked>(), m);
        Marker* mk = a->getComponent<Marker>();
        ASSERT_EQ(mk, static_cast<Marker*>(m));
        EXPECT_EQ(mk->mark, 7);
        EXPECT_EQ(b->getComponent<Marked>(), nullptr);
        EXPECT_EQ(b->getComponent<Marker>(), nullptr);
        EXPECT_EQ(a->getComponents<Component>().size(), 2u);
        EXPECT_EQ(GameObject::findObjectsOfType<Marker>().size(), 1u);
    }
}

TEST_F(ComponentLookupTest, ActivityFollowsFlagAndParentChanges) {
    auto* top = GameObject::create("top");
    auto* mid = GameObject::create("mid", top);
    auto* leaf = GameObject::create("leaf", mid);
    auto* other = GameObject::create("other");
    EXPECT_TRUE(leaf->activeInHierarchy());
    top->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // leaf's own flag was on all along; leaving the inactive top for an active parent is enough to
    // bring it back.
    leaf->setParent(other);
    EXPECT_TRUE(leaf->activeInHierarchy());
    other->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->setParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // mid was never switched itself, so it must follow its parent on again.
    top->setActive(true);
    EXPECT_TRUE(mid->activeInHierarchy());
}

// A component that becomes ready after frames with nothing to start still starts the next frame.
TEST_F(ComponentLookupTest, LateReadyComponentsStartAfterQuietFrames) {
    // prepare puts the component in a state where it may not start, and ready undoes exactly that.
    struct Case {
        const char* way;
        void (*prepare)(GameObject* holder, GameObject* go, Marked* m);
        void (*ready)(GameObject* holder, GameObject* go, Marked* m);
    };
    const Case cases[] = {
        {"enabled later", [](GameObject*, GameObject*, Marked* m) { m->setEnabled(false); },
         [](GameObject*, GameObject*, Marked* m) { m->setEnabled(true); }},
        {"object switched on later", [](GameObject*, GameObject* go, Marked*) { go->setActive(false); },
         [](GameObject*, GameObject* go, Marked*) { go->setActive(true); }},
        {"moved under an active parent", [](GameObject* holder, GameObject* go, Marked*) {
             // go stays switched on itself and is held back only by its parent, until ready
             // detaches it.
             holder->setActive(false);
             go->setParent(holder);
         },
         [](GameObject*, GameObject* go, Marked*) { go->setParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Objects from earlier cases are still alive but have already started, so the list should
        // gain just this case's name.
        started.clear();
        auto* holder = GameObject::create("holder");
        auto* go = GameObject::create("go");
        auto* m = go->addComponent<Marked>();
        m->label = c.way;
        c.prepare(holder, go, m);
        // These frames find nothing to start, which is when the engine could wrongly conclude that
        // nothing is waiting.
        frames(3);
        EXPECT_TRUE(started.empty());
        c.ready(holder, go, m);
        frames(1);
        EXPECT_EQ(started, std::vector<std::string>{c.way});
    }
}

}  // namespace
