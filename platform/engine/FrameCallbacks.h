#pragma once
// Which of the per-frame and trigger callbacks a component type declares, so the frame passes only
// list the components that have something to run, and trigger contacts only reach those that listen.
// Worked out from the type when it is added or made by name.
#include <type_traits>

namespace engine {

class Component;
class Collider2D;

enum FrameCall : unsigned char {
    FixedUpdateCall = 1,
    UpdateCall = 2,
    LateUpdateCall = 4,
    AllFrameCalls = FixedUpdateCall | UpdateCall | LateUpdateCall,
    TriggerEnterCall = 8,
    TriggerStayCall = 16,
    AllCalls = AllFrameCalls | TriggerEnterCall | TriggerStayCall,
};

namespace detail {

// T declares the callback (itself or in a base below Component). One that outside code cannot name
// (private or protected) counts as declared.
#define KR_DECLARES_FRAME_CALL(T, fn, bit, ...)                                              \
    if constexpr (!requires { &T::fn; })                                                      \
        calls |= bit;                                                                         \
    else if constexpr (!std::is_same_v<decltype(&T::fn), void (Component::*)(__VA_ARGS__)>)   \
        calls |= bit;

template <class T>
constexpr unsigned char declaredFrameCalls() {
    unsigned char calls = 0;
    KR_DECLARES_FRAME_CALL(T, fixedUpdate, FixedUpdateCall)
    KR_DECLARES_FRAME_CALL(T, update, UpdateCall)
    KR_DECLARES_FRAME_CALL(T, lateUpdate, LateUpdateCall)
    KR_DECLARES_FRAME_CALL(T, onTriggerEnter2D, TriggerEnterCall, Collider2D*)
    KR_DECLARES_FRAME_CALL(T, onTriggerStay2D, TriggerStayCall, Collider2D*)
    return calls;
}

#undef KR_DECLARES_FRAME_CALL

}  // namespace detail

}  // namespace engine
