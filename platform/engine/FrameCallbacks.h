#pragma once
// Which of the per-frame callbacks a component type declares, so the frame passes only list the
// components that have something to run. Worked out from the type when it is added or made by name.
#include <type_traits>

namespace engine {

class Component;

enum FrameCall : unsigned char {
    FixedUpdateCall = 1,
    UpdateCall = 2,
    LateUpdateCall = 4,
    AllFrameCalls = FixedUpdateCall | UpdateCall | LateUpdateCall,
};

namespace detail {

// T declares the callback (itself or in a base below Component). One that outside code cannot name
// (private or protected) counts as declared.
#define KR_DECLARES_FRAME_CALL(T, fn, bit)                                                   \
    if constexpr (!requires { &T::fn; })                                                      \
        calls |= bit;                                                                         \
    else if constexpr (!std::is_same_v<decltype(&T::fn), void (Component::*)()>)              \
        calls |= bit;

template <class T>
constexpr unsigned char declaredFrameCalls() {
    unsigned char calls = 0;
    KR_DECLARES_FRAME_CALL(T, fixedUpdate, FixedUpdateCall)
    KR_DECLARES_FRAME_CALL(T, update, UpdateCall)
    KR_DECLARES_FRAME_CALL(T, lateUpdate, LateUpdateCall)
    return calls;
}

#undef KR_DECLARES_FRAME_CALL

}  // namespace detail

}  // namespace engine
