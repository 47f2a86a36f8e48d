/*
 * Writes object trees as text by a depth-first walk and finds objects by their full path. dump()
 * walks from all roots, or only from the object findByPath() returns. An object being destroyed is
 * left out together with its whole branch.
 */
#include "platform/engine/ObjectDump.h"

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/engine/Describable.h"

namespace engine {
namespace {

void dumpTree(const GameObject* g, std::string& out) {
    if (g->isDestroying()) return;
    out += g->path();
    out += g->activeSelf() ? " active=true\n" : " active=false\n";
    for (auto& c : g->components()) {
        auto* d = dynamic_cast<const Describable*>(c.get());
        if (!d) continue;
        Description desc;
        // Set before describe(), so it comes first and a disabled component gets a line even when
        // it has nothing else to say.
        if (!c->enabled()) desc.flag("enabled", false);
        d->describe(desc);
        if (desc.str().empty()) continue;
        const std::string& type = c->typeName();
        out += "  " + (type.empty() ? std::string("?") : type) + " " + desc.str() + "\n";
    }
    for (const GameObject* ch : g->children()) dumpTree(ch, out);
}

}  // namespace

GameObject* ObjectDump::findByPath(const std::string& path) {
    std::string p = path;
    // Only one leading character is dropped: "@/A" looks for "/A".
    if (!p.empty() && (p[0] == '@' || p[0] == '/')) p = p.substr(1);
    if (p.empty()) return nullptr;
    // Where several objects share a path, the first in World's order is returned.
    for (auto& o : World::objects())
        if (!o->isDestroying() && o->path() == p) return o.get();
    return nullptr;
}

std::string ObjectDump::dumpObject(const GameObject* g) {
    std::string out;
    if (g) dumpTree(g, out);
    return out;
}

std::string ObjectDump::dump(const std::string& path) {
    if (!path.empty()) {
        GameObject* g = findByPath(path);
        if (!g) return "no object at " + path + "\n";
        return dumpObject(g);
    }
    std::string out;
    for (GameObject* r : GameObject::roots()) dumpTree(r, out);
    return out;
}

}  // namespace engine
