// The JSON side of Fields: a component's declared fields read from its node, with every mismatch
// an error that names the file and the path, and references queued for the end of the load.
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/Art.h"
#include "platform/assets/internal/Loading.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

namespace engine::loader {
namespace {

// Reads a component's declared fields from its JSON node. readComponentFields hands a
// JsonFieldReader to the component's fields(), which calls back once per declared field; the
// reader finds the key, checks its kind and writes the value, or leaves the declared default when
// the key is absent. A mismatch is added to the shared LoadContext and reading goes on, so one
// load can report several. References are only queued there, because their targets may not be
// built yet. Keys that no field asked for are reported after fields() returns.
const char* jsonKind(const json& j) { return j.type_name(); }

// One reader covers one JSON value: a component node, a nested object or a list element. It keeps
// references to the node and the context, so both must outlive it. Nested readers share the
// context and the template root but track their own seen keys.
class JsonFieldReader : public Fields {
public:
    JsonFieldReader(const json& node, LoadContext& ctx, const Where& where, GameObject* templateRoot)
        : node_(node), ctx_(ctx), where_(where), templateRoot_(templateRoot) {}

    // Must run after the fields have been read, since a key counts as known only once lookup has
    // marked it. Keys are matched by the address of their value, which stays valid because the
    // node is const here.
    void checkUnknown(std::initializer_list<const char*> allowed) {
        if (!node_.is_object()) return;
        for (auto it = node_.begin(); it != node_.end(); ++it) {
            if (seen(&*it)) continue;
            const std::string& k = it.key();
            if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }) != allowed.end()) continue;
            ctx_.error(Where(&where_, ".", k), "unknown field");
        }
    }

