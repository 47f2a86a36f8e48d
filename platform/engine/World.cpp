#include "platform/engine/World.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct TimedDestroy {
    std::weak_ptr<ObjectHandle> target;
    double at;
};

std::vector<TimedDestroy>& timedDestroys() {
    static std::vector<TimedDestroy> v;
    return v;
}

std::vector<std::weak_ptr<ObjectHandle>>& pendingComponentDestroys() {
    static std::vector<std::weak_ptr<ObjectHandle>> v;
    return v;
}

bool anyObjectDestroying = false;
bool freeingDoomed = false;
// Set when a component that has not started becomes active, so frames with nothing to start skip
// the scan over every object.
bool startsPending = false;

template <class Fn>
void guarded(Component* c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::error(std::string("exception in ") + what + " of " + c->typeName() + " on " + c->gameObject()->path() +
                   ": " + e.what());
    }
}

// Components in pass order (their order_). Leaving one leaves a hole (walks keep their index, and a
// component coming back fills its own hole); a walk that sees entries move finds its place again
// by the order of the last entry it visited.
struct CallList {
    struct Entry {
        uint64_t order;
        Component* c;
    };
    std::vector<Entry> entries;
    uint64_t moves = 0;  // bumped whenever entries shift
    size_t holes = 0;
    int walking = 0;

    std::vector<Entry>::iterator at(uint64_t order) {
        return std::lower_bound(entries.begin(), entries.end(), order,
                                [](const Entry& e, uint64_t o) { return e.order < o; });
    }
    void put(Component* c, uint64_t order) {
        if (entries.empty() || entries.back().order < order) {
            entries.push_back({order, c});
            return;
        }
        auto it = at(order);
        if (it != entries.end() && it->order == order) {
            it->c = c;
            --holes;
            return;
        }
        entries.insert(it, {order, c});
        ++moves;
    }
    void take(uint64_t order) {
        auto it = at(order);
        if (it == entries.end() || it->order != order || !it->c) return;
        it->c = nullptr;
        ++holes;
    }
    void compact() {
        if (walking || !holes) return;
        std::erase_if(entries, [](const Entry& e) { return !e.c; });
        holes = 0;
        ++moves;
    }
    // Where to go on from the entry of that order.
    size_t after(uint64_t order) {
        return std::upper_bound(entries.begin(), entries.end(), order,
                                [](uint64_t o, const Entry& e) { return o < e.order; }) -
               entries.begin();
    }
};

// fixedUpdate, update, lateUpdate, then the components waiting for their start. Never freed:
// components freed during static destruction still leave them.
constexpr int FrameLists = 3;
constexpr int StartList = 3;
constexpr unsigned char StartListed = 1 << StartList;
CallList* const lists = new CallList[FrameLists + 1];

}  // namespace

// Runs one callback over every live, active and enabled component in creation order. Objects made
// during the pass wait for the next one.
template <class Fn>
void World::pass(const char* what, Fn&& fn) {
    auto& objs = World::objects();
    size_t n = objs.size();
    for (size_t i = 0; i < n && i < objs.size(); ++i) {
        GameObject* g = objs[i].get();
        if (g->isDestroying() || !g->activeInHierarchy()) continue;
        size_t m = g->components().size();
        for (size_t k = 0; k < m && k < g->components().size(); ++k) {
            Component* c = g->components()[k].get();
            if (!c->enabled() || !c->awoken_) continue;
            if (!g->activeInHierarchy()) break;
            guarded(c, what, [&] { fn(c); });
        }
    }
}

// Walks a list in order. Whether an object is on its way out is looked at once, when the walk
// reaches it; the visit may close the object for its later components. A walk that sees entries
// move finds its place again from the last one it visited.
template <class Visit>
void World::walkList(int list, Visit&& visit) {
    CallList& l = lists[list];
    l.compact();
    checkLists(list);
    ++l.walking;
    const GameObject* reached = nullptr;
    bool open = false;
    uint64_t moves = l.moves;
    for (size_t i = 0; i < l.entries.size();) {
        CallList::Entry e = l.entries[i];
        if (Component* c = e.c) {
            GameObject* g = c->owner_;
            if (g != reached) {
                reached = g;
                open = !g->destroying_ && g->activeInHierarchy();
            }
            visit(c, e.order, open);
        }
        if (l.moves == moves) {
            ++i;
        } else {
            moves = l.moves;
            i = l.after(e.order);
        }
    }
    --l.walking;
    l.compact();
}

