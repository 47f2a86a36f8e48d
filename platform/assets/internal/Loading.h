#pragma once
// What the loader's files share: the asset root and the last error, the template cache, the
// context of one load (errors, pending references, the roots built) and the steps between them.
// Only platform/assets includes this.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

namespace loader {

using nlohmann::json;

std::string& rootDir();
std::string& lastErrorText();
std::map<std::string, json>& templateCache();
// Template names whose file was seen under the root; cleared with the cache.
std::set<std::string, std::less<>>& templateFilesSeen();

// The path of a node or field in its file ("Root/Child:Text.color[2]"), spelt out only when an error
// or a reference needs it: most loads never do. Each part lives on the stack of the step that made it.
struct Where {
    const Where* parent = nullptr;
    const char* sep = "";  // between the parent's text and this one's
    std::string_view text;
    long index = -1;  // "[index]" after the text
    bool blank = true;

    Where() = default;
    Where(const Where* p, const char* s, std::string_view t, long i = -1)
        : parent(p), sep(s), text(t), index(i), blank(t.empty() && !*s && i < 0 && (!p || p->blank)) {}
    void appendTo(std::string& out) const {
        if (parent) parent->appendTo(out);
        out += sep;
        out += text;
        if (index < 0) return;
        out += '[';
        out += std::to_string(index);
        out += ']';
    }
    // About the length spelt, so that spelling it allocates once.
    size_t roughLength() const {
        return (parent ? parent->roughLength() : 0) + std::char_traits<char>::length(sep) + text.size() + (index < 0 ? 0 : 8);
    }
    std::string str() const {
        std::string s;
        s.reserve(roughLength());
        appendTo(s);
        return s;
    }
};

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
    std::map<const GameObject*, std::set<std::string, std::less<>>> templateNames;
    int depth = 0;

    void error(const std::string& where, const std::string& what) { errors.push_back(file + ": " + where + ": " + what); }
    void error(const Where& where, const std::string& what) { error(where.str(), what); }
};

bool readFloats(const json& j, float* out, int n, int minN);
// Reads the fields a component declares from its node; references wait in ctx until the load ends.
void readComponentFields(Component& c, const json& node, LoadContext& ctx, const Where& where, GameObject* templateRoot);
// The parsed template of that name (cached), or none with the reason.
const json* loadTemplateJson(const std::string& name, std::string* error);
// parentWhere: null for a node at the top of its file.
GameObject* buildNode(const json& node, GameObject* parent, LoadContext& ctx, const Where* parentWhere,
                      GameObject* templateRoot, const std::string* forcedName);
// Resolves the references and wakes the roots, or logs every error and destroys what was built.
bool finish(LoadContext& ctx, const std::function<void(GameObject*)>& beforeAwake = nullptr);

}  // namespace loader
}  // namespace engine
