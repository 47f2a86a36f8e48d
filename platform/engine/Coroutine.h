#pragma once
// Timed step sequences as C++20 coroutines:
//   engine::Coroutine Foo() { co_await engine::WaitForSeconds(4); ... }
// started with Component::startCoroutine, which runs the body at once up to its first wait.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class CoroutineScheduler;

// Shared state of one running coroutine, for handles that outlive it.
struct CoroutineState {
    bool done = false;
    bool stopped = false;
};

class Coroutine {
public:
    struct promise_type {
        std::function<bool()> resumeWhen;  // checked by the scheduler each frame
        bool waitFixedStep = false;        // resume after the next fixed step instead
        std::shared_ptr<CoroutineState> state = std::make_shared<CoroutineState>();

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() { destroy(); }

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// What startCoroutine returns: tells whether it has finished and stops it.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    CoroutineHandle(uint64_t id, std::shared_ptr<CoroutineState> s) : id_(id), state_(std::move(s)) {}
    bool running() const { return state_ && !state_->done && !state_->stopped; }
    bool done() const { return !running(); }
    uint64_t id() const { return id_; }
    explicit operator bool() const { return running(); }

private:
    uint64_t id_ = 0;
    std::shared_ptr<CoroutineState> state_;
};

// Waits. Each sets the condition the scheduler checks before resuming.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds : WaitBase {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(Coroutine::Handle h) const;
};

struct WaitForSecondsRealtime : WaitBase {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(Coroutine::Handle h) const;
};

struct WaitForNextFrame : WaitBase {
    void await_suspend(Coroutine::Handle h) const;
};

struct WaitForFixedUpdate : WaitBase {
    void await_suspend(Coroutine::Handle h) const { h.promise().waitFixedStep = true; }
};

struct WaitUntil : WaitBase {
    std::function<bool()> cond;
    explicit WaitUntil(std::function<bool()> c) : cond(std::move(c)) {}
    void await_suspend(Coroutine::Handle h) const { h.promise().resumeWhen = cond; }
};

struct WaitWhile : WaitBase {
    std::function<bool()> cond;
    explicit WaitWhile(std::function<bool()> c) : cond(std::move(c)) {}
    void await_suspend(Coroutine::Handle h) const {
        auto c = cond;
        h.promise().resumeWhen = [c] { return !c(); };
    }
};

// co_await on another running coroutine waits for it to finish.
struct WaitForCoroutine : WaitBase {
    CoroutineHandle other;
    explicit WaitForCoroutine(CoroutineHandle o) : other(std::move(o)) {}
    void await_suspend(Coroutine::Handle h) const {
        auto o = other;
        h.promise().resumeWhen = [o] { return o.done(); };
    }
};

}  // namespace engine