// A frame pass stops calling an object's components once the object is switched off.
template <class Fn>
void World::framePass(int list, const char* what, Fn&& fn) {
    walkList(list, [&](Component* c, uint64_t, bool& open) {
        if (!open || !c->enabled_ || !c->awoken_ || !c->started_) return;
        if (c->owner_->activeInHierarchy())
            guarded(c, what, [&] { fn(c); });
        else
            open = false;
    });
}

void World::relist(Component* c) {
    GameObject* g = c->owner_;
    bool live = c->awoken_ && c->enabled_ && g && !g->destroying_ && g->activeInHierarchy();
    unsigned char want = live ? c->frameCalls_ & AllFrameCalls : 0;
    unsigned char change = (c->listed_ ^ want) & AllFrameCalls;
    if (!change) return;
    for (int k = 0; k < FrameLists; ++k) {
        unsigned char bit = 1 << k;
        if (!(change & bit)) continue;
        if (want & bit)
            lists[k].put(c, c->order_);
        else
            lists[k].take(c->order_);
    }
    c->listed_ = (c->listed_ & ~AllFrameCalls) | want;
}

void World::unlist(Component* c) {
    if (!c->listed_) return;
    for (int k = 0; k <= StartList; ++k)
        if (c->listed_ & (1 << k)) lists[k].take(c->order_);
    c->listed_ = 0;
}

void World::checkLists(int list) {
#ifndef NDEBUG
    // What the full walk over every object would reach must be listed. The walk costs what the lists
    // save, so it runs on one pass in eight: a component left out stays out long enough to be seen.
    static unsigned passes[FrameLists + 1] = {};
    if (passes[list]++ % 8) return;
    for (auto& o : objects()) {
        GameObject* g = o.get();
        if (g->destroying_ || !g->activeInHierarchy()) continue;
        for (auto& p : g->components_) {
            Component* c = p.get();
            if (!c->enabled_ || !c->awoken_) continue;
            bool missing = list == StartList ? !c->started_ && !(c->listed_ & StartListed)
                                             : c->started_ && (c->frameCalls_ & (1 << list)) && !(c->listed_ & (1 << list));
            if (missing) {
                log::error("frame list " + std::to_string(list) + " misses " + c->typeName() + " on " + g->path());
                std::abort();
            }
        }
    }
#else
    (void)list;
#endif
}

Event<Component*>& World::componentRemoved() {
    static Event<Component*> e;
    return e;
}

std::vector<std::unique_ptr<GameObject>>& World::objects() {
    static std::vector<std::unique_ptr<GameObject>> v;
    return v;
}

void World::beginConstruction(GameObject* root) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->constructing_ = true;
        for (auto* ch : g->children_) stack.push_back(ch);
    }
}

void World::endConstruction(GameObject* root) {
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->constructing_ = false;
        order.push_back(g);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* g : order) {
        if (!g->activeInHierarchy() || g->destroying_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) activate(g->components_[i].get());
    }
}

void World::activate(Component* c) {
    if (!c->started_) {
        startsPending = true;
        if (!(c->listed_ & StartListed)) {
            lists[StartList].put(c, c->order_);
            c->listed_ |= StartListed;
        }
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        guarded(c, "awake", [&] { c->awake(); });
    }
    // awake may have disabled or deactivated it
    if (!c->enableCalled_ && c->isActiveAndEnabled() && !c->gameObject()->isDestroying()) {
        c->enableCalled_ = true;
        guarded(c, "onEnable", [&] { c->onEnable(); });
    }
    relist(c);
}

void World::deactivate(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        guarded(c, "onDisable", [&] { c->onDisable(); });
    }
    relist(c);
}

void World::runStarts() {
    // Starts may create objects that need a start too, so loop until none is pending. Everything
    // waiting is looked at once per round and leaves the list: what cannot start yet comes back
    // when it is activated again.
    CallList& l = lists[StartList];
    for (int round = 0; round < 16; ++round) {
        if (!startsPending) return;
        startsPending = false;
        bool any = false;
        walkList(StartList, [&](Component* c, uint64_t order, bool& open) {
            l.take(order);
            c->listed_ &= ~StartListed;
            if (!open || c->started_ || !c->enabled_ || !c->awoken_) return;
            c->started_ = true;
            any = true;
            guarded(c, "start", [&] { c->start(); });
            if (!c->owner_->activeInHierarchy()) open = false;
        });
        if (!any) return;
    }
}

void World::fixedUpdate() {
    runStarts();
    framePass(0, "fixedUpdate", [](Component* c) { c->fixedUpdate(); });
}

void World::update() {
    runStarts();
    framePass(1, "update", [](Component* c) { c->update(); });
}

