#pragma once
// What the loader's files share: the asset root and the last error, the template cache, the
// context of one load (errors, pending references, the roots built) and the steps between them.
// Only platform/assets includes this.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

namespace loader {

using nlohmann::json;

std::string& rootDir();
std::string& lastErrorText();
std::map<std::string, json>& templateCache();

struct PendingRef {
    std::string where;  // file: path.field
    std::string target;
    GameObject* templateRoot;
    std::function<bool(GameObject*)> resolve;
};

struct LoadContext {
    std::string file;
    std::vector<std::string> errors;
    std::vector<PendingRef> refs;
    std::vector<GameObject*> roots;
    // The root of each template built, with the names of the templates it is the root of (a template
    // made of another is the root of both): paths in those files start with them.
    std::map<const GameObject*, std::set<std::string>> templateNames;
    int depth = 0;

    void error(const std::string& where, const std::string& what) { errors.push_back(file + ": " + where + ": " + what); }
};

bool readFloats(const json& j, float* out, int n, int minN);
// Reads the fields a component declares from its node; references wait in ctx until the load ends.
void readComponentFields(Component& c, const json& node, LoadContext& ctx, const std::string& where,
                         GameObject* templateRoot);
// The parsed template of that name (cached), or none with the reason.
const json* loadTemplateJson(const std::string& name, std::string* error);
GameObject* buildNode(const json& node, GameObject* parent, LoadContext& ctx, const std::string& parentWhere,
                      GameObject* templateRoot, const std::string* forcedName);
// Resolves the references and wakes the roots, or logs every error and destroys what was built.
bool finish(LoadContext& ctx, const std::function<void(GameObject*)>& beforeAwake = nullptr);

}  // namespace loader
}  // namespace engine
