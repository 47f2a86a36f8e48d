/*
 * Keeps the tree of scene objects and passes changes in it on to their components. The world's
 * list owns the objects, while parent and child links are plain pointers that must be changed on
 * both sides together. Switching an object or moving it in the tree makes remembered activity
 * stale, then compares activity before and after to decide whether the subtree's components are
 * woken or put to sleep. Counters of signed-up components, summed up the ancestor chain, let
 * placement news skip branches where nobody listens.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {

namespace {
// Bumped whenever an active flag or a parent changes: every remembered activity is stale then.
unsigned long long activityEpoch = 1;
uint64_t objectsMade = 0;
// A component's order: its object's creation in the high bits, its own on that object below.
constexpr int ComponentOrderBits = 24;
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

// Defined here, where Component is a complete type, because the owned components are deleted
// through it.
GameObject::~GameObject() = default;

GameObject* GameObject::create(const std::string& name, GameObject* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = go.get();
    raw->order_ = ++objectsMade;
    World::objects().push_back(std::move(go));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        // A child made under an object still being built shares that state, so attach does not
        // activate its components yet.
        raw->constructing_ = parent->constructing_;
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    // Every frame pass asks this of every object; the answer holds until the next flag or parent change.
    if (activeStamp_ == activityEpoch) return activeMemo_;
    // Asking the parent fills its memo too, so siblings asked later in the same epoch stop one
    // step up. Stamps start at 0 and the epoch at 1, so a new object is worked out on first
    // asking.
    bool on = active_ && (!parent_ || parent_->activeInHierarchy());
    activeStamp_ = activityEpoch;
    activeMemo_ = on;
    return on;
}

bool GameObject::persistent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->persistent_) return true;
    return false;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    // Must be read before the flag changes, as activationChanged acts only on a difference between
    // old and new.
    bool was = activeInHierarchy();
    active_ = on;
    ++activityEpoch;
    activationChanged(was);
}

void GameObject::activationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now || constructing_) return;
    // Walk the subtree in order; children whose own flag is off stay as they were.
    std::vector<GameObject*> stack{this};
    // The list is completed before any callback runs, so callbacks that rearrange children cannot
    // disturb the walk.
    std::vector<GameObject*> order;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g != this && !g->active_) continue;
        order.push_back(g);
        // Pushed last to first, so the stack yields the first child next: a root with children A
        // and B, where A has child C, gives root, A, C, B.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* g : order) {
        if (now && g->destroying_) continue;  // nothing wakes up on its way out
        if (!now) Scheduler::stopAllOf(g);
        // Goes by index and reads the size anew each time, because a callback may add components
        // and move the array's storage.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (now)
                World::activate(c);
            else
                World::deactivate(c);
        }
    }
    // The callbacks may have switched things again: the frame lists follow what holds now.
    for (GameObject* g : order)
        for (size_t i = 0; i < g->components_.size(); ++i) World::relist(g->components_[i].get());
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) return;  // no cycles
    // World placement is read while the old parent is still linked, since it depends on that
    // parent.
    Vec3 pos = transform_.position();
    Vec3 euler = transform_.eulerAngles();
    Vec3 scale = transform_.lossyScale();
    bool was = activeInHierarchy();
    detach();
    parent_ = p;
    ++activityEpoch;
    if (p) p->children_.push_back(this);
    // detach took this subtree's sign-ups off the old ancestors; here the new ones gain them,
    // which keeps each ancestor's total right.
    for (GameObject* a = p; a; a = a->parent_) a->watchedBelow_ += watchedBelow_;
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setEulerAngles(euler);
        Vec3 ps = p ? p->transform().lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 becomes local 3. On an axis where the parent's
        // scale is 0 the world value is used undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    placementChanged(true);
    activationChanged(was);
}

int GameObject::siblingIndex() const {
    if (!parent_) return -1;
    const auto& kids = parent_->children_;
    return static_cast<int>(std::find(kids.begin(), kids.end(), this) - kids.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& kids = parent_->children_;
    std::erase(kids, this);
    // The object is already out of the list, so the index counts among the others: moving A to 2
    // in A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(kids.size()));
    kids.insert(kids.begin() + index, this);
}

void GameObject::detach() {
    if (!parent_) return;
    // Has to run before the parent link is cut, as the ancestors are reached through it.
    for (GameObject* a = parent_; a; a = a->parent_) a->watchedBelow_ -= watchedBelow_;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    ++activityEpoch;
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    placementChanged(false);
}

// One sign-up on C in A/B/C raises watchers_ on C alone and watchedBelow_ on A, B and C.
void GameObject::watchPlacement(int delta) {
    watchers_ += delta;
    for (GameObject* g = this; g; g = g->parent_) g->watchedBelow_ += delta;
}

void GameObject::notifyPlacement(bool subtree) {
    // One sign-up is enough for every component on this object to be called.
    if (watchers_)
        for (auto& c : components_) c->placementChanged();
    if (!subtree) return;
    for (GameObject* ch : children_)
        if (ch->watchedBelow_) ch->notifyPlacement(true);
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

// Takes the first live child of each name and never backtracks: for "A/B" with two children named
// A, only the first is searched for B. Inactive children are found too.
GameObject* GameObject::findChild(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto* ch : cur->children_)
            if (!ch->destroying_ && ch->name == part) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
    return p;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    // The second component of object 3 gets 3 * 2^24 + 1, so sorting by this number goes by object
    // first, then by order of adding. The mask keeps the counter from spilling into the object's
    // bits.
    raw->order_ = order_ << ComponentOrderBits | (componentsAdded_++ & ((1u << ComponentOrderBits) - 1));
    components_.push_back(std::move(c));
    if (!constructing_ && activeInHierarchy() && !destroying_) World::activate(raw);
    return raw;
}

// Returns a separate list, so a caller may create objects while looping over it. Objects on their
// way out are included.
std::vector<GameObject*> GameObject::all() {
    std::vector<GameObject*> out;
    for (auto& o : World::objects()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> GameObject::roots() {
    std::vector<GameObject*> out;
    for (auto& o : World::objects())
        if (!o->parent_ && !o->destroying_) out.push_back(o.get());
    return out;
}

GameObject* GameObject::find(const std::string& nameOrPath) {
    // A leading slash also makes it a path: "/Root" matches only a root of that name, while "Root"
    // matches an object at any depth.
    bool isPath = nameOrPath.find('/') != std::string::npos;
    std::string p = nameOrPath;
    if (!p.empty() && p[0] == '/') p = p.substr(1);
    for (auto& o : World::objects()) {
        GameObject* g = o.get();
        if (g->destroying_ || !g->activeInHierarchy()) continue;
        if (isPath ? g->path() == p : g->name == p) return g;
    }
    return nullptr;
}

GameObject* GameObject::findWithTag(const std::string& t) {
    for (auto& o : World::objects())
        if (!o->destroying_ && o->tag == t && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    for (auto& o : World::objects())
        if (!o->destroying_ && o->tag == t && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay > 0)
        World::scheduleDestroy(go, Time::time() + delay);
    else
        World::markDestroy(go);
}

void destroy(Component* c) {
    if (c) World::markDestroy(c);
}

void dontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Unlinked first with its world placement kept, so it no longer hangs below a parent that may
    // go with the scene.
    if (go->parent()) go->setParent(nullptr, true);
    World::setPersistent(go);
}

}  // namespace engine
