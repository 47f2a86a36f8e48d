/*
 * Lets a component type register itself: the macro defines a static registrar whose constructor
 * hands the registry a factory for that type. Once static initialisation has run, create can build
 * the component from its name alone.
 */
#pragma once
// Component types by name, so templates and scenes can name them. Register in the .cpp:
//   KR_COMPONENT(UnitArcher)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/FrameCallbacks.h"

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void add(const std::string& name, std::type_index type, Factory f);
    static std::unique_ptr<Component> create(const std::string& name);
    static bool has(const std::string& name);
    static const std::string& nameOf(const Component& c);
    static std::vector<std::string> names();
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentRegistry::add(name, typeid(T), [] {
            auto c = std::make_unique<T>();
            // Set here because the concrete type is known only inside this template; a component
            // built without the factory keeps the default of all calls.
            c->frameCalls_ = detail::declaredFrameCalls<T>();
            return std::unique_ptr<Component>(std::move(c));
        });
    }
};

}  // namespace engine

#define KR_COMPONENT_CAT2(a, b) a##b
#define KR_COMPONENT_CAT(a, b) KR_COMPONENT_CAT2(a, b)
#define KR_COMPONENT(T) \
    static const ::engine::ComponentRegistrar<T> KR_COMPONENT_CAT(krComponentRegistrar_, __LINE__)(#T)
// Registers under a given string instead of the type's own spelling.
#define KR_COMPONENT_NAMED(T, NAME) \
    static const ::engine::ComponentRegistrar<T> KR_COMPONENT_CAT(krComponentRegistrar_, __LINE__)(NAME)
