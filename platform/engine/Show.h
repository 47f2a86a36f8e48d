#pragma once
// Show or hide an object a scene may lack: a missing reference is left alone.
#include <type_traits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {

inline void show(GameObject* g, bool on) {
    if (g) g->setActive(on);
}

template <class T>
    requires std::is_base_of_v<Component, T>
void show(T* c, bool on) {
    if (c) c->gameObject()->setActive(on);
}

template <class T>
void show(const Ref<T>& r, bool on) {
    show(r.get(), on);
}

inline bool shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

}  // namespace engine
