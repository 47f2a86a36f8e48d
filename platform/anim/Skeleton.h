#pragma once
// A skeleton on an object: its skin, whole-skeleton colour (tint and alpha) and bones, read from
// assets/skeletons/NAME.json. The drivers (AnimController, AnimPlayer) play its clips.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Describable.h"

namespace engine {

struct Bone {
    std::string name;
    int parent = -1;
    Vec2 localPosition;  // relative to the parent bone; aiming code writes it
};

class Skeleton : public Component, public Describable {
public:
    int sortingOrder = 0;  // as SpriteRenderer's: higher draws on top

    // What a player sees of it in a dump: where it stands, its skin, clip and colour.
    void describe(Description& d) const override;
    void fields(Fields& f) override;
    void awake() override;
    // Reads the named skeleton file now if it has not been read yet (a hidden object's skeleton
    // has not woken, and a driver may play on it before it is shown).
    void load();

    // Loads another skeleton file; false (and the skeleton left empty) when it cannot be read.
    bool setSkeleton(const std::string& name);
    const std::string& skeletonName() const { return skeletonName_; }
    const SkeletonData* data() const { return data_.get(); }
    const AnimClip* findClip(const std::string& clip) const { return data_ ? data_->findClip(clip) : nullptr; }

    bool hasSkin(const std::string& skin) const { return data_ && data_->findSkin(skin); }
    // An unknown skin is logged and the current one kept.
    bool setSkin(const std::string& skin);
    const std::string& skin() const { return skin_; }

    // The whole-skeleton colour: setColor writes all four channels, setAlpha only the alpha.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }

    Bone* findBone(const std::string& bone);
    const std::vector<Bone>& bones() const { return bones_; }
    // A bone's position in the skeleton's space and in the world.
    Vec2 bonePosition(const Bone& b) const;
    Vec3 boneWorldPosition(const Bone& b) const;

    // Where a skeleton without parts stands: its rectangle in the world, in its skin's colour times the
    // tint, at the skeleton's alpha.
    struct DrawInfo {
        Color color;  // rgb: skin colour times tint; a: the skeleton's alpha
        Rect worldRect;
    };
    DrawInfo drawInfo() const;

    // A bone placed by the current clip at the driver's play head, in the skeleton's own space.
    struct BonePose {
        Vec2 position;
        float angle = 0;  // degrees counter-clockwise
    };
    // One entry per bone: the rest pose moved by the playing clip's keys.
    std::vector<BonePose> pose() const;
    // The play head of the driver on this object or the nearest one above it (0 without one).
    double clipTime() const;
    // The sprite the current skin shows in each slot ("" for none).
    const std::vector<std::string>* slotSprites() const;

    // The clip the driver is playing, for the label and the dump.
    const std::string& currentClip() const { return currentClip_; }
    void setCurrentClip(const std::string& clip) { currentClip_ = clip; }

private:
    void applyData();

    std::string skeletonName_;
    std::string skin_;
    Color color_ = Color::white();
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::string currentClip_;
};

}  // namespace engine
