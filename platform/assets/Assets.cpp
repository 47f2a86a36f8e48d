/*
 * Turns JSON into live game objects; templates, scenes and loose nodes share one pipeline.
 * buildNode creates an object, applies its header, attaches components that read their fields
 * through JsonFieldReader, then recurses into the children; a template node goes through
 * buildTemplateInstance and back into buildNode. Object references are only queued in the
 * LoadContext during this walk. finish must come last: it resolves the queue, then either ends
 * construction of the new roots or, if even one error was gathered, logs the errors and destroys
 * the roots. Parsed templates, the root folder and the last error outlast a load.
 */
#include "platform/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/Art.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

#ifndef KR_ASSET_DIR
// The fallback for when KOLVANE_ASSETS is unset or empty and the build names no folder.
#define KR_ASSET_DIR "assets"
#endif

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {
namespace {

// A function static is built on first use, so this also works when called while other globals are
// still being initialised.
std::string& rootDir() {
    static std::string r = [] {
        if (const char* env = std::getenv("KOLVANE_ASSETS"); env && *env) return std::string(env);
        return std::string(KR_ASSET_DIR);
    }();
    return r;
}

std::string& lastErrorText() {
    static std::string e;
    return e;
}

// Parsed templates by name. loadTemplateJson hands out pointers into this map; std::map keeps them
// valid while nested templates add entries, but clearing it in setRoot ends them.
std::map<std::string, json>& templateCache() {
    static std::map<std::string, json> c;
    return c;
}

// A reference met while building, kept until finish because its target may be a later sibling that
// does not exist yet. templateRoot is the object its path is tried from first; resolve receives
// the target and returns false when it does not fit.
struct PendingRef {
    std::string where;  // file: path.field
    std::string target;
    GameObject* templateRoot;
    std::function<bool(GameObject*)> resolve;
};

// The state of one load, from the first node to finish. Errors are gathered rather than thrown, so
// one run can report several mistakes, and a single entry makes finish reject the load. file
// changes while a nested template is being built.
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

const char* jsonKind(const json& j) { return j.type_name(); }

// Entries the list does not reach keep the caller's value, which is how a missing z or alpha gets
// its default. On failure out may be partly overwritten, so use it only after true.
bool readFloats(const json& j, float* out, int n, int minN) {
    if (j.is_number()) {
        if (minN > 1) return false;
        out[0] = j.get<float>();
        return true;
    }
    if (!j.is_array() || static_cast<int>(j.size()) < minN || static_cast<int>(j.size()) > n) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// The loading side of Fields: a component names its fields and the matching JSON values are copied
// into them. The reader keeps references to the node and the context, so both must outlive it.
// seen_ records the names asked for, which lets checkUnknown find misspelt keys.
class JsonFieldReader : public Fields {
public:
    JsonFieldReader(const json& node, LoadContext& ctx, std::string where, GameObject* templateRoot)
        : node_(node), ctx_(ctx), where_(std::move(where)), templateRoot_(templateRoot) {}

    // Call this after the fields have been visited, since a key is judged by whether it was asked
    // for. allowed lists keys the caller handles itself.
    void checkUnknown(std::initializer_list<const char*> allowed) {
        if (!node_.is_object()) return;
        for (auto& [k, v] : node_.items()) {
            if (seen_.count(k)) continue;
            if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }) != allowed.end()) continue;
            ctx_.error(where_ + "." + k, "unknown field");
        }
    }

protected:
    const json* lookup(const char* name) {
        // An empty name means the node itself, so a list element that is a plain value can be read
        // like a field. at() then adds no dot, and a message names just tags[2].
        if (!*name) return &node_;
        seen_.insert(name);
        if (!node_.is_object()) return nullptr;
        auto it = node_.find(name);
        return it == node_.end() ? nullptr : &*it;
    }
    std::string at(const char* name) const { return *name ? where_ + "." + name : where_; }

    void prim(const char* name, PrimPtr p) override {
        const json* j = lookup(name);
        if (!j) return;  // absent: the declared default stays
        // visit picks the branch by the type of the pointer. A value of the wrong kind is recorded
        // as an error and the field keeps what it had, so the rest of the component can still be
        // read and checked.
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    if (j->is_boolean()) *v = j->get<bool>();
                    else ctx_.error(at(name), std::string("expected a boolean, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, int>) {
                    // Strict on purpose of the check: 2 passes, while 2.0 is parsed as a
                    // floating-point number and is refused.
                    if (j->is_number_integer()) *v = j->get<int>();
                    else ctx_.error(at(name), std::string("expected an integer, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                    if (j->is_number()) *v = j->get<T>();
                    else ctx_.error(at(name), std::string("expected a number, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, std::string>) {
                    if (j->is_string()) *v = j->get<std::string>();
                    else ctx_.error(at(name), std::string("expected a string, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, Vec2>) {
                    float f[2] = {0, 0};
                    if (readFloats(*j, f, 2, 2)) *v = {f[0], f[1]};
                    else ctx_.error(at(name), "expected [x, y]");
                } else if constexpr (std::is_same_v<T, Vec3>) {
                    float f[3] = {0, 0, 0};
                    if (readFloats(*j, f, 3, 2)) *v = {f[0], f[1], f[2]};
                    else ctx_.error(at(name), "expected [x, y] or [x, y, z]");
                } else if constexpr (std::is_same_v<T, Color>) {
                    // Starting from 1 gives [0.2, 0.4, 1] an alpha of 1. List values are taken as
                    // they stand, while hex pairs are scaled from 0-255 to 0-1.
                    float f[4] = {1, 1, 1, 1};
                    if (j->is_string()) {
                        if (!parseHex(j->get<std::string>(), *v)) ctx_.error(at(name), "expected a colour \"#RRGGBB[AA]\"");
                    } else if (readFloats(*j, f, 4, 3)) {
                        *v = {f[0], f[1], f[2], f[3]};
                    } else {
                        ctx_.error(at(name), "expected [r, g, b, a] or \"#RRGGBB[AA]\"");
                    }
                }
            },
            p);
    }

    void templ(const char* name, TemplateRef& t) override {
        const json* j = lookup(name);
        if (!j) return;
        if (j->is_null()) {
            t.name.clear();
            return;
        }
        if (!j->is_string()) {
            ctx_.error(at(name), "expected a template name");
            return;
        }
        t.name = j->get<std::string>();
        // Only asks whether the template is there, without building it, so a template can name
        // itself in a field without recursion. A malformed file shows up when it is instantiated.
        if (!t.name.empty() && !Assets::templateExists(t.name)) ctx_.error(at(name), "no template named " + t.name);
    }

    void spriteName(const char* name, std::string& v) override {
        prim(name, &v);
        // With the key absent lookup gives null and the declared default goes unchecked; only
        // names written in the file are held against the art.
        if (v.empty() || !lookup(name) || Art::exists(v)) return;
        if (Art::missingIsError()) ctx_.error(at(name), "no art for sprite " + v);
        else Art::reportMissing(v, ctx_.file + ": " + at(name));
    }

    // A null is passed on at once, while a path waits in ctx_.refs because objects further down
    // the file are not built yet. "@Door/Hinge" is queued as Door/Hinge.
    void ref(const char* name, std::function<bool(GameObject*)> resolve, std::function<std::string()>) override {
        const json* j = lookup(name);
        if (!j) return;
        if (j->is_null()) {
            resolve(nullptr);
            return;
        }
        if (!j->is_string() || j->get<std::string>().empty() || j->get<std::string>()[0] != '@') {
            ctx_.error(at(name), "expected an object reference \"@Path\"");
            return;
        }
        ctx_.refs.push_back({at(name), j->get<std::string>().substr(1), templateRoot_, std::move(resolve)});
    }

    void array(const char* name, size_t, std::function<void(size_t)> resize,
               std::function<void(size_t, Fields&)> element) override {
        const json* j = lookup(name);
        if (!j) return;
        if (!j->is_array()) {
            ctx_.error(at(name), "expected a list");
            return;
        }
        // Resized first so that each element has a slot to be read into. An empty list calls
        // resize(0), unlike an absent key, which leaves the default contents.
        resize(j->size());
        for (size_t i = 0; i < j->size(); ++i) {
            JsonFieldReader sub((*j)[i], ctx_, at(name) + "[" + std::to_string(i) + "]", templateRoot_);
            element(i, sub);  // an object element checks its own keys
        }
    }

    void object(const char* name, std::function<void(Fields&)> visit) override {
        const json* j = lookup(name);
        if (!j) return;
        if (!j->is_object()) {
            ctx_.error(at(name), "expected an object");
            return;
        }
        // The nested object gets its own reader and so its own seen_: its keys are checked against
        // the names asked for at this level, not those of the outer object.
        JsonFieldReader sub(*j, ctx_, at(name), templateRoot_);
        visit(sub);
        sub.checkUnknown({});
    }

    // Looks at the file and not at the field, so a declared default does not count as set. Absent,
    // null and "" fail; 0 and false pass. It adds nothing to seen_, so the field must still be
    // visited or checkUnknown reports its key.
    void mustBeSet(const char* name) override {
        auto it = node_.is_object() ? node_.find(name) : node_.end();
        bool unset = !node_.is_object() || it == node_.end() || it->is_null() ||
                     (it->is_string() && it->get<std::string>().empty());
        if (unset) ctx_.error(at(name), "required and not set");
    }

private:
    static bool parseHex(const std::string& s, Color& c) {
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        auto hex = [&](size_t i) -> int {
            int v = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char ch = s[k];
                v *= 16;
                if (ch >= '0' && ch <= '9') v += ch - '0';
                else if (ch >= 'a' && ch <= 'f') v += ch - 'a' + 10;
                else if (ch >= 'A' && ch <= 'F') v += ch - 'A' + 10;
                else return -1;
            }
            return v;
        };
        // "#3366CC" gives 51, 102 and 204, so 0.2, 0.4 and 0.8, with alpha 255 standing in for the
        // absent pair. A bad digit makes hex return -1, and c is written only when all four parts
        // are good.
        int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }

    const json& node_;
    LoadContext& ctx_;
    std::string where_;
    GameObject* templateRoot_;
    std::set<std::string> seen_;
};

// Returns the cached JSON, or reads, checks and caches it. On failure it returns null and puts the
// reason in error if one was passed. Failures are not cached, so the next call tries the file
// again.
const json* loadTemplateJson(const std::string& name, std::string* error) {
    auto& cache = templateCache();
    auto it = cache.find(name);
    if (it != cache.end()) return &it->second;
    std::string rel = "templates/" + name + ".json";
    auto text = Assets::readText(rel);
    if (!text) {
        if (error) *error = "no template named " + name;
        return nullptr;
    }
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // below.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = rel + ": not a JSON object";
        return nullptr;
    }
    // Copies are named after the file, and paths inside it name its root: the two must agree.
    if (auto n = j.find("name"); n != j.end() && !(n->is_string() && n->get<std::string>() == name)) {
        if (error) *error = rel + ": (root).name: the root must be named " + name + " like its file, not " + n->dump();
        return nullptr;
    }
    return &cache.emplace(name, std::move(j)).first->second;
}

void applyTransform(const json& node, GameObject* go, LoadContext& ctx, const std::string& where) {
    Transform& t = go->transform();
    float f[3] = {0, 0, 0};
    if (auto it = node.find("position"); it != node.end()) {
        // f is reset for each key because readFloats leaves unlisted entries alone: position [3,
        // 4] must give z 0, whatever was read before.
        f[0] = f[1] = f[2] = 0;
        if (readFloats(*it, f, 3, 2)) t.setLocalPosition({f[0], f[1], f[2]});
        else ctx.error(where + ".position", "expected [x, y] or [x, y, z]");
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        f[0] = f[1] = f[2] = 0;
        // A single number turns the object in the plane, so 90 means (0, 0, 90); a list has to
        // give all three angles.
        if (it->is_number()) t.setLocalEulerAngles({0, 0, it->get<float>()});
        else if (readFloats(*it, f, 3, 3)) t.setLocalEulerAngles({f[0], f[1], f[2]});
        else ctx.error(where + ".rotation", "expected a z angle or [x, y, z]");
    }
    if (auto it = node.find("scale"); it != node.end()) {
        f[0] = f[1] = f[2] = 1;
        // A single number scales x and y and leaves z at 1, so 2 means (2, 2, 1).
        if (it->is_number()) t.setLocalScale({it->get<float>(), it->get<float>(), 1});
        else if (readFloats(*it, f, 3, 2)) t.setLocalScale({f[0], f[1], it->size() == 3 ? f[2] : 1.0f});
        else ctx.error(where + ".scale", "expected a number, [x, y] or [x, y, z]");
    }
}

// What every node may say about its object besides its components and children.
bool isHeaderKey(const std::string& k) {
    // buildNode accepts these keys and a template instance may override them, so a new header key
    // belongs here as well as in applyHeader.
    return k == "name" || k == "active" || k == "tag" || k == "layer" || k == "position" || k == "rotation" ||
           k == "scale";
}

// Absent keys leave the object as it is. This lets a template instance go through here twice,
// first with the template's header and then with its own, whose values win: a template at [1, 0]
// placed with position [5, 2] ends at [5, 2].
void applyHeader(const json& node, GameObject* go, LoadContext& ctx, const std::string& where) {
    if (auto it = node.find("active"); it != node.end()) {
        if (it->is_boolean()) go->setActive(it->get<bool>());
        else ctx.error(where + ".active", "expected a boolean");
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string()) go->tag = it->get<std::string>();
        else ctx.error(where + ".tag", "expected a string");
    }
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) go->setLayer(it->get<int>());
        else ctx.error(where + ".layer", "expected a layer 0 to 31");
    }
    applyTransform(node, go, ctx, where);
}

