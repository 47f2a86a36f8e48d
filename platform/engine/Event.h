#pragma once
// A multicast event. Handlers may add or remove handlers while it is raised (the list is copied);
// a handler owned by an object is skipped once that object is gone.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int add(Handler h, const Object* owner = nullptr) {
        Entry e{nextId_++, std::move(h), owner != nullptr, {}};
        if (owner) e.owner = owner->handle();
        std::vector<Entry>& list = writable();
        // Handlers whose owner is gone are never called again: drop them, so an event that outlives
        // many short-lived owners stays small.
        std::erase_if(list, [](const Entry& x) { return x.owned && ownerGone(x); });
        list.push_back(std::move(e));
        return list.back().id;
    }
    void remove(int id) {
        std::erase_if(writable(), [id](const Entry& e) { return e.id == id; });
    }
    void clear() { entries_ = std::make_shared<std::vector<Entry>>(); }
    size_t size() const { return entries_->size(); }

    void invoke(Args... args) const {
        auto snapshot = entries_;
        for (const Entry& e : *snapshot) {
            if (e.owned && ownerGone(e)) continue;
            // Only a list changed by a handler (so no longer the snapshot) can have lost this one.
            if (entries_ != snapshot && !stillRegistered(e.id)) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) const { invoke(args...); }

private:
    struct Entry {
        int id;
        Handler fn;
        bool owned;
        std::weak_ptr<ObjectHandle> owner;
    };
    static bool ownerGone(const Entry& e) {
        auto h = e.owner.lock();
        return !h || !h->ptr;
    }
    // The list itself, copied first while an invoke walks it.
    std::vector<Entry>& writable() {
        if (entries_.use_count() > 1) entries_ = std::make_shared<std::vector<Entry>>(*entries_);
        return *entries_;
    }
    bool stillRegistered(int id) const {
        for (const Entry& e : *entries_)
            if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    int nextId_ = 1;
};

}  // namespace engine