protected:
    const json* lookup(const char* name) {
        // An empty name means the value itself. List elements rely on this: an element reader over
        // the number 5 has no key to look up, so its field is read under "".
        if (!*name) return &node_;
        if (!node_.is_object()) return nullptr;
        auto it = node_.find(name);
        if (it == node_.end()) return nullptr;
        markSeen(&*it);
        return &*it;
    }
    Where at(const char* name) const { return *name ? Where(&where_, ".", name) : where_; }

    // On a mismatch the target keeps the value it had, and the error makes the whole load fail in
    // finish.
    void prim(const char* name, PrimPtr p) override {
        const json* j = lookup(name);
        if (!j) return;  // absent: the declared default stays
        std::visit(
            [&](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    if (j->is_boolean()) *v = j->get<bool>();
                    else ctx_.error(at(name), std::string("expected a boolean, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, int>) {
                    // Only whole numbers pass: 3 is accepted, while 3.0 parses as a floating-point
                    // value and is reported.
                    if (j->is_number_integer()) *v = j->get<int>();
                    else ctx_.error(at(name), std::string("expected an integer, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                    if (j->is_number()) *v = j->get<T>();
                    else ctx_.error(at(name), std::string("expected a number, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, std::string>) {
                    if (j->is_string()) *v = j->get_ref<const std::string&>();
                    else ctx_.error(at(name), std::string("expected a string, found ") + jsonKind(*j));
                } else if constexpr (std::is_same_v<T, Vec2>) {
                    float f[2] = {0, 0};
                    if (readFloats(*j, f, 2, 2)) *v = {f[0], f[1]};
                    else ctx_.error(at(name), "expected [x, y]");
                } else if constexpr (std::is_same_v<T, Vec3>) {
                    float f[3] = {0, 0, 0};
                    // The z is optional and falls back to the 0 in f, not to the declared default:
                    // [4, 5] gives (4, 5, 0).
                    if (readFloats(*j, f, 3, 2)) *v = {f[0], f[1], f[2]};
                    else ctx_.error(at(name), "expected [x, y] or [x, y, z]");
                } else if constexpr (std::is_same_v<T, Color>) {
                    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
                    float f[4] = {1, 1, 1, 1};
                    if (j->is_string()) {
                        if (!parseHex(j->get_ref<const std::string&>(), *v)) ctx_.error(at(name), "expected a colour \"#RRGGBB[AA]\"");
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
        // An explicit null clears the reference, unlike an absent key, which keeps the declared
        // default.
        if (j->is_null()) {
            t.name.clear();
            return;
        }
        if (!j->is_string()) {
            ctx_.error(at(name), "expected a template name");
            return;
        }
        t.name = j->get_ref<const std::string&>();
        // An empty name is allowed and means no template. The check asks whether the file is
        // there; its content is parsed only when the template is built.
        if (!t.name.empty() && !Assets::templateExists(t.name)) ctx_.error(at(name), "no template named " + t.name);
    }

    void spriteName(const char* name, std::string& v) override {
        prim(name, &v);
        // The second lookup tells a name written in the node from a declared default: only a
        // written one is checked for art.
        if (v.empty() || !lookup(name) || Art::exists(v)) return;
        if (Art::missingIsError()) ctx_.error(at(name), "no art for sprite " + v);
        else Art::reportMissing(v, ctx_.file + ": " + at(name).str());
    }

    // Null resolves at once; a path waits in ctx.refs until finish, when every object of the load
    // exists. The place is stored as finished text because this reader is gone by then.
    void ref(const char* name, std::function<bool(GameObject*)> resolve, std::function<std::string()>) override {
        const json* j = lookup(name);
        if (!j) return;
        if (j->is_null()) {
            resolve(nullptr);
            return;
        }
        const std::string* path = j->is_string() ? &j->get_ref<const std::string&>() : nullptr;
        if (!path || path->empty() || (*path)[0] != '@') {
            ctx_.error(at(name), "expected an object reference \"@Path\"");
            return;
        }
        // The leading @ is dropped: "@Root/Child" is queued as "Root/Child", and a lone "@" as the
        // empty path, which resolvePath takes as the template root.
        ctx_.refs.push_back({at(name).str(), path->substr(1), templateRoot_, std::move(resolve)});
    }

    void array(const char* name, size_t, std::function<void(size_t)> resize,
               std::function<void(size_t, Fields&)> element) override {
        const json* j = lookup(name);
        if (!j) return;
        if (!j->is_array()) {
            ctx_.error(at(name), "expected a list");
            return;
        }
        // The list is sized before the elements are visited, so element i has a slot to write to.
        // An empty list therefore replaces a non-empty default.
        resize(j->size());
        for (size_t i = 0; i < j->size(); ++i) {
            // Each element gets its own reader. An element that is an object is read through
            // object with an empty name, which makes a further reader that checks the keys.
            JsonFieldReader sub((*j)[i], ctx_, Where(&where_, *name ? "." : "", name, static_cast<long>(i)), templateRoot_);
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
        JsonFieldReader sub(*j, ctx_, at(name), templateRoot_);
        visit(sub);
        sub.checkUnknown({});
    }

    // Looks at the JSON rather than at the field's value, so a declared default does not count as
    // set. Null and "" count as unset; 0 and false count as set. It does not mark the key as seen.
    void mustBeSet(const char* name) override {
        auto it = node_.is_object() ? node_.find(name) : node_.end();
        bool unset = !node_.is_object() || it == node_.end() || it->is_null() ||
                     (it->is_string() && it->get<std::string>().empty());
        if (unset) ctx_.error(at(name), "required and not set");
    }

private:
    // Writes c only when the whole text is valid, so a bad colour leaves the target unchanged.
    // "#FF8000" gives 255, 128, 0 and alpha 255, stored as about (1, 0.5, 0, 1).
    static bool parseHex(const std::string& s, Color& c) {
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Reads two digits from position i: "80" gives 8, then 8 * 16 + 0 = 128. A character that
        // is no hex digit gives -1, which no valid pair can produce.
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
        int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }

    // The fields read are the node's own values: checkUnknown reports the rest.
    void markSeen(const json* v) {
        // The first 24 values go in the fixed array, which needs no allocation; later ones spill
        // into the vector. Only the first seenCount_ slots are initialised, so searches must stop
        // there.
        if (seenCount_ < std::size(seenHere_)) seenHere_[seenCount_++] = v;
        else seenMore_.push_back(v);
    }
    bool seen(const json* v) const {
        return std::find(seenHere_, seenHere_ + seenCount_, v) != seenHere_ + seenCount_ ||
               std::find(seenMore_.begin(), seenMore_.end(), v) != seenMore_.end();
    }

    const json& node_;
    LoadContext& ctx_;
    Where where_;
    GameObject* templateRoot_;
    const json* seenHere_[24];
    size_t seenCount_ = 0;
    std::vector<const json*> seenMore_;
};

}  // namespace

// Accepts a list of minN to n numbers. Slots past the end of a shorter list are left alone, so
// callers prefill out with their defaults. A false return may leave out partly written: [1, "a"]
// has already stored the 1.
bool readFloats(const json& j, float* out, int n, int minN) {
    if (j.is_number()) {
        // A bare number stands for a list of one, so it is refused wherever at least two values
        // are needed.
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

void readComponentFields(Component& c, const json& node, LoadContext& ctx, const Where& where, GameObject* templateRoot) {
    JsonFieldReader reader(node, ctx, where, templateRoot);
    c.fields(reader);
    // These two keys are read by buildComponents and not by the component's fields, so they are
    // allowed by name.
    reader.checkUnknown({"component", "enabled"});
}

}  // namespace engine::loader
