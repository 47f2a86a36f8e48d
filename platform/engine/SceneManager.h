#pragma once
// Scenes by build index. A load happens at the end of the frame, after that frame's destroys:
// every object not kept with dontDestroyOnLoad goes, then the scene's objects are built.
#include <functional>
#include <string>

#include "platform/engine/Event.h"

namespace engine {

class SceneManager {
public:
    static void loadScene(int index);
    static int activeSceneIndex() { return active_; }
    static const std::string& activeSceneName() { return activeName_; }
    static bool loadPending() { return pending_ >= 0; }
    static int pendingIndex() { return pending_; }

    // Builds the objects of scene `index`; set by the asset loader. Returns false if the scene is missing.
    using Loader = std::function<bool(int index, std::string& nameOut)>;
    static void setLoader(Loader l) { loader_ = std::move(l); }
    // The loader reset() goes back to (the asset loader installs itself as this).
    static void setDefaultLoader(Loader l) {
        defaultLoader_ = l;
        loader_ = std::move(l);
    }

    // Raised after a scene has been built (index).
    static Event<int>& sceneLoaded();

    // Engine side: runs a pending load now.
    static void processPendingLoad();
    static void reset();

private:
    static int active_;
    static int pending_;
    static std::string activeName_;
    static Loader loader_;
    static Loader defaultLoader_;
};

}  // namespace engine
