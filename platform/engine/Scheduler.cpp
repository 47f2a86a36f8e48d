/*
 * Runs coroutines and delayed method calls on behalf of components. start() runs a body up to its
 * first wait, resumeCoroutines() goes on with those whose wait is over, and runInvokes() makes the
 * calls that are due. The code they run may change both lists during a pass, so entries are found
 * again by id or seq, and stopping or cancelling only sets a flag until the pass cleans up. Owners
 * are held by weak handle, so work for a destroyed component is dropped.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {
uint64_t nextCoroutineId = 1;
uint64_t nextInvokeSeq = 1;

// The handle can outlive its object, so a successful lock() is not enough: ptr is null once the
// object is destroyed.
bool ownerAlive(const std::weak_ptr<ObjectHandle>& w) {
    auto h = w.lock();
    return h && h->ptr;
}

// A timed wait never ends in the frame it began, however short: a wait of 0 (or less) is the next frame.
std::function<bool()> timedWait(double (*now)(), double seconds) {
    double end = now() + seconds;
    int64_t frame = Time::frameId();
    // Both tests must hold: a later frame, and a clock at most HalfStep short of the end. The now
    // pointer decides which clock counts.
    return [now, end, frame] { return Time::frameId() > frame && now() >= end - Time::HalfStep; };
}
}  // namespace

void Coroutine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to tell the types apart. As nothing leaves this function, the coroutine
        // goes to its final suspend point and is cleaned up like one that finished.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("coroutine stopped by an exception: ") + e.what());
    } catch (...) {
        log::error("coroutine stopped by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const {
    h.promise().resumeWhen = timedWait(&Time::time, seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const {
    h.promise().resumeWhen = timedWait(&Time::realtimeSinceStartup, seconds);
}

void WaitForNextFrame::await_suspend(Coroutine::Handle h) const {
    int64_t frame = Time::frameCount();
    h.promise().resumeWhen = [frame] { return Time::frameCount() > frame; };
}

std::vector<Scheduler::Running>& Scheduler::running() {
    static std::vector<Running> r;
    return r;
}

std::vector<Scheduler::Invocation>& Scheduler::invocations() {
    static std::vector<Invocation> v;
    return v;
}

CoroutineHandle Scheduler::start(Component* owner, Coroutine c) {
    if (!c.valid()) return {};
    Coroutine::Handle h = c.release();
    // Copied out of the promise, because it is still needed after destroy() has freed the frame.
    auto state = h.promise().state;
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        log::warning("coroutine not started: its object is inactive");
        h.destroy();
        state->stopped = true;
        return {};
    }
    uint64_t id = nextCoroutineId++;
    // Listed before the first resume, so that the body can already be found by stop() while it
    // runs.
    running().push_back(Running{id, owner->handle(), owner, h});
    // Run the body at once up to its first wait. The vector may grow meanwhile, so look it up by id.
    h.resume();
    if (h.done()) {
        auto& r = running();
        auto it = std::find_if(r.begin(), r.end(), [id](const Running& x) { return x.id == id; });
        if (it != r.end()) {
            it->h.destroy();
            r.erase(it);
        }
    }
    return CoroutineHandle(id, state);
}

void Scheduler::stop(const CoroutineHandle& ch) {
    for (auto& r : running())
        if (r.id == ch.id() && !r.stopped) {
            // Only flagged, since a coroutine may stop itself and destroying a running frame is
            // undefined. resumeCoroutines() destroys it at the end of a pass.
            r.stopped = true;
            r.h.promise().state->stopped = true;
        }
}

void Scheduler::stopAll(const Component* owner) {
    // The owner's address is only compared here.
    for (auto& r : running())
        if (r.ownerPtr == owner && !r.stopped) {
            r.stopped = true;
            r.h.promise().state->stopped = true;
        }
}

void Scheduler::stopAllOf(const GameObject* go) {
    for (auto& c : go->components()) stopAll(c.get());
    for (auto* ch : go->children()) stopAllOf(ch);
}

void Scheduler::resumeOne(Running& r) {
    auto& p = r.h.promise();
    p.resumeWhen = nullptr;
    p.waitFixedStep = false;
    r.h.resume();
}

void Scheduler::resumeCoroutines(bool fixedPhase) {
    auto& all = running();
    // Coroutines started during this pass are appended behind n and wait for the next pass.
    size_t n = all.size();
    for (size_t i = 0; i < n && i < all.size(); ++i) {
        if (all[i].stopped) continue;
        if (!ownerAlive(all[i].owner)) {
            all[i].stopped = true;
            continue;
        }
        auto& p = all[i].h.promise();
        bool ready;
        // The fixed phase wakes only those waiting for a fixed step; the other phase skips them
        // and takes those with no condition or one that now holds.
        if (fixedPhase)
            ready = p.waitFixedStep;
        else
            ready = !p.waitFixedStep && (!p.resumeWhen || p.resumeWhen());
        if (!ready) continue;
        // Copied, because a push during resume() may move the vector's entries. The promise lives
        // in the coroutine frame and stays where it is.
        Coroutine::Handle h = all[i].h;
        uint64_t id = all[i].id;
        // Must happen before resume(): the body sets its next wait while it runs, and clearing
        // afterwards would wipe that.
        p.resumeWhen = nullptr;
        p.waitFixedStep = false;
        h.resume();  // may push to `all`
        if (h.done()) {
            for (auto& r : all)
                if (r.id == id) r.stopped = true;
        }
    }
    // Drop finished and stopped ones.
    auto it = std::remove_if(all.begin(), all.end(), [](Running& r) {
        if (!r.stopped) return false;
        // A frame that is not done was cut short, for instance by the loss of its owner, and is
        // reported as stopped. This has to be read before destroy().
        r.h.promise().state->stopped = r.h.promise().state->stopped || !r.h.done();
        r.h.destroy();
        return true;
    });
    all.erase(it, all.end());
}

size_t Scheduler::runningCount() {
    size_t n = 0;
    for (auto& r : running()) n += r.stopped ? 0 : 1;
    return n;
}

// The name is checked now, so a wrong one is logged at the request. A negative delay counts as 0,
// and a rate of 0 or less means a single call.
void Scheduler::invoke(Component* owner, const std::string& name, double delay, double rate) {
    if (!owner->hasMethod(name)) {
        log::error("Trying to invoke method " + owner->typeName() + "." + name + " couldn't be called.");
        return;
    }
    invocations().push_back(Invocation{nextInvokeSeq++, owner->handle(), owner, name,
                                       Time::time() + std::max(0.0, delay), rate});
}

// A null name cancels every call of this owner.
void Scheduler::cancelInvoke(const Component* owner, const std::string* name) {
    for (auto& inv : invocations())
        if (inv.ownerPtr == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, const std::string& name) {
    for (auto& inv : invocations())
        if (!inv.cancelled && inv.ownerPtr == owner && inv.name == name && ownerAlive(inv.owner)) return true;
    return false;
}

void Scheduler::runInvokes() {
    auto& all = invocations();
    double now = Time::time();
    // Due calls in order of due time, then of request.
    std::vector<size_t> due;
    for (size_t i = 0; i < all.size(); ++i)
        if (!all[i].cancelled && now >= all[i].due - Time::HalfStep) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return all[a].due < all[b].due; });
    // Indices and iterators do not survive calls that add entries, but seq numbers do.
    std::vector<uint64_t> seqs;
    for (size_t i : due) seqs.push_back(all[i].seq);
    for (uint64_t seq : seqs) {
        auto it = std::find_if(all.begin(), all.end(), [seq](const Invocation& x) { return x.seq == seq; });
        if (it == all.end() || it->cancelled) continue;
        auto h = it->owner.lock();
        if (!h || !h->ptr) {
            it->cancelled = true;
            continue;
        }
        std::string name = it->name;
        // Settled before the call, so a method that cancels itself has the last word. The next
        // time counts from the old due time, which avoids drift: due 1.0 at rate 0.5 becomes 1.5
        // even if it is now 2.2. Each pass makes at most one call per entry, so late ones catch up
        // over several passes.
        if (it->rate > 0)
            it->due += it->rate;
        else
            it->cancelled = true;
        static_cast<Component*>(h->ptr)->callMethod(name);  // may add or cancel invocations
    }
    std::erase_if(all, [](const Invocation& x) { return x.cancelled || !ownerAlive(x.owner); });
}

void Scheduler::clear() {
    // The entries hold bare handles, so the frames must be destroyed before the list is emptied.
    // Not to be called from inside a running coroutine.
    for (auto& r : running()) r.h.destroy();
    running().clear();
    invocations().clear();
}

}  // namespace engine