// Declared ahead because buildNode and buildTemplateInstance call each other.
GameObject* buildNode(const json& node, GameObject* parent, LoadContext& ctx, const std::string& parentWhere,
                      GameObject* templateRoot, const std::string* forcedName);

GameObject* buildTemplateInstance(const json& node, GameObject* parent, LoadContext& ctx, const std::string& where) {
    // The caller has already checked that the key exists, which operator[] on a const json
    // requires.
    if (!node["template"].is_string()) {
        ctx.error(where + ".template", "expected a template name");
        return nullptr;
    }
    std::string name = node["template"].get<std::string>();
    std::string err;
    const json* tj = loadTemplateJson(name, &err);
    if (!tj) {
        ctx.error(where + ".template", err);
        return nullptr;
    }
    // Stops endless recursion: sixteen nested levels are built and the seventeenth is an error.
    // Both exits below take the count back, because siblings share it and would otherwise use up
    // the limit.
    if (++ctx.depth > 16) {
        ctx.error(where, "templates nest too deeply (a template that includes itself?)");
        --ctx.depth;
        return nullptr;
    }
    // While the template is built, errors name its file; the instance's own file is put back for
    // the override checks that follow.
    std::string savedFile = ctx.file;
    ctx.file = "templates/" + name + ".json";
    std::string instName = node.value("name", name);
    // With no template root passed, the copy becomes its own, so its references are tried inside
    // it first. The empty path makes error messages start at the template's root.
    GameObject* go = buildNode(*tj, parent, ctx, "", nullptr, &instName);
    ctx.file = savedFile;
    --ctx.depth;
    if (!go) return nullptr;
    // For a template A made of B, the inner call has already added B for this same object and this
    // adds A, so a path starting with either name finds it.
    ctx.templateNames[go].insert(name);
    for (auto& [k, v] : node.items())
        if (k != "template" && !isHeaderKey(k))
            ctx.error(where + "." + k, "a template instance can only override name, active, tag, layer and transform");
    applyHeader(node, go, ctx, where);
    return go;
}

