#pragma once
// Base of everything the engine owns (objects and components) and the weak reference to it.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is really destroyed.
struct ObjectHandle {
    Object* ptr = nullptr;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

private:
    std::shared_ptr<ObjectHandle> handle_;
    uint64_t id_;
};

// A reference that reads as empty once its target has been destroyed. Hold these across frames,
// never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { if (p) h_ = static_cast<const Object*>(p)->handle(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return h_ && h_->ptr ? static_cast<T*>(h_->ptr) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { h_.reset(); }

private:
    std::shared_ptr<ObjectHandle> h_;
};

}  // namespace engine
