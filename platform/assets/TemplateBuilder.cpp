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

// Turns parsed template and scene nodes into object trees. buildNode creates an object, applies
// its header and components and recurses into its children; a node naming a template goes through
// buildTemplateInstance, which calls buildNode again on the cached template. Errors, references
// and roots gather in one LoadContext. finish must come last, with the roots already listed: it
// resolves the references, then either ends construction so awake can run or marks the roots for
// destruction.
std::map<std::string, json>& templateCache() {
    static std::map<std::string, json> c;
    return c;
}

// Names whose file templateExists has found. Being here does not mean that the file has been
// parsed or is valid.
std::set<std::string, std::less<>>& templateFilesSeen() {
    static std::set<std::string, std::less<>> s;
    return s;
}

// Returns a pointer into the cache. It stays good while nested templates are loaded, because
// inserting into a std::map does not move its other entries. Failures are not cached, so a later
// call reads the file again.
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

// The keys a node may have besides a component's own fields.
enum Key { Name, Active, Tag, Layer, Position, Rotation, Scale, Components, Children, Template, Other, KeyCount };

// Switching on the length first leaves few comparisons per key: "rotation" has 8 letters and is
// compared only with the four names of that length.
Key keyOf(const std::string& k) {
    switch (k.size()) {
    case 3: return k == "tag" ? Tag : Other;
    case 4: return k == "name" ? Name : Other;
    case 5: return k == "layer" ? Layer : k == "scale" ? Scale : Other;
    case 6: return k == "active" ? Active : Other;
    case 8:
        return k == "position" ? Position : k == "rotation" ? Rotation : k == "children" ? Children
               : k == "template" ? Template : Other;
    case 10: return k == "components" ? Components : Other;
    default: return Other;
    }
}

// What every node may say about its object besides its components and children.
bool isHeaderKey(Key k) { return k <= Scale; }

// The values of a node's known keys, found in one pass over it.
struct NodeKeys {
    // Null means the key is absent. Unknown keys share the Other slot and overwrite each other
    // there, so code that reports them walks the node again.
    const json* at[KeyCount] = {};
    explicit NodeKeys(const json& node) {
        for (auto it = node.begin(); it != node.end(); ++it) at[keyOf(it.key())] = &*it;
    }
    const json* operator[](Key k) const { return at[k]; }
};

// A name that is not text is reported where the node is built; the node takes the fallback.
const std::string& nameOr(const json* name, const std::string& fallback) {
    return name && name->is_string() ? name->get_ref<const std::string&>() : fallback;
}

// Values are local to the parent. An absent key leaves that part of the transform alone, which
// lets a template instance override its position and keep the template's rotation and scale.
void applyTransform(const NodeKeys& keys, GameObject* go, LoadContext& ctx, const Where& where) {
    Transform& t = go->transform();
    float f[3] = {0, 0, 0};
    if (const json* it = keys[Position]) {
        f[0] = f[1] = f[2] = 0;
        if (readFloats(*it, f, 3, 2)) t.setLocalPosition({f[0], f[1], f[2]});
        else ctx.error(Where(&where, ".", "position"), "expected [x, y] or [x, y, z]");
    }
    if (const json* it = keys[Rotation]) {
        // f is shared by the three blocks, so each one resets it to its own defaults before
        // reading.
        f[0] = f[1] = f[2] = 0;
        // A bare number turns around z: 90 gives (0, 0, 90). A list must have all three angles.
        if (it->is_number()) t.setLocalEulerAngles({0, 0, it->get<float>()});
        else if (readFloats(*it, f, 3, 3)) t.setLocalEulerAngles({f[0], f[1], f[2]});
        else ctx.error(Where(&where, ".", "rotation"), "expected a z angle or [x, y, z]");
    }
    if (const json* it = keys[Scale]) {
        f[0] = f[1] = f[2] = 1;
        // A bare number scales x and y and keeps z at 1: 2 gives (2, 2, 1).
        if (it->is_number()) t.setLocalScale({it->get<float>(), it->get<float>(), 1});
        else if (readFloats(*it, f, 3, 2)) t.setLocalScale({f[0], f[1], it->size() == 3 ? f[2] : 1.0f});
        else ctx.error(Where(&where, ".", "scale"), "expected a number, [x, y] or [x, y, z]");
    }
}