// Builds one node and what lies under it. Null means the node is not an object or its template
// could not be built. Most other mistakes are recorded in ctx and building goes on, so they can be
// reported together before finish discards the result.
GameObject* buildNode(const json& node, GameObject* parent, LoadContext& ctx, const std::string& parentWhere,
                      GameObject* templateRoot, const std::string* forcedName) {
    if (!node.is_object()) {
        ctx.error(parentWhere.empty() ? "(root)" : parentWhere, "expected an object node");
        return nullptr;
    }
    if (node.contains("template")) {
        std::string label = node.value("name", node["template"].is_string() ? node["template"].get<std::string>() : "?");
        GameObject* go = buildTemplateInstance(node, parent, ctx, parentWhere.empty() ? label : parentWhere + "/" + label);
        if (go && forcedName) go->name = *forcedName;  // a template made of another is named after itself
        return go;
    }
    // A forced name wins over the one in the file: it carries the instance's name, or NAME(Clone)
    // when called from instantiate.
    std::string name = forcedName ? *forcedName : node.value("name", std::string("GameObject"));
    if (node.contains("name") && !node["name"].is_string()) ctx.error(parentWhere + ".name", "expected a string");
    std::string where = parentWhere.empty() ? name : parentWhere + "/" + name;
    GameObject* go = GameObject::create(name, parent);
    World::beginConstruction(go);  // awake waits until fields and references are set
    // An object built without a template root becomes the root for its subtree, so "@." inside a
    // plain scene object means the top object of that tree.
    if (!templateRoot) templateRoot = go;
    for (auto& [k, v] : node.items())
        if (!isHeaderKey(k) && k != "components" && k != "children") ctx.error(where + "." + k, "unknown field");
    applyHeader(node, go, ctx, where);
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            ctx.error(where + ".components", "expected a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& cj = (*it)[i];
                std::string cwhere = where + ".components[" + std::to_string(i) + "]";
                if (!cj.is_object() || !cj.contains("component") || !cj["component"].is_string()) {
                    ctx.error(cwhere, "a component needs a \"component\" type name");
                    continue;
                }
                std::string type = cj["component"].get<std::string>();
                auto comp = ComponentRegistry::create(type);
                if (!comp) {
                    ctx.error(cwhere, "unknown component type " + type);
                    continue;
                }
                // Attached before its fields are read, so the component already belongs to its
                // object when fields runs.
                Component* c = go->attach(std::move(comp));
                if (auto en = cj.find("enabled"); en != cj.end()) {
                    if (en->is_boolean()) c->setEnabled(en->get<bool>());
                    else ctx.error(cwhere + ".enabled", "expected a boolean");
                }
                JsonFieldReader reader(cj, ctx, where + ":" + type, templateRoot);
                c->fields(reader);
                reader.checkUnknown({"component", "enabled"});
            }
        }
    }
    // Children inherit the template root, so a reference deep in the tree still starts at the top
    // of the copy. A child that cannot be built leaves its error in ctx and its siblings are still
    // tried.
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) ctx.error(where + ".children", "expected a list");
        else
            for (auto& ch : *it) buildNode(ch, go, ctx, where, templateRoot, nullptr);
    }
    return go;
}

