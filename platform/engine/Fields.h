#pragma once
// The serialised fields of a component, declared once:
//   void UnitArcher::fields(engine::Fields& f) { f("speed", speed); f("arrowTemplate", arrowTemplate); }
// The template loader reads them, the dump writes them. Supported: bool, int, float, double, string,
// Vec2, Vec3, Color, enums, Ref<T> (a path "@Root/Child"), TemplateRef, structs with fields(), vectors;
// f.sprite("sprite", s) declares a string that names a sprite.
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Component;

// A field naming an object template (assets/templates/NAME.json).
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    GameObject* instantiate(GameObject* parent = nullptr) const;
    GameObject* instantiate(Vec3 position, GameObject* parent = nullptr) const;
};

class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    void operator()(const char* name, T& v) {
        if constexpr (std::is_same_v<T, bool>) prim(name, &v);
        else if constexpr (std::is_same_v<T, int>) prim(name, &v);
        else if constexpr (std::is_same_v<T, float>) prim(name, &v);
        else if constexpr (std::is_same_v<T, double>) prim(name, &v);
        else if constexpr (std::is_same_v<T, std::string>) prim(name, &v);
        else if constexpr (std::is_same_v<T, Vec2>) prim(name, &v);
        else if constexpr (std::is_same_v<T, Vec3>) prim(name, &v);
        else if constexpr (std::is_same_v<T, Color>) prim(name, &v);
        else if constexpr (std::is_same_v<T, TemplateRef>) templ(name, v);
        else if constexpr (std::is_enum_v<T>) {
            int tmp = static_cast<int>(v);
            prim(name, &tmp);
            v = static_cast<T>(tmp);
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::type;
            ref(name, [&v](GameObject* g) { return assignRef<Target>(v, g); }, [&v]() -> std::string { return describeRef(v); });
        } else if constexpr (IsVector<T>::value) {
            array(name, v.size(), [&v](size_t n) { v.resize(n); }, [&v](size_t i, Fields& f) { f("", v[i]); });
        } else {
            object(name, [&v](Fields& f) { v.fields(f); });
        }
    }

    // A reference or template name the object cannot work without: a template that leaves it
    // unset (absent, null or "") fails to load, naming the file and the path.
    template <class T>
    void required(const char* name, T& v) {
        (*this)(name, v);
        mustBeSet(name);
    }

    // A string field that names a sprite of the art; the loader checks that the art has it.
    void sprite(const char* name, std::string& v) { spriteName(name, v); }

protected:
    using PrimPtr = std::variant<bool*, int*, float*, double*, std::string*, Vec2*, Vec3*, Color*>;
    virtual void prim(const char* name, PrimPtr p) = 0;
    virtual void templ(const char* name, TemplateRef& t) = 0;
    virtual void spriteName(const char* name, std::string& v) { prim(name, &v); }
    // resolve: assigns the target's object (or its component); false when the component is missing.
    virtual void ref(const char* name, std::function<bool(GameObject*)> resolve, std::function<std::string()> describe) = 0;
    virtual void array(const char* name, size_t size, std::function<void(size_t)> resize,
                       std::function<void(size_t, Fields&)> element) = 0;
    virtual void object(const char* name, std::function<void(Fields&)> visit) = 0;
    // Readers that load data check here that the field was given; writers ignore it.
    virtual void mustBeSet(const char*) {}

private:
    template <class T> struct IsRef : std::false_type {};
    template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

    template <class T>
    static bool assignRef(Ref<T>& r, GameObject* g);
    template <class T>
    static std::string describeRef(const Ref<T>& r);
};

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {

template <class T>
bool Fields::assignRef(Ref<T>& r, GameObject* g) {
    if (!g) {
        r = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        r = g;
        return true;
    } else {
        T* c = g->getComponent<T>();
        r = c;
        return c != nullptr;
    }
}

template <class T>
std::string Fields::describeRef(const Ref<T>& r) {
    if (!r) return "";
    std::string path;
    if constexpr (std::is_same_v<T, GameObject>)
        path = r->path();
    else
        path = r->gameObject()->path();
    // Built by append: GCC 12 sees a false overlap (-Wrestrict) in "@" + path once inlined.
    std::string out;
    out.reserve(path.size() + 1);
    out += '@';
    out += path;
    return out;
}

}  // namespace engine
