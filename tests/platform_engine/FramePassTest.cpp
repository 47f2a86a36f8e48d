// The frame passes keep their own lists of who to call; these cases change activity, enabling,
// parents and lifetimes (also from inside a pass) and check that the calls still come in creation
// order, from exactly the components that are live, started, enabled and active at that moment.
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Probe : public Component {
public:
    std::string label = "p";
    std::function<void()> onUpdate;  // run once, from this probe's next update
    void start() override { calls.push_back(label + ".start"); }
    void fixedUpdate() override { calls.push_back(label + ".f"); }
    void update() override {
        calls.push_back(label + ".u");
        if (auto fn = std::exchange(onUpdate, nullptr)) fn();
    }
    void lateUpdate() override { calls.push_back(label + ".l"); }
};

Probe* probe(GameObject* go, const std::string& label) {
    auto* p = go->addComponent<Probe>();
    p->label = label;
    return p;
}

// Frame callbacks declared by a base class, or out of reach of outside code, still run.
class Ticks : public Component {
protected:
    void update() override { calls.push_back(gameObject()->name + ".u"); }
};
class InheritsTicks : public Ticks {};
class HiddenTicks : public Component {
    void lateUpdate() override { calls.push_back(gameObject()->name + ".l"); }
};
KR_COMPONENT(InheritsTicks);

class FramePassTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

// Objects a, d, b (two probes), c in creation order, and an inactive holder; d acts from its
// update, between a and b. One frame with the act, then one without.
TEST_F(FramePassTest, ChangesMadeDuringAPassTakeEffectInCreationOrder) {
    struct Scene {
        GameObject *a, *d, *b, *c, *holder;
        Probe *pa, *pd, *b1, *b2, *pc;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> before;  // ahead of the frame, after every probe started
        std::function<void(Scene&)> act;     // from d's update
        std::vector<std::string> frame, next;
    };
    const std::vector<std::string> all{"a.f", "d.f", "b1.f", "b2.f", "c.f", "a.u", "d.u", "b1.u",
                                       "b2.u", "c.u", "a.l", "d.l", "b1.l", "b2.l", "c.l"};
    const Case cases[] = {
        {"a later component disabled", nullptr, [](Scene& s) { s.b2->setEnabled(false); },
         {"a.f", "d.f", "b1.f", "b2.f", "c.f", "a.u", "d.u", "b1.u", "c.u", "a.l", "d.l", "b1.l", "c.l"},
         {"a.f", "d.f", "b1.f", "c.f", "a.u", "d.u", "b1.u", "c.u", "a.l", "d.l", "b1.l", "c.l"}},
        {"a later component enabled again", [](Scene& s) { s.b1->setEnabled(false); },
         [](Scene& s) { s.b1->setEnabled(true); },
         {"a.f", "d.f", "b2.f", "c.f", "a.u", "d.u", "b1.u", "b2.u", "c.u", "a.l", "d.l", "b1.l", "b2.l", "c.l"},
         all},
        {"an earlier component enabled again", [](Scene& s) { s.pa->setEnabled(false); },
         [](Scene& s) { s.pa->setEnabled(true); },
         {"d.f", "b1.f", "b2.f", "c.f", "d.u", "b1.u", "b2.u", "c.u", "a.l", "d.l", "b1.l", "b2.l", "c.l"}, all},
        {"its own object destroyed", nullptr, [](Scene& s) { destroy(s.d); },
         {"a.f", "d.f", "b1.f", "b2.f", "c.f", "a.u", "d.u", "b1.u", "b2.u", "c.u", "a.l", "b1.l", "b2.l", "c.l"},
         {"a.f", "b1.f", "b2.f", "c.f", "a.u", "b1.u", "b2.u", "c.u", "a.l", "b1.l", "b2.l", "c.l"}},
        {"an object destroyed by its own first component", nullptr,
         [](Scene& s) { s.b1->onUpdate = [&s] { destroy(s.b); }; },
         {"a.f", "d.f", "b1.f", "b2.f", "c.f", "a.u", "d.u", "b1.u", "b2.u", "c.u", "a.l", "d.l", "c.l"},
         {"a.f", "d.f", "c.f", "a.u", "d.u", "c.u", "a.l", "d.l", "c.l"}},
        {"a later object destroyed", nullptr, [](Scene& s) { destroy(s.b); },
         {"a.f", "d.f", "b1.f", "b2.f", "c.f", "a.u", "d.u", "c.u", "a.l", "d.l", "c.l"},
         {"a.f", "d.f", "c.f", "a.u", "d.u", "c.u", "a.l", "d.l", "c.l"}},
        {"a later component destroyed alone", nullptr, [](Scene& s) { destroy(s.b1); }, all,
         {"a.f", "d.f", "b2.f", "c.f", "a.u", "d.u", "b2.u", "c.u", "a.l", "d.l", "b2.l", "c.l"}},
        {"a later object moved under an inactive parent", nullptr, [](Scene& s) { s.b->setParent(s.holder); },
         {"a.f", "d.f", "b1.f", "b2.f", "c.f", "a.u", "d.u", "c.u", "a.l", "d.l", "c.l"},
         {"a.f", "d.f", "c.f", "a.u", "d.u", "c.u", "a.l", "d.l", "c.l"}},
        {"the parent of a later object switched on", [](Scene& s) { s.b->setParent(s.holder); },
         [](Scene& s) { s.holder->setActive(true); },
         {"a.f", "d.f", "c.f", "a.u", "d.u", "b1.u", "b2.u", "c.u", "a.l", "d.l", "b1.l", "b2.l", "c.l"}, all},
        {"an object switched off by its own first component", nullptr,
         [](Scene& s) { s.b1->onUpdate = [&s] { s.b->setActive(false); }; },
         {"a.f", "d.f", "b1.f", "b2.f", "c.f", "a.u", "d.u", "b1.u", "c.u", "a.l", "d.l", "c.l"},
         {"a.f", "d.f", "c.f", "a.u", "d.u", "c.u", "a.l", "d.l", "c.l"}},
        {"an earlier object gets a component, a new object is made", nullptr,
         [](Scene& s) {
             probe(s.a, "a2");
             probe(GameObject::create("n"), "n");
         },
         all,
         {"a2.start", "n.start", "a.f", "a2.f", "d.f", "b1.f", "b2.f", "c.f", "n.f", "a.u", "a2.u", "d.u", "b1.u",
          "b2.u", "c.u", "n.u", "a.l", "a2.l", "d.l", "b1.l", "b2.l", "c.l", "n.l"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Engine::reset();
        Scene s{};
        s.a = GameObject::create("a");
        s.d = GameObject::create("d");
        s.b = GameObject::create("b");
        s.c = GameObject::create("c");
        s.holder = GameObject::create("holder");
        s.holder->setActive(false);
        s.pa = probe(s.a, "a");
        s.pd = probe(s.d, "d");
        s.b1 = probe(s.b, "b1");
        s.b2 = probe(s.b, "b2");
        s.pc = probe(s.c, "c");
        frames(1);
        if (k.before) k.before(s);
        s.pd->onUpdate = [&] { k.act(s); };
        calls.clear();
        frames(1);
        EXPECT_EQ(calls, k.frame);
        calls.clear();
        frames(1);
        EXPECT_EQ(calls, k.next);
    }
}

// Switching off, moving, or disabling and enabling again never changes a component's place:
// creation order of the object, then of the component on it.
TEST_F(FramePassTest, ComeBackKeepsCreationOrder) {
    auto* x = GameObject::create("x");
    auto* y = GameObject::create("y");
    auto* z = GameObject::create("z");
    auto* px = probe(x, "x");
    probe(y, "y");
    auto* pz = probe(z, "z");
    auto* holder = GameObject::create("holder");
    frames(1);
    x->setActive(false);
    y->setParent(z);
    px->setEnabled(false);
    pz->setEnabled(false);
    frames(2);
    probe(x, "x2");  // made while x is off
    x->setActive(true);
    px->setEnabled(true);
    pz->setEnabled(true);
    z->setParent(holder);  // a parent made after all of them
    frames(1);
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.f", "x2.f", "y.f", "z.f", "x.u", "x2.u", "y.u", "z.u", "x.l", "x2.l",
                                               "y.l", "z.l"}));
}

