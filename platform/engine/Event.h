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
        auto copy = std::make_shared<std::vector<Entry>>(*entries_);
        copy->push_back(std::move(e));
        entries_ = copy;
        return entries_->back().id;
    }
    void remove(int id) {
        auto copy = std::make_shared<std::vector<Entry>>(*entries_);
        std::erase_if(*copy, [id](const Entry& e) { return e.id == id; });
        entries_ = copy;
    }
    void clear() { entries_ = std::make_shared<std::vector<Entry>>(); }
    size_t size() const { return entries_->size(); }

    void invoke(Args... args) const {
        auto snapshot = entries_;
        for (const Entry& e : *snapshot) {
            if (e.owned) {
                auto h = e.owner.lock();
                if (!h || !h->ptr) continue;
            }
            if (!stillRegistered(e.id)) continue;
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
    bool stillRegistered(int id) const {
        for (const Entry& e : *entries_)
            if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    int nextId_ = 1;
};

}  // namespace engine
