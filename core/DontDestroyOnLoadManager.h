#pragma once
// Objects made persistent through here are remembered so they can all be dropped at once.
#include <vector>

#include "platform/engine/GameObject.h"

class DontDestroyOnLoadManager {
public:
    static void DontDestroyOnLoad(engine::GameObject* go);
    static void DestroyAll();
    static std::vector<engine::Ref<engine::GameObject>>& objects() { return _ddolObjects; }

private:
    static inline std::vector<engine::Ref<engine::GameObject>> _ddolObjects;
};
