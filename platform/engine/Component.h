#pragma once
// Behaviour attached to a GameObject, driven by the engine's callbacks.
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/FrameCallbacks.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rpc.h"

namespace engine {

class GameObject;
class Transform;
class Fields;
class Collider2D;
template <class T>
struct ComponentRegistrar;

// Why a trigger pair ended: the two shapes moved apart, or one of the colliders left physics
// (disabled, deactivated or destroyed) while they still overlapped.
enum class TriggerExitCause { Separated, OtherRemoved, SelfRemoved };

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // True once start has run (callbacks that need a started component look at it).
    bool hasStarted() const { return started_; }
    // Whether its type declares that callback (or is not known, so may).
    bool declares(FrameCall call) const { return (frameCalls_ & call) != 0; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter2D(Collider2D*) {}
    virtual void onTriggerStay2D(Collider2D*) {}
    virtual void onTriggerExit2D(Collider2D*) {}
    // The exit with its cause; by default the plain exit.
    virtual void onTriggerExit2D(Collider2D* other, TriggerExitCause) { onTriggerExit2D(other); }
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationQuit() {}
    // The object or an ancestor moved, got a new parent or changed layer (only for components that
    // signed up with GameObject::watchPlacement).
    virtual void placementChanged() {}

    // Serialised fields, read by the template loader and written by the dump.
    virtual void fields(Fields&) {}
    // The registered type name ("" for unregistered components).
    const std::string& typeName() const;

    // Coroutines: run at once up to the first wait, stopped when the object goes inactive or is destroyed.
    CoroutineHandle startCoroutine(Coroutine c);
    void stopCoroutine(const CoroutineHandle& h);
    void stopAllCoroutines();

    // Delayed calls by name.
    template <class T>
    void expose(const std::string& name, void (T::*m)()) {
        T* self = static_cast<T*>(this);
        methods_[name] = [self, m] { (self->*m)(); };
    }
    bool hasMethod(const std::string& name) const { return methods_.count(name) != 0; }
    bool callMethod(const std::string& name);  // false when not exposed
    void invoke(const std::string& name, float delay);
    void invokeRepeating(const std::string& name, float delay, float rate);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // Remote calls: what a peer may call, with exact argument types.
    template <class T, class... A>
    void exposeRpc(const std::string& name, void (T::*m)(A...)) {
        rpc_.expose(name, static_cast<T*>(this), m);
    }
    const RpcTable& rpcTable() const { return rpc_; }

    template <class T> T* getComponent() const;

private:
    friend class GameObject;
    friend class World;  // runs the lifecycle and keeps these flags and the frame lists
    template <class T>
    friend struct ComponentRegistrar;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool enabled_ = true;
    unsigned char frameCalls_ = AllCalls;       // what the type declares; all when the type is not known
    unsigned char listed_ = 0;                  // the World lists it stands in
    GameObject* owner_ = nullptr;
    uint64_t order_ = 0;  // place in every pass: its object's creation, then its own on that object
    std::map<std::string, std::function<void()>> methods_;
    RpcTable rpc_;
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
}  // namespace engine
