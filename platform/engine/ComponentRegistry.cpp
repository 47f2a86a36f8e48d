/*
 * Keeps two maps, one from name to factory for creating components and one from concrete type back
 * to name for describing them; add fills both together.
 */
#include "platform/engine/ComponentRegistry.h"

#include <typeinfo>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
struct Tables {
    std::map<std::string, ComponentRegistry::Factory> factories;
    std::map<std::type_index, std::string> names;
};
// A function-local static is built on first use, so registrars running during static
// initialisation in other sources find it ready.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

void ComponentRegistry::add(const std::string& name, std::type_index type, Factory f) {
    auto& t = tables();
    // A duplicate name is only logged; the later factory then replaces the earlier one.
    if (t.factories.count(name)) log::error("component type registered twice: " + name);
    t.factories[name] = std::move(f);
    t.names[type] = name;
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) {
    auto& t = tables();
    auto it = t.factories.find(name);
    if (it == t.factories.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::has(const std::string& name) { return tables().factories.count(name) != 0; }

const std::string& ComponentRegistry::nameOf(const Component& c) {
    auto& t = tables();
    // typeid looks through the reference to the concrete type, so a base reference still finds the
    // derived name.
    auto it = t.names.find(typeid(c));
    if (it != t.names.end()) return it->second;
    static const std::string none;
    return none;
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> out;
    for (auto& [k, v] : tables().factories) out.push_back(k);
    return out;
}

}  // namespace engine
