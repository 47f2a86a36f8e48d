// Building objects from template and scene nodes: headers, components and children, template
// instances with their overrides, "@path" references resolved once everything is built.
#include "platform/assets/Assets.h"
#include "platform/assets/internal/Loading.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace loader {

std::map<std::string, json>& templateCache() {
    static std::map<std::string, json> c;
    return c;
}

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

namespace {

void applyTransform(const json& node, GameObject* go, LoadContext& ctx, const std::string& where) {
    Transform& t = go->transform();
    float f[3] = {0, 0, 0};
    if (auto it = node.find("position"); it != node.end()) {
        f[0] = f[1] = f[2] = 0;
        if (readFloats(*it, f, 3, 2)) t.setLocalPosition({f[0], f[1], f[2]});
        else ctx.error(where + ".position", "expected [x, y] or [x, y, z]");
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        f[0] = f[1] = f[2] = 0;
        if (it->is_number()) t.setLocalEulerAngles({0, 0, it->get<float>()});
        else if (readFloats(*it, f, 3, 3)) t.setLocalEulerAngles({f[0], f[1], f[2]});
        else ctx.error(where + ".rotation", "expected a z angle or [x, y, z]");
    }
    if (auto it = node.find("scale"); it != node.end()) {
        f[0] = f[1] = f[2] = 1;
        if (it->is_number()) t.setLocalScale({it->get<float>(), it->get<float>(), 1});
        else if (readFloats(*it, f, 3, 2)) t.setLocalScale({f[0], f[1], it->size() == 3 ? f[2] : 1.0f});
        else ctx.error(where + ".scale", "expected a number, [x, y] or [x, y, z]");
    }
}

// What every node may say about its object besides its components and children.
bool isHeaderKey(const std::string& k) {
    return k == "name" || k == "active" || k == "tag" || k == "layer" || k == "position" || k == "rotation" ||
           k == "scale";
}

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

GameObject* buildTemplateInstance(const json& node, GameObject* parent, LoadContext& ctx, const std::string& where) {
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
    if (++ctx.depth > 16) {
        ctx.error(where, "templates nest too deeply (a template that includes itself?)");
        --ctx.depth;
        return nullptr;
    }
    std::string savedFile = ctx.file;
    ctx.file = "templates/" + name + ".json";
    std::string instName = node.value("name", name);
    GameObject* go = buildNode(*tj, parent, ctx, "", nullptr, &instName);
    ctx.file = savedFile;
    --ctx.depth;
    if (!go) return nullptr;
    ctx.templateNames[go].insert(name);
    for (auto& [k, v] : node.items())
        if (k != "template" && !isHeaderKey(k))
            ctx.error(where + "." + k, "a template instance can only override name, active, tag, layer and transform");
    applyHeader(node, go, ctx, where);
    return go;
}

GameObject* resolvePath(const std::string& path, const LoadContext& ctx, GameObject* templateRoot) {
    if (path.empty() || path == ".") return templateRoot;
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    std::vector<GameObject*> candidates;
    if (templateRoot) candidates.push_back(templateRoot);
    for (auto* r : ctx.roots) candidates.push_back(r);
    for (auto* r : candidates) {
        auto named = ctx.templateNames.find(r);
        if (r->name != first && (r != templateRoot || named == ctx.templateNames.end() || !named->second.count(first)))
            continue;
        GameObject* g = rest.empty() ? r : r->findChild(rest);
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

}  // namespace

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
    std::string name = forcedName ? *forcedName : node.value("name", std::string("GameObject"));
    if (node.contains("name") && !node["name"].is_string()) ctx.error(parentWhere + ".name", "expected a string");
    std::string where = parentWhere.empty() ? name : parentWhere + "/" + name;
    GameObject* go = GameObject::create(name, parent);
    World::beginConstruction(go);  // awake waits until fields and references are set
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
                Component* c = go->attach(std::move(comp));
                if (auto en = cj.find("enabled"); en != cj.end()) {
                    if (en->is_boolean()) c->setEnabled(en->get<bool>());
                    else ctx.error(cwhere + ".enabled", "expected a boolean");
                }
                readComponentFields(*c, cj, ctx, where + ":" + type, templateRoot);
            }
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) ctx.error(where + ".children", "expected a list");
        else
            for (auto& ch : *it) buildNode(ch, go, ctx, where, templateRoot, nullptr);
    }
    return go;
}

bool finish(LoadContext& ctx, const std::function<void(GameObject*)>& beforeAwake) {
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
    lastErrorText().clear();
    if (beforeAwake)
        for (auto* r : ctx.roots) beforeAwake(r);
    for (auto* r : ctx.roots) World::endConstruction(r);
    return true;
}

}  // namespace loader

using namespace loader;

bool Assets::templateExists(const std::string& templateName) {
    return templateCache().count(templateName) || exists("templates/" + templateName + ".json");
}

GameObject* Assets::instantiate(const std::string& templateName, GameObject* parent) {
    return instantiate(templateName, InstantiateOptions{}, parent);
}

GameObject* Assets::instantiate(const std::string& templateName, Vec3 position, GameObject* parent) {
    InstantiateOptions o;
    o.position = position;
    return instantiate(templateName, o, parent);
}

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
        finish(ctx);
        return nullptr;
    }
    ctx.templateNames[go].insert(templateName);
    // Placed (and prepared) before awake runs, so awake and onEnable see the final state.
    if (options.position) go->transform().setPosition(*options.position);
    if (options.eulerAngles) go->transform().setEulerAngles(*options.eulerAngles);
    ctx.roots.push_back(go);
    return finish(ctx, options.beforeAwake) ? go : nullptr;
}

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

GameObject* TemplateRef::instantiate(GameObject* parent) const { return Assets::instantiate(name, parent); }

GameObject* TemplateRef::instantiate(Vec3 position, GameObject* parent) const {
    return Assets::instantiate(name, position, parent);
}

}  // namespace engine
