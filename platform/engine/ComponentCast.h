#pragma once
// dynamic_cast for component lookups, remembered per concrete type. Lookups run every frame over
// thousands of components, and a failed dynamic_cast walks the type's bases comparing names, so
// the answer (whether a concrete type is a T, and where its T part sits) is worked out once. The
// offset is the same for every complete object of one concrete type.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

struct CastEntry {
    const std::type_info* type;
    std::ptrdiff_t offset;  // PTRDIFF_MIN: not a T
};

// A small open-addressed table keyed by the concrete type's type_info address.
class CastCache {
public:
    const CastEntry* find(const std::type_info* t) const {
        if (slots_.empty()) return nullptr;
        size_t mask = slots_.size() - 1;
        for (size_t i = hash(t) & mask;; i = (i + 1) & mask) {
            if (slots_[i].type == t) return &slots_[i];
            if (!slots_[i].type) return nullptr;
        }
    }
    void add(const std::type_info* t, std::ptrdiff_t offset) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        put({t, offset});
        ++used_;
    }

private:
    static size_t hash(const std::type_info* t) { return reinterpret_cast<size_t>(t) >> 4; }
    void put(CastEntry e) {
        size_t mask = slots_.size() - 1;
        size_t i = hash(e.type) & mask;
        while (slots_[i].type) i = (i + 1) & mask;
        slots_[i] = e;
    }
    void grow() {
        std::vector<CastEntry> old = std::move(slots_);
        slots_.assign(old.empty() ? 32 : old.size() * 2, CastEntry{nullptr, 0});
        for (const CastEntry& e : old)
            if (e.type) put(e);
    }
    std::vector<CastEntry> slots_;
    size_t used_ = 0;
};

constexpr std::ptrdiff_t NotA = PTRDIFF_MIN;

}  // namespace detail

template <class T, class C>
T* componentCast(C* c) {
    if (!c) return nullptr;
    thread_local detail::CastCache cache;
    const std::type_info* type = &typeid(*c);
    char* base = reinterpret_cast<char*>(c);
    if (const detail::CastEntry* e = cache.find(type))
        return e->offset == detail::NotA ? nullptr : reinterpret_cast<T*>(base + e->offset);
    T* t = dynamic_cast<T*>(c);
    cache.add(type, t ? reinterpret_cast<char*>(t) - base : detail::NotA);
    return t;
}

}  // namespace engine
