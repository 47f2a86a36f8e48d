// Scenes: the build index of the scene files and loading one, whole or from a text.
#include <cstdio>

#include "platform/assets/Assets.h"
#include "platform/assets/internal/Loading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace engine {
namespace {

// Turns a build index or a JSON text into the objects of a scene. A static installer registers
// loadScene as the scene manager's default loader during static initialisation. From there an
// index leads to a file name, its text and loadSceneJson, which builds each root node and leaves
// references, errors and awake to finish.
struct SceneLoaderInstaller {
    SceneLoaderInstaller() {
        SceneManager::setDefaultLoader([](int index, std::string& name) { return Assets::loadScene(index, name); });
    }
} installer;

}  // namespace

using namespace loader;

bool Assets::loadSceneJson(const std::string& text, const std::string& fileName, std::string* sceneName) {
    // Parsing without exceptions yields a discarded value on bad JSON, tested below.
    json j = json::parse(text, nullptr, false);
    LoadContext ctx;
    ctx.file = fileName;
    if (j.is_discarded() || !j.is_object()) {
        ctx.error("(file)", "not a JSON object");
        return finish(ctx);
    }
    if (auto n = j.find("name"); n != j.end() && !n->is_string()) ctx.error("name", "expected a string");
    else if (sceneName) *sceneName = j.value("name", std::string());
    auto objs = j.find("objects");
    if (objs == j.end() || !objs->is_array()) {
        ctx.error("objects", "a scene needs a list of objects");
        return finish(ctx);
    }
    // All roots are built before finish resolves references, so an object may refer to one listed
    // after it.
    for (auto& node : *objs)
        if (GameObject* go = buildNode(node, nullptr, ctx, nullptr, nullptr, nullptr)) ctx.roots.push_back(go);
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "objects") ctx.error(k, "unknown field");
    return finish(ctx);
}

std::string Assets::sceneFile(int index) {
    char prefix[8];
    // The index is padded to two digits: 1 gives "01-", which matches "01-Home.json", and 12 gives
    // "12-".
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    for (auto& f : list("scenes", ".json"))
        if (f.rfind(prefix, 0) == 0) return "scenes/" + f;
    return "";
}

bool Assets::loadScene(int index, std::string& nameOut) {
    std::string file = sceneFile(index);
    if (file.empty()) {
        lastErrorText() = "no scene file for index " + std::to_string(index);
        log::error(lastErrorText());
        return false;
    }
    auto text = readText(file);
    if (!text) {
        log::error("could not read " + file);
        return false;
    }
    // The file name is passed on so that errors can name it.
    return loadSceneJson(*text, file, &nameOut);
}

}  // namespace engine
