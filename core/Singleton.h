#pragma once
// The generic single-instance base: the first use takes the copy found in the scene, or creates one
// named "(singleton) T" that is kept across scene loads. Only the registered instance matters: a
// surplus or scene-local copy going away leaves the type working, and the type closes for good only
// once the application is quitting.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting_ || engine::Engine::quitting()) {
            engine::log::warning("[Singleton] Instance '" + fullName() +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(lock_);
        if (T* current = instance_.get(); current && !current->gameObject()->isDestroying()) return current;
        auto found = engine::GameObject::findObjectsOfType<T>();
        T* first = found.empty() ? nullptr : found.front();
        instance_ = first;
        if (found.size() > 1) {
            engine::log::error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
                "the scene might fix it.");
        } else if (!first) {
            auto* go = engine::GameObject::create("(singleton) " + fullName());
            T* created = go->addComponent<T>();
            instance_ = created;
            engine::dontDestroyOnLoad(go);
            engine::log::info("[Singleton] An instance of " + fullName() + " is needed in the scene, so '" + go->name +
                              "' was created with DontDestroyOnLoad.");
        } else {
            engine::log::info("[Singleton] Using instance already created: " + first->gameObject()->name);
        }
        return instance_.get();
    }

    static void setInstance(T* value) { instance_ = value; }
    static bool applicationIsQuitting() { return applicationIsQuitting_; }
    static void resetForTests() {
        instance_.reset();
        applicationIsQuitting_ = false;
    }

    static std::string fullName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                std::free);
        return status == 0 && d ? std::string(d.get()) : std::string(typeid(T).name());
    }

    // Derived classes that need onDestroy call this first.
    void onDestroy() override {
        if (instance_.get() != static_cast<T*>(this)) return;  // a surplus copy
        if (engine::Engine::quitting())
            applicationIsQuitting_ = true;
        else
            instance_.reset();  // the next use finds or creates another
    }

private:
    static inline engine::Ref<T> instance_;
    static inline std::mutex lock_;
    static inline bool applicationIsQuitting_ = false;
};
