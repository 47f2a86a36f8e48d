#pragma once
// What assets/skeletons/NAME.json holds: the skins (a name and the colour the box is drawn in), the bones
// (name, parent, local position), the clips (name, duration, loop flag, events at times) and the local
// rectangle the skeleton covers. Clips time events only; they move no bones.
//   { "bounds": [-0.5, 0, 1, 2], "defaultSkin": "Blue",
//     "skins": [ { "name": "Blue", "color": [0.2, 0.4, 1] } ],
//     "bones": [ { "name": "root" }, { "name": "Crosshair", "parent": "root", "position": [0.4, 1.5] } ],
//     "clips": [ { "name": "attack", "duration": 0.8, "loop": true,
//                  "events": [ { "name": "attack_event", "time": 0.4 }, { "name": "end_event", "time": 0.8 } ] } ] }
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct AnimEventDef {
    std::string name;
    float time = 0;
};

struct AnimClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimEventDef> events;  // sorted by time
};

struct SkinDef {
    std::string name;
    Color color;
};

struct BoneDef {
    std::string name;
    int parent = -1;  // index into the bone list, -1 for a root bone
    Vec2 position;
};

class SkeletonData {
public:
    std::string name;
    Rect bounds{-0.5f, 0, 1, 1};
    std::string defaultSkin;
    std::vector<SkinDef> skins;
    std::vector<BoneDef> bones;
    std::vector<AnimClip> clips;

    const SkinDef* findSkin(const std::string& skin) const;
    const AnimClip* findClip(const std::string& clip) const;
    int findBone(const std::string& bone) const;

    // Reads skeletons/NAME.json once and keeps it; nullptr (and a logged error) when it is missing or bad.
    static std::shared_ptr<const SkeletonData> load(const std::string& name);
    // Parses a skeleton file's text; nullptr with the reason in `error` when it is malformed.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, const std::string& name, std::string& error);
    static void clearCache();
};

}  // namespace engine
