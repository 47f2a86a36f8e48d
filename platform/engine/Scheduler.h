/*
 * Declares one process-wide set of static lists: coroutines that have been started, and calls by
 * name with a due time and a repeat rate. Each entry in both lists carries its owner, so work can
 * be stopped or cancelled per component. Coroutines are resumed through resumeCoroutines, which is
 * told whether this is the fixed phase, and delayed calls through the separate runInvokes.
 */
#pragma once
// Running coroutines and delayed calls, in the order they were started.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace engine {

class Component;

class Scheduler {
public:
    static CoroutineHandle start(Component* owner, Coroutine c);
    static void stop(const CoroutineHandle& h);
    static void stopAll(const Component* owner);
    static void stopAllOf(const class GameObject* go);  // the object and its children
    static void resumeCoroutines(bool fixedPhase);
    static size_t runningCount();

    static void invoke(Component* owner, const std::string& name, double delay, double rate);
    static void cancelInvoke(const Component* owner, const std::string* name);
    static bool isInvoking(const Component* owner, const std::string& name);
    static void runInvokes();

    static void clear();

private:
    struct Running {
        uint64_t id;
        // Held weakly, so an entry does not keep the handle alive. ownerPtr beside it cannot tell
        // whether the component still exists.
        std::weak_ptr<ObjectHandle> owner;
        const Component* ownerPtr;
        Coroutine::Handle h;
        bool stopped = false;
    };
    struct Invocation {
        uint64_t seq;
        std::weak_ptr<ObjectHandle> owner;
        const Component* ownerPtr;
        std::string name;
        double due;
        double rate;  // <= 0: once
        bool cancelled = false;
    };
    static void resumeOne(Running& r);
    static std::vector<Running>& running();
    static std::vector<Invocation>& invocations();
};

}  // namespace engine
