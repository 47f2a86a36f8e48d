#pragma once
// The object tree as stable text, for automation and tests. One line per object:
//   PATH active=true|false
// then one indented line per Describable component that has something to say:
//   "  TypeName key=value ..." (a disabled component says enabled=false first).
// Objects come in creation order of their roots, then depth-first in child order.
#include <string>

namespace engine {

class GameObject;

class ObjectDump {
public:
    // The whole tree, or the branch at path ("A/B", a leading "@" or "/" allowed).
    static std::string dump(const std::string& path = "");
    static std::string dumpObject(const GameObject* g);
    // An object by its full path, active or not; nullptr when there is none.
    static GameObject* findByPath(const std::string& path);
};

}  // namespace engine