// Runs twice for a template instance: first with the template's own header, then with the keys of
// the instance, so the instance wins. The name is not applied here; buildNode sets it at creation.
void applyHeader(const NodeKeys& keys, GameObject* go, LoadContext& ctx, const Where& where) {
    if (const json* it = keys[Active]) {
        if (it->is_boolean()) go->setActive(it->get<bool>());
        else ctx.error(Where(&where, ".", "active"), "expected a boolean");
    }
    if (const json* it = keys[Tag]) {
        if (it->is_string()) go->tag = it->get_ref<const std::string&>();
        else ctx.error(Where(&where, ".", "tag"), "expected a string");
    }
    if (const json* it = keys[Layer]) {
        // The integer test comes first so that the range is checked on a real integer: 31 passes,
        // while 32 and "3" are reported.
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) go->setLayer(it->get<int>());
        else ctx.error(Where(&where, ".", "layer"), "expected a layer 0 to 31");
    }
    applyTransform(keys, go, ctx, where);
}

// Needs the template key to be present, which buildNode has checked. Returns null after adding an
// error when the template cannot be loaded or built.
GameObject* buildTemplateInstance(const json& node, const NodeKeys& keys, GameObject* parent, LoadContext& ctx,
                                  const Where& where) {
    if (!keys[Template]->is_string()) {
        ctx.error(Where(&where, ".", "template"), "expected a template name");
        return nullptr;
    }
    const std::string& name = keys[Template]->get_ref<const std::string&>();
    std::string err;
    const json* tj = loadTemplateJson(name, &err);
    if (!tj) {
        ctx.error(Where(&where, ".", "template"), err);
        return nullptr;
    }
    // depth counts the templates being built inside one another. The 17th level is refused, which
    // ends the recursion of a template that contains itself. Each way out after the increment must
    // decrement it again, or later siblings would start too deep.
    if (++ctx.depth > 16) {
        ctx.error(where, "templates nest too deeply (a template that includes itself?)");
        --ctx.depth;
        return nullptr;
    }
    if (keys[Name] && !keys[Name]->is_string()) ctx.error(Where(&where, ".", "name"), "expected a string");
    // While the template is built, errors must name its file. The outer name is restored before
    // the override checks below, because those keys stand in the outer file.
    std::string savedFile = std::move(ctx.file);
    ctx.file = "templates/" + name + ".json";
    const std::string& instName = nameOr(keys[Name], name);
    // With no template root passed, the new object becomes the root for references inside this
    // template. With no parent place passed, error paths start at the instance too.
    GameObject* go = buildNode(*tj, parent, ctx, nullptr, nullptr, &instName);
    ctx.file = std::move(savedFile);
    --ctx.depth;
    if (!go) return nullptr;
    // Remembers which template the object came from, as its own name may be overridden. It is a
    // set because a template made of another collects the names of both.
    ctx.templateNames[go].insert(name);
    for (auto it = node.begin(); it != node.end(); ++it) {
        Key k = keyOf(it.key());
        if (k != Template && !isHeaderKey(k))
            ctx.error(Where(&where, ".", it.key()),
                      "a template instance can only override name, active, tag, layer and transform");
    }
    // Comes after the build, so the overrides replace what the template's header set.
    applyHeader(keys, go, ctx, where);
    return go;
}

// Looks in order of closeness: the template's own tree, the roots of this load, the template's
// children by a path without the root name, and last the objects already alive. The first match
// wins, so a name inside a template hides the same name elsewhere.
GameObject* resolvePath(const std::string& path, const LoadContext& ctx, GameObject* templateRoot) {
    if (path.empty() || path == ".") return templateRoot;
    size_t slash = path.find('/');
    // Splits at the first slash: "Root/Arm/Hand" gives "Root" and "Arm/Hand". Without a slash,
    // first is the whole path and rest is empty, which means the root itself.
    std::string_view first = std::string_view(path).substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    auto under = [&](GameObject* r) -> GameObject* {
        if (r->name != first) {
            // Only the reference's own root may also be matched by template name. A copy of Door
            // is named "Door(Clone)", yet "@Door/Knob" inside it still finds Knob.
            if (r != templateRoot) return nullptr;
            auto named = ctx.templateNames.find(r);
            if (named == ctx.templateNames.end() || !named->second.count(first)) return nullptr;
        }
        return rest.empty() ? r : r->findChild(rest);
    };
    if (templateRoot)
        if (GameObject* g = under(templateRoot)) return g;
    for (auto* r : ctx.roots)
        if (GameObject* g = under(r)) return g;
    // A path inside the template without its root's name.
    if (templateRoot)
        if (GameObject* g = templateRoot->findChild(path)) return g;
    // An object that already exists (kept across scene loads, say).
    for (GameObject* g : GameObject::all())
        if (!g->isDestroying() && g->path() == path) return g;
    return nullptr;
}

