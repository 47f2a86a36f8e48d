#pragma once
// Keep-one-copy components: the first copy that starts persists across scene loads; copies in later
// scenes remove their own object. DontDestoryIngame and DontDestroy behave the same, each with its
// own instance.
#include "platform/engine/Component.h"

template <class Self>
class KeepFirstCopy : public engine::Component {
public:
    static inline engine::Ref<Self> instance;
    void start() override {
        Self* first = instance.get();
        if (first && first != static_cast<Self*>(this)) {
            engine::destroy(gameObject());
            return;
        }
        instance = static_cast<Self*>(this);
        engine::dontDestroyOnLoad(gameObject());
    }
};

class DontDestroy : public KeepFirstCopy<DontDestroy> {};
class DontDestoryIngame : public KeepFirstCopy<DontDestoryIngame> {};
