#pragma once
// What assets/skeletons/NAME.json holds: the skins (a name, the colour of the stand-in shape drawn when
// the skeleton has no parts, and the sprite each slot shows in this skin), the bones (name, parent, local
// position, rest rotation in degrees), the slots (the parts in drawing order: the bone each hangs on and
// the pivot, the point of its sprite in the sprite's own units, y down, that sits on the bone), the clips
// (name, duration, loop flag, events at times, and per bone keys that turn and shift it) and the local
// rectangle the skeleton covers. A sprite's world size is its natural size times "unitsPerPixel".
//   { "bounds": [-0.5, 0, 1, 2], "defaultSkin": "Blue", "unitsPerPixel": 0.01,
//     "skins": [ { "name": "Blue", "color": [0.2, 0.4, 1], "sprites": { "body": "hero_torso_blue" } } ],
//     "bones": [ { "name": "root" }, { "name": "hip", "parent": "root", "position": [0, 0.9], "rotation": 0 } ],
//     "slots": [ { "name": "body", "bone": "hip", "pivot": [40, 90] } ],
//     "clips": [ { "name": "attack", "duration": 0.8, "loop": true,
//                  "events": [ { "name": "attack_event", "time": 0.4 }, { "name": "end_event", "time": 0.8 } ],
//                  "bones": { "hip": { "rotate": [[0, 0], [0.4, -20], [0.8, 0]],
//                                      "translate": [[0, 0, 0], [0.4, 0.1, 0], [0.8, 0, 0]] } } } ] }
// Between keys a bone eases in and out; before the first key and after the last it holds.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct AnimEventDef {
    std::string name;
    float time = 0;
};

struct BoneTimeline {
    int bone = -1;
    std::vector<std::pair<float, float>> rotate;  // time, degrees added to the rest rotation
    std::vector<std::pair<float, Vec2>> translate;  // time, shift of the local position

    float rotationAt(float t) const;
    Vec2 translationAt(float t) const;
};

struct AnimClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimEventDef> events;  // sorted by time
    std::vector<BoneTimeline> bones;
};

struct SkinDef {
    std::string name;
    Color color;
    std::vector<std::string> sprites;  // per slot; "" where this skin shows nothing
};

struct BoneDef {
    std::string name;
    int parent = -1;  // index into the bone list, -1 for a root bone
    Vec2 position;
    float rotation = 0;  // rest rotation, degrees counter-clockwise
};

struct SlotDef {
    std::string name;
    int bone = 0;
    Vec2 pivot;  // in the sprite's own units, from its top-left corner, y down
};

class SkeletonData {
public:
    std::string name;
    Rect bounds{-0.5f, 0, 1, 1};
    std::string defaultSkin;
    std::vector<SkinDef> skins;
    std::vector<BoneDef> bones;
    std::vector<SlotDef> slots;
    std::vector<AnimClip> clips;
    float unitsPerPixel = 0.01f;

    const SkinDef* findSkin(const std::string& skin) const;
    const AnimClip* findClip(const std::string& clip) const;
    int findBone(const std::string& bone) const;

    // Reads skeletons/NAME.json once and keeps it; nullptr (and a logged error) when it is missing or bad.
    static std::shared_ptr<const SkeletonData> load(const std::string& name);
    // Parses a skeleton file's text; nullptr with the reason in `error` when it is malformed.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, const std::string& name, std::string& error);
    static void clearCache();
    // Every sprite the skins name, once each.
    std::vector<std::string> spriteNames() const;
};

}  // namespace engine