// A bad entry is reported and skipped, so the entries after it are still checked in the same load.
void buildComponents(const json& list, GameObject* go, LoadContext& ctx, const Where& where, GameObject* templateRoot) {
    for (size_t i = 0; i < list.size(); ++i) {
        const json& cj = list[i];
        // Errors use the position in the list until the type name is known; field errors then use
        // the type name.
        Where cwhere(&where, ".", "components", static_cast<long>(i));
        auto type = cj.is_object() ? cj.find("component") : cj.end();
        if (!cj.is_object() || type == cj.end() || !type->is_string()) {
            ctx.error(cwhere, "a component needs a \"component\" type name");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        auto comp = ComponentRegistry::create(typeName);
        if (!comp) {
            ctx.error(cwhere, "unknown component type " + typeName);
            continue;
        }
        // The object takes the component over here, so comp is empty afterwards and c is used
        // instead.
        Component* c = go->attach(std::move(comp));
        if (auto en = cj.find("enabled"); en != cj.end()) {
            if (en->is_boolean()) c->setEnabled(en->get<bool>());
            else ctx.error(Where(&cwhere, ".", "enabled"), "expected a boolean");
        }
        readComponentFields(*c, cj, ctx, Where(&where, ":", typeName), templateRoot);
    }
}

}  // namespace

// Returns null when the node is not an object or its template instance fails. Other errors are
// only recorded and the object is still returned, so callers must go through finish to learn
// whether the load is good. forcedName wins over the name in the JSON.
GameObject* buildNode(const json& node, GameObject* parent, LoadContext& ctx, const Where* parentWhere,
                      GameObject* templateRoot, const std::string* forcedName) {
    bool top = !parentWhere || parentWhere->blank;
    if (!node.is_object()) {
        ctx.error(top ? std::string("(root)") : parentWhere->str(), "expected an object node");
        return nullptr;
    }
    NodeKeys keys(node);
    if (const json* templ = keys[Template]) {
        static const std::string unnamed = "?";
        // Names the node in error paths: its own name, else the template's, else "?". nameOr
        // returns a reference, so the fallback has to be a string that outlives the call.
        const std::string& label = nameOr(keys[Name], templ->is_string() ? templ->get_ref<const std::string&>() : unnamed);
        Where where = top ? Where(nullptr, "", label) : Where(parentWhere, "/", label);
        GameObject* go = buildTemplateInstance(node, keys, parent, ctx, where);
        if (go && forcedName) go->name = *forcedName;  // a template made of another is named after itself
        return go;
    }
    static const std::string defaultName = "GameObject";
    const std::string& name = forcedName ? *forcedName : nameOr(keys[Name], defaultName);
    Where where = top ? Where(nullptr, "", name) : Where(parentWhere, "/", name);
    if (keys[Name] && !keys[Name]->is_string()) ctx.error(Where(&where, ".", "name"), "expected a string");
    GameObject* go = GameObject::create(name, parent);
    World::beginConstruction(go);  // awake waits until fields and references are set
    // A node built without a root becomes the root for references below it. In a scene each
    // top-level object is thus its own root, and its children inherit it.
    if (!templateRoot) templateRoot = go;
    for (auto it = node.begin(); it != node.end(); ++it) {
        Key k = keyOf(it.key());
        if (!isHeaderKey(k) && k != Components && k != Children) ctx.error(Where(&where, ".", it.key()), "unknown field");
    }
    applyHeader(keys, go, ctx, where);
    if (const json* list = keys[Components]) {
        if (!list->is_array()) ctx.error(Where(&where, ".", "components"), "expected a list");
        else buildComponents(*list, go, ctx, where, templateRoot);
    }
    // A child that fails returns null, which needs no handling here: its error is in ctx and fails
    // the whole load. A child that is a template instance does not use this templateRoot but
    // starts its own.
    if (const json* list = keys[Children]) {
        if (!list->is_array()) ctx.error(Where(&where, ".", "children"), "expected a list");
        else
            for (auto& ch : *list) buildNode(ch, go, ctx, &where, templateRoot, nullptr);
    }
    return go;
}