// The template's own root is tried before the other roots, so two copies of one template each find
// their own parts. The wider searches at the end run only when no root matched, and null is left
// for finish to report.
GameObject* resolvePath(const std::string& path, const LoadContext& ctx, GameObject* templateRoot) {
    if (path.empty() || path == ".") return templateRoot;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    std::vector<GameObject*> candidates;
    if (templateRoot) candidates.push_back(templateRoot);
    for (auto* r : ctx.roots) candidates.push_back(r);
    for (auto* r : candidates) {
        // A copy is often not named like its file. For Door/Hinge inside Door(Clone) the names
        // differ, but templateNames lists Door for that root, so the search goes on with
        // findChild("Hinge"). Other roots match by their actual name alone.
        auto named = ctx.templateNames.find(r);
        if (r->name != first && (r != templateRoot || named == ctx.templateNames.end() || !named->second.count(first)))
            continue;
        GameObject* g = rest.empty() ? r : r->findChild(rest);
        // A root with the right name but without the child does not end the search; roots may
        // share a name, so the next one is tried.
        if (g) return g;
    }
    // A path inside the template without its root's name.
    if (templateRoot)
        if (GameObject* g = templateRoot->findChild(path)) return g;
    // An object that already exists (kept across scene loads, say).
    for (GameObject* g : GameObject::all())
        if (!g->isDestroying() && g->path() == path) return g;
    return nullptr;
}

