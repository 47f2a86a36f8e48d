#pragma once
// Data under assets/: object templates (templates/NAME.json), scenes (scenes/NN-Name.json) and the
// files they name. Templates and scenes share one format:
//   { "name": "Root", "active": true, "tag": "...", "layer": 0,
//     "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//     "components": [ { "component": "Text", "text": "Hi", "target": "@Root/Child" } ],
//     "children": [ ... ] }
// A node may instead say { "template": "NAME", ...overrides of name/active/position/rotation/scale }.
// A scene file is { "name": "Home", "objects": [ node, ... ] }.
// Anything the loader does not know (component, field, reference, template) is an error naming the
// file and the path; the object is not built.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

class Assets {
public:
    static void setRoot(const std::string& dir);
    static const std::string& root();
    static std::string path(const std::string& relative);
    // Reads a file under the asset root; relative paths with ".." are refused.
    static std::optional<std::string> readText(const std::string& relative, size_t maxBytes = 8u << 20);
    static bool exists(const std::string& relative);
    static std::vector<std::string> list(const std::string& relativeDir, const std::string& extension);

    // Builds a copy of a template, named "NAME(Clone)"; nullptr (and a logged error) on a load error.
    static GameObject* instantiate(const std::string& templateName, GameObject* parent = nullptr);
    static GameObject* instantiate(const std::string& templateName, Vec3 position, GameObject* parent = nullptr);
    struct InstantiateOptions {
        std::optional<Vec3> position;     // world position
        std::optional<Vec3> eulerAngles;  // world rotation
        // Runs on the built tree before any awake (networked copies bind their view here).
        std::function<void(GameObject*)> beforeAwake;
    };
    static GameObject* instantiate(const std::string& templateName, const InstantiateOptions& options,
                                   GameObject* parent = nullptr);
    static bool templateExists(const std::string& templateName);

    // Builds the objects of a JSON text as if it were a file with this name (tests use it).
    static GameObject* instantiateJson(const std::string& json, const std::string& fileName, GameObject* parent = nullptr);
    static bool loadSceneJson(const std::string& json, const std::string& fileName, std::string* sceneName = nullptr);

    // Scene file of a build index ("scenes/01-Home.json" for 1); "" when there is none.
    static std::string sceneFile(int index);
    static bool loadScene(int index, std::string& nameOut);

    // The last load error text (empty after a good load).
    static const std::string& lastError();
};

}  // namespace engine
