#pragma once
// The table of methods a peer may call on a component: names and the exact argument kinds.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Value.h"

namespace engine {

// What a remote call knows about itself; a method may take it as its last parameter.
struct RpcInfo {
    int senderActor = -1;
    double sentServerTime = 0;
};

struct RpcEntry {
    std::vector<Value::Kind> kinds;  // Null means "any value"
    bool wantsInfo = false;
    std::function<void(const ValueArray&, const RpcInfo&)> call;
};

template <class... A>
struct LastIsRpcInfo : std::false_type {};
template <class A0, class... A>
struct LastIsRpcInfo<A0, A...>
    : std::is_same<std::decay_t<std::tuple_element_t<sizeof...(A), std::tuple<A0, A...>>>, RpcInfo> {};

class RpcTable {
public:
    template <class T, class... A>
    void expose(const std::string& name, T* self, void (T::*m)(A...)) {
        using Args = std::tuple<std::decay_t<A>...>;
        RpcEntry e;
        constexpr size_t n = sizeof...(A);
        constexpr bool info = LastIsRpcInfo<A...>::value;
        e.wantsInfo = info;
        constexpr size_t valueCount = info ? n - 1 : n;
        fillKinds<Args>(e.kinds, std::make_index_sequence<valueCount>{});
        e.call = [self, m](const ValueArray& args, const RpcInfo& ri) {
            callWith<T, A...>(self, m, args, ri, std::make_index_sequence<valueCount>{});
        };
        entries_[name] = std::move(e);
    }

    const RpcEntry* find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, RpcEntry>& entries() const { return entries_; }

    // Checks the argument kinds against the declaration; fills why on a mismatch.
    static bool matches(const RpcEntry& e, const ValueArray& args, std::string* why);

    // Calls a method by name if the arguments match exactly; false (with why) otherwise.
    bool call(const std::string& name, const ValueArray& args, const RpcInfo& info, std::string* why) const;

private:
    template <class Tuple, size_t... I>
    static void fillKinds(std::vector<Value::Kind>& kinds, std::index_sequence<I...>) {
        (kinds.push_back(ValueKindOf<std::tuple_element_t<I, Tuple>>::kind), ...);
    }
    template <class T, class... A, size_t... I>
    static void callWith(T* self, void (T::*m)(A...), const ValueArray& args, const RpcInfo& ri, std::index_sequence<I...>) {
        using Args = std::tuple<std::decay_t<A>...>;
        if constexpr (sizeof...(I) < sizeof...(A))
            (self->*m)(ValueKindOf<std::tuple_element_t<I, Args>>::get(args[I])..., ri);
        else
            (self->*m)(ValueKindOf<std::tuple_element_t<I, Args>>::get(args[I])...);
    }
    std::map<std::string, RpcEntry> entries_;
};

}  // namespace engine