void World::lateUpdate() { framePass(2, "lateUpdate", [](Component* c) { c->lateUpdate(); }); }

void World::markDestroy(GameObject* go) {
    if (!go || go->destroying_) return;  // a second destroy does nothing
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (auto* ch : g->children_) stack.push_back(ch);
    }
    anyObjectDestroying = true;
}

void World::markDestroy(Component* c) { pendingComponentDestroys().push_back(c->handle()); }

void World::scheduleDestroy(GameObject* go, double at) { timedDestroys().push_back({go->handle(), at}); }

void World::setPersistent(GameObject* go) { go->persistent_ = true; }

void World::runTimedDestroys() {
    auto& v = timedDestroys();
    double now = Time::time();
    for (auto& t : v) {
        auto h = t.target.lock();
        if (h && h->ptr && now >= t.at - Time::HalfStep) {
            markDestroy(static_cast<GameObject*>(h->ptr));
            t.target.reset();
        }
    }
    std::erase_if(v, [](const TimedDestroy& t) { return t.target.expired() || !t.target.lock()->ptr; });
}

void World::destroyNow(GameObject* go) {
    // Children first lose their callbacks, then the whole subtree goes. A callback may reparent, so
    // walk a copy.
    auto children = go->children_;
    for (auto* ch : children) destroyNow(ch);
    for (auto& c : go->components_) retire(c.get());
}

void World::retire(Component* c) {
    Scheduler::stopAll(c);
    deactivate(c);
    if (c->awoken_) guarded(c, "onDestroy", [&] { c->onDestroy(); });
}

bool World::destroysTakingEffect() { return freeingDoomed; }

void World::processDestroys() {
    runTimedDestroys();
    // Components removed alone.
    auto comps = std::move(pendingComponentDestroys());
    pendingComponentDestroys().clear();
    for (auto& w : comps) {
        auto h = w.lock();
        if (!h || !h->ptr) continue;
        auto* c = static_cast<Component*>(h->ptr);
        GameObject* g = c->gameObject();
        if (g->destroying_) continue;
        retire(c);
        componentRemoved().invoke(c);
        std::erase_if(g->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // onDestroy may destroy more objects, so repeat until the set is stable. Only what was doomed when a
    // round began is freed in it: objects marked by those callbacks get their own callbacks next round.
    bool wasFreeing = std::exchange(freeingDoomed, true);
    for (int round = 0; round < 8 && anyObjectDestroying; ++round) {
        anyObjectDestroying = false;
        auto& objs = objects();
        std::vector<GameObject*> tops;
        for (auto& o : objs) {
            if (!o->destroying_) continue;
            o->doomed_ = true;  // freed at the end of this round
            if (!o->parent_ || !o->parent_->destroying_) tops.push_back(o.get());
        }
        for (GameObject* g : tops) destroyNow(g);
        for (GameObject* g : tops)
            if (g->parent_) std::erase(g->parent_->children_, g);
        // Something a callback created under a doomed parent outlives it by a round: detach it first.
        for (auto& o : objs)
            if (!o->doomed_ && o->parent_ && o->parent_->doomed_) {
                o->detach();
                o->destroying_ = true;
                anyObjectDestroying = true;
            }
        // Free in reverse creation order so children go before their parents.
        std::vector<std::unique_ptr<GameObject>> dead;
        auto it = std::stable_partition(objs.begin(), objs.end(), [](auto& o) { return !o->doomed_; });
        for (auto d = it; d != objs.end(); ++d) dead.push_back(std::move(*d));
        objs.erase(it, objs.end());
        for (auto d = dead.rbegin(); d != dead.rend(); ++d) {
            (*d)->components_.clear();
            d->reset();
        }
    }
    freeingDoomed = wasFreeing;
}

void World::destroyAllExceptPersistent() {
    for (auto& o : objects())
        if (!o->parent_ && !o->persistent_) markDestroy(o.get());
    processDestroys();
}

void World::destroyEverything() {
    for (auto& o : objects())
        if (!o->parent_) markDestroy(o.get());
    processDestroys();
    Scheduler::clear();
    timedDestroys().clear();
}

void World::sendPause(bool paused) {
    pass("onApplicationPause", [paused](Component* c) { c->onApplicationPause(paused); });
}

void World::sendFocus(bool focused) {
    pass("onApplicationFocus", [focused](Component* c) { c->onApplicationFocus(focused); });
}

void World::sendQuit() {
    pass("onApplicationQuit", [](Component* c) { c->onApplicationQuit(); });
}

}  // namespace engine