// References are resolved even when building already found errors, so that all of them are
// reported together. One error is enough to reject the load: every root is marked for destruction
// and construction is never ended here.
bool finish(LoadContext& ctx, const std::function<void(GameObject*)>& beforeAwake) {
    for (auto& r : ctx.refs) {
        GameObject* target = resolvePath(r.target, ctx, r.templateRoot);
        if (!target) {
            ctx.error(r.where, "no object at @" + r.target);
            continue;
        }
        // resolve stores the target in the field and returns false when the object lacks the
        // expected component.
        if (!r.resolve(target)) ctx.error(r.where, "@" + r.target + " has no component of the expected type");
    }
    if (!ctx.errors.empty()) {
        std::string all;
        // The kept text joins the errors with newlines, while the log gets one entry for each.
        for (auto& e : ctx.errors) all += (all.empty() ? "" : "\n") + e;
        lastErrorText() = all;
        for (auto& e : ctx.errors) log::error("load error: " + e);
        for (auto* r : ctx.roots) World::markDestroy(r);
        return false;
    }
    lastErrorText().clear();
    if (beforeAwake)
        for (auto* r : ctx.roots) beforeAwake(r);
    // Construction ends only after beforeAwake has run on all roots, so no awake released here
    // sees a root that is not prepared.
    for (auto* r : ctx.roots) World::endConstruction(r);
    return true;
}

}  // namespace loader

using namespace loader;

// A missing file is not remembered, so a template added later is found by the next call.
bool Assets::templateExists(const std::string& templateName) {
    // Template fields name their templates on every copy: a file once seen is not looked for again.
    if (templateCache().count(templateName) || templateFilesSeen().count(templateName)) return true;
    if (!exists("templates/" + templateName + ".json")) return false;
    templateFilesSeen().insert(templateName);
    return true;
}

GameObject* Assets::instantiate(const std::string& templateName, GameObject* parent) {
    return instantiate(templateName, InstantiateOptions{}, parent);
}

GameObject* Assets::instantiate(const std::string& templateName, Vec3 position, GameObject* parent) {
    InstantiateOptions o;
    o.position = position;
    return instantiate(templateName, o, parent);
}

// The route shared by the other overloads. Position and rotation are world values and are set once
// the parent is attached, replacing what the template's header gave.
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
    // Passed as the forced name, so a copy of Door is called "Door(Clone)" whatever the template's
    // root says.
    std::string name = templateName + "(Clone)";
    GameObject* go = buildNode(*tj, parent, ctx, nullptr, nullptr, &name);
    if (!go) {
        // With no root to finish, this call only publishes and logs the errors gathered so far.
        finish(ctx);
        return nullptr;
    }
    // Lets paths that start with the template's name find this root in spite of the "(Clone)"
    // ending.
    ctx.templateNames[go].insert(templateName);
    // Placed (and prepared) before awake runs, so awake and onEnable see the final state.
    if (options.position) go->transform().setPosition(*options.position);
    if (options.eulerAngles) go->transform().setEulerAngles(*options.eulerAngles);
    ctx.roots.push_back(go);
    // After a failure the object is already marked for destruction, so it must not reach the
    // caller.
    return finish(ctx, options.beforeAwake) ? go : nullptr;
}

// Builds a single node, not a scene list. The text is not cached, and the object keeps the name
// given in the JSON without a "(Clone)" ending.
GameObject* Assets::instantiateJson(const std::string& text, const std::string& fileName, GameObject* parent) {
    json j = json::parse(text, nullptr, false);
    LoadContext ctx;
    ctx.file = fileName;
    if (j.is_discarded()) {
        ctx.error("(file)", "not valid JSON");
        finish(ctx);
        return nullptr;
    }
    GameObject* go = buildNode(j, parent, ctx, nullptr, nullptr, nullptr);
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
