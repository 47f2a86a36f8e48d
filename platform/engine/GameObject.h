#pragma once
// A scene object: name, tag, layer, active flag, parent and children, components and a transform.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/FrameCallbacks.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Component;

class GameObject : public Object {
public:
    // Creates an active object in the world (a root unless a parent is given).
    static GameObject* create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool compareTag(const std::string& t) const { return tag == t; }
    // True once destroy was called (the object goes at the end of the frame).
    bool isDestroying() const { return destroying_; }
    bool persistent() const;

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* p, bool worldPositionStays = true);
    // Place among the parent's children (draw and layout order); -1 for a root.
    int siblingIndex() const;
    // Moves this object to that place among its siblings, clamped to the ends.
    void setSiblingIndex(int index);
    GameObject* root();
    // Child lookup by relative path "A/B".
    GameObject* findChild(const std::string& path) const;
    // "Root/A/B": the full path of this object, as templates and scripts name it.
    std::string path() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->frameCalls_ = detail::declaredFrameCalls<T>();
        attach(std::move(c));
        return raw;
    }
    Component* attach(std::unique_ptr<Component> c);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Components that must follow where their object sits (the 2D colliders) sign up here (+1, -1 to
    // leave). A move of the object or an ancestor, a new parent or a layer change then calls their
    // placementChanged(); objects with nothing signed up below them cost a counter test per write.
    void watchPlacement(int delta);
    // Tells the signed-up components of this object (and, with `subtree`, of its descendants).
    void placementChanged(bool subtree) {
        if (watchedBelow_) notifyPlacement(subtree);
    }

    // Global lookups over live objects in creation order.
    static GameObject* find(const std::string& nameOrPath);  // active objects only
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* findObjectOfType(bool includeInactive = false) {
        for (GameObject* g : all())
            if (!g->destroying_ && (includeInactive || g->activeInHierarchy()))
                if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* g : all())
            if (!g->destroying_ && (includeInactive || g->activeInHierarchy()))
                for (auto* t : g->getComponents<T>()) out.push_back(t);
        return out;
    }
    static std::vector<GameObject*> all();
    static std::vector<GameObject*> roots();

private:
    friend class World;
    friend class Component;
    explicit GameObject(std::string n);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* ch : children_) ch->collect<T>(out, includeInactive);
    }
    void activationChanged(bool wasActive);
    void notifyPlacement(bool subtree);
    // Unlinks from the parent, taking this subtree's sign-ups off the old ancestors.
    void detach();

    Transform transform_;
    uint64_t order_ = 0;            // creation order among all objects
    uint32_t componentsAdded_ = 0;  // numbers the components in the order they were added
    int layer_ = 0;
    int watchers_ = 0;      // components of this object signed up for placement changes
    int watchedBelow_ = 0;  // the same, counted over this object and its descendants
    bool active_ = true;
    mutable bool activeMemo_ = false;
    mutable unsigned long long activeStamp_ = 0;  // activity epoch activeMemo_ was worked out in
    bool destroying_ = false;
    bool doomed_ = false;  // freed in the destroy round under way
    bool persistent_ = false;
    bool constructing_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its children) or a component at the end of this frame, or after a delay.
void destroy(GameObject* go, float delay = 0);
void destroy(Component* c);
// Keeps a root object (moved to the root when it has a parent) across scene loads.
void dontDestroyOnLoad(GameObject* go);

}  // namespace engine