// Closes a load as all or nothing. New roots must be in ctx.roots by now, because only those are
// woken on success or destroyed on failure.
bool finish(LoadContext& ctx, const std::function<void(GameObject*)>& beforeAwake = nullptr) {
    // Runs even when building already failed, so bad references are reported together with the
    // other errors.
    for (auto& r : ctx.refs) {
        GameObject* target = resolvePath(r.target, ctx, r.templateRoot);
        if (!target) {
            ctx.error(r.where, "no object at @" + r.target);
            continue;
        }
        if (!r.resolve(target)) ctx.error(r.where, "@" + r.target + " has no component of the expected type");
    }
    if (!ctx.errors.empty()) {
        std::string all;
        for (auto& e : ctx.errors) all += (all.empty() ? "" : "\n") + e;
        lastErrorText() = all;
        for (auto& e : ctx.errors) log::error("load error: " + e);
        for (auto* r : ctx.roots) World::markDestroy(r);
        return false;
    }
    // Cleared before construction ends, so an error from another load started in awake is not
    // wiped afterwards.
    lastErrorText().clear();
    // A separate pass: beforeAwake has seen all the roots before the first of them is released to
    // awake.
    if (beforeAwake)
        for (auto* r : ctx.roots) beforeAwake(r);
    for (auto* r : ctx.roots) World::endConstruction(r);
    return true;
}