// What a start makes or enables starts in the same frame: later ones in the same round, earlier ones
// in the next.
TEST_F(FramePassTest, StartsMadeByStartsRunBeforeTheFirstStep) {
    auto* v = probe(GameObject::create("v"), "v");
    v->setEnabled(false);
    auto* x = probe(GameObject::create("x"), "x");
    auto* y = probe(GameObject::create("y"), "y");
    struct Spawner : Component {
        Probe* wake = nullptr;
        void start() override {
            calls.push_back("s.start");
            probe(GameObject::create("w"), "w");
            wake->setEnabled(true);
        }
    };
    (void)x;
    (void)y;
    GameObject::create("s")->addComponent<Spawner>()->wake = v;
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.start", "y.start", "s.start", "w.start", "v.start", "v.f", "x.f",
                                               "y.f", "w.f", "v.u", "x.u", "y.u", "w.u", "v.l", "x.l", "y.l", "w.l"}));
}

TEST_F(FramePassTest, CallbacksDeclaredInABaseOrOutOfReachRun) {
    GameObject::create("made")->attach(ComponentRegistry::create("InheritsTicks"));
    GameObject::create("added")->addComponent<InheritsTicks>();
    GameObject::create("hidden")->addComponent<HiddenTicks>();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"made.u", "added.u", "hidden.l"}));
}

}  // namespace