// Hands loadScene to SceneManager as a side effect of constructing the global below, during static
// initialisation, so no explicit call is needed.
struct SceneLoaderInstaller {
    SceneLoaderInstaller() {
        SceneManager::setDefaultLoader([](int index, std::string& name) { return Assets::loadScene(index, name); });
    }
} installer;

}  // namespace

// Objects already built are left alone; later loads read from the new folder. Both caches are
// dropped because a template or sprite of the same name may differ there.
void Assets::setRoot(const std::string& dir) {
    rootDir() = dir;
    templateCache().clear();
    Art::clearCache();
}

const std::string& Assets::root() { return rootDir(); }

std::string Assets::path(const std::string& relative) { return rootDir() + "/" + relative; }

// Checked before the path is joined to the root. templates/../x is refused because one of its
// components is "..", and so are an empty path and one with a leading slash.
static bool safeRelative(const std::string& rel) {
    if (rel.empty() || rel[0] == '/') return false;
    for (auto& part : fs::path(rel))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> Assets::readText(const std::string& relative, size_t maxBytes) {
    if (!safeRelative(relative)) {
        log::error("refused asset path " + relative);
        return std::nullopt;
    }
    return Files::readFile(path(relative), maxBytes);
}

// Only a regular file counts, so a folder of that name gives false, as does a refused path.
bool Assets::exists(const std::string& relative) {
    std::error_code ec;
    return safeRelative(relative) && fs::is_regular_file(path(relative), ec);
}

// extension includes its dot, as in ".json". Names come back without the folder, subfolders are
// not entered, and sceneFile relies on the sorted order.
std::vector<std::string> Assets::list(const std::string& relativeDir, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!safeRelative(relativeDir)) return out;
    for (auto& e : fs::directory_iterator(path(relativeDir), ec))
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// A cached template counts without touching the disk. True says the template can be found, not
// that its file parses.
bool Assets::templateExists(const std::string& templateName) {
    return templateCache().count(templateName) || exists("templates/" + templateName + ".json");
}

const std::string& Assets::lastError() { return lastErrorText(); }

GameObject* Assets::instantiate(const std::string& templateName, GameObject* parent) {
    return instantiate(templateName, InstantiateOptions{}, parent);
}

GameObject* Assets::instantiate(const std::string& templateName, Vec3 position, GameObject* parent) {
    InstantiateOptions o;
    o.position = position;
    return instantiate(templateName, o, parent);
}

// The shorter overloads end here. Null means failure, with the reason in lastError.
GameObject* Assets::instantiate(const std::string& templateName, const InstantiateOptions& options, GameObject* parent) {
    std::string err;
    const json* tj = loadTemplateJson(templateName, &err);
    if (!tj) {
        lastErrorText() = err;
        log::error("load error: " + err);
        return nullptr;
    }
    LoadContext ctx;
    ctx.file = "templates/" + templateName + ".json";
    std::string name = templateName + "(Clone)";
    GameObject* go = buildNode(*tj, parent, ctx, "", nullptr, &name);
    if (!go) {
        // There is no root to destroy, but finish still has to log the gathered errors and store
        // them for lastError.
        finish(ctx);
        return nullptr;
    }
    // The top level does not pass through buildTemplateInstance, so its name is registered here.
    // Without it, a path starting with Door would not match the root now called Door(Clone).
    ctx.templateNames[go].insert(templateName);
    // Placed (and prepared) before awake runs, so awake and onEnable see the final state.
    if (options.position) go->transform().setPosition(*options.position);
    if (options.eulerAngles) go->transform().setEulerAngles(*options.eulerAngles);
    ctx.roots.push_back(go);
    return finish(ctx, options.beforeAwake) ? go : nullptr;
}

// Builds a single node given as text. The text is not cached and no name is forced, so the root
// keeps the name it states; fileName serves only to label errors.
GameObject* Assets::instantiateJson(const std::string& text, const std::string& fileName, GameObject* parent) {
    json j = json::parse(text, nullptr, false);
    LoadContext ctx;
    ctx.file = fileName;
    if (j.is_discarded()) {
        ctx.error("(file)", "not valid JSON");
        finish(ctx);
        return nullptr;
    }
    GameObject* go = buildNode(j, parent, ctx, "", nullptr, nullptr);
    if (go) {
            ctx.roots.push_back(go);
    }
    return finish(ctx) ? go : nullptr;
}

// The whole list is built before finish runs, so a reference may point to an object further down.
// One bad object fails the scene, and the roots already built are destroyed with it.
bool Assets::loadSceneJson(const std::string& text, const std::string& fileName, std::string* sceneName) {
    json j = json::parse(text, nullptr, false);
    LoadContext ctx;
    ctx.file = fileName;
    if (j.is_discarded() || !j.is_object()) {
        ctx.error("(file)", "not a JSON object");
        return finish(ctx);
    }
    // Written before the objects are built, so the caller may receive the name even if the load
    // then fails.
    if (sceneName) *sceneName = j.value("name", std::string());
    auto objs = j.find("objects");
    if (objs == j.end() || !objs->is_array()) {
        ctx.error("objects", "a scene needs a list of objects");
        return finish(ctx);
    }
    for (auto& node : *objs)
        if (GameObject* go = buildNode(node, nullptr, ctx, "", nullptr, nullptr)) ctx.roots.push_back(go);
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "objects") ctx.error(k, "unknown field");
    return finish(ctx);
}

// Index 3 gives the prefix "03-" and 12 gives "12-", matched against the start of the file name.
// list is sorted, so if two files share a number the first by name wins. Empty when none matches.
std::string Assets::sceneFile(int index) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    for (auto& f : list("scenes", ".json"))
        if (f.rfind(prefix, 0) == 0) return "scenes/" + f;
    return "";
}

// Goes from index to file to text to objects, and is what SceneManager calls by default. nameOut
// is left untouched when no file has the index.
bool Assets::loadScene(int index, std::string& nameOut) {
    std::string file = sceneFile(index);
    if (file.empty()) {
        lastErrorText() = "no scene file for index " + std::to_string(index);
        log::error(lastErrorText());
        return false;
    }
    auto text = readText(file);
    if (!text) {
        log::error("could not read " + file);
        return false;
    }
    return loadSceneJson(*text, file, &nameOut);
}

// The template is looked up by name on each call, so the reference holds no pointer that setRoot
// could invalidate.
GameObject* TemplateRef::instantiate(GameObject* parent) const { return Assets::instantiate(name, parent); }

GameObject* TemplateRef::instantiate(Vec3 position, GameObject* parent) const {
    return Assets::instantiate(name, position, parent);
}

}  // namespace engine
