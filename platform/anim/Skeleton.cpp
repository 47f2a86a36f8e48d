/*
 * Holds one object's view of shared skeleton data: its own bone positions, skin and tint, and
 * works out from them where bones and the whole figure stand. load or setSkeleton fetches the
 * data, and applyData then rebuilds the bones and resets the skin. A driver sets the clip name,
 * while pose asks the nearest driver for the play head and samples the clip afresh on each call,
 * so no animated pose is stored.
 */
#include "platform/anim/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimDriver.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

KR_COMPONENT(Skeleton);

void Skeleton::fields(Fields& f) {
    f("skeleton", skeletonName_);
    f("skin", skin_);
    f("color", color_);
    f("sortingOrder", sortingOrder);
}

void Skeleton::awake() { load(); }

void Skeleton::load() {
    if (!data_ && !skeletonName_.empty()) {
        // setSkeleton resets skin_ to the data's default, so the configured skin is saved first
        // and put back afterwards. If the data lacks it, setSkin warns and the default stays.
        std::string wanted = skin_;
        setSkeleton(skeletonName_);
        if (!wanted.empty()) setSkin(wanted);
    }
}

bool Skeleton::setSkeleton(const std::string& name) {
    skeletonName_ = name;
    data_ = SkeletonData::load(name);
    applyData();
    return data_ != nullptr;
}

void Skeleton::applyData() {
    // Pointers from findBone end here, as the bones are rebuilt. Each skeleton has its own copies,
    // so moving a bone leaves the shared data and other objects untouched.
    bones_.clear();
    skin_.clear();
    if (!data_) return;
    for (const BoneDef& b : data_->bones) bones_.push_back({b.name, b.parent, b.position});
    skin_ = data_->defaultSkin;
}

bool Skeleton::setSkin(const std::string& skin) {
    if (!hasSkin(skin)) {
        log::warning("skeleton \"" + skeletonName_ + "\" on " + gameObject()->path() + " has no skin \"" + skin + "\"");
        return false;
    }
    skin_ = skin;
    return true;
}

Bone* Skeleton::findBone(const std::string& bone) {
    for (Bone& b : bones_)
        if (b.name == bone) return &b;
    return nullptr;
}

namespace {
Vec2 rotated(Vec2 v, float degrees) {
    float a = degrees * math::Deg2Rad, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec2 Skeleton::bonePosition(const Bone& b) const {
    // Parents come first in the list, so a bone's rest pose builds on theirs.
    Vec2 p = b.localPosition;
    // Climbs to the root, at each step turning by the parent's rest rotation and adding its
    // position; clip movement is not included. A bone at (1, 0) under a root at (2, 0) with rest
    // rotation 90 comes out at (2, 1).
    for (int i = b.parent; i >= 0 && i < static_cast<int>(bones_.size()); i = bones_[i].parent) {
        float rest = data_ && i < static_cast<int>(data_->bones.size()) ? data_->bones[i].rotation : 0;
        p = rotated(p, rest) + bones_[i].localPosition;
    }
    return p;
}

std::vector<Skeleton::BonePose> Skeleton::pose() const {
    std::vector<BonePose> out(bones_.size());
    const AnimClip* clip = currentClip_.empty() ? nullptr : findClip(currentClip_);
    auto t = static_cast<float>(clip ? clipTime() : 0);
    std::vector<Vec2> shift(bones_.size());
    std::vector<float> turn(bones_.size(), 0.0f);
    if (clip)
        for (const BoneTimeline& tl : clip->bones)
            if (tl.bone >= 0 && tl.bone < static_cast<int>(bones_.size())) {
                // Keys are offsets from the rest pose, so bones without a timeline keep zero shift
                // and turn.
                shift[tl.bone] = tl.translationAt(t);
                turn[tl.bone] = tl.rotationAt(t);
            }
    for (size_t i = 0; i < bones_.size(); ++i) {
        float rest = data_ && i < data_->bones.size() ? data_->bones[i].rotation : 0;
        Vec2 local = bones_[i].localPosition + shift[i];
        int parent = bones_[i].parent;
        // The parent's entry must already be filled in, which holds because parents have lower
        // indices. Angles add up: a parent at rest 30 turned by 15 stands at 45, and a child with
        // rest 10 and no turn at 55.
        if (parent >= 0 && parent < static_cast<int>(i)) {
            out[i].position = out[parent].position + rotated(local, out[parent].angle);
            out[i].angle = out[parent].angle + rest + turn[i];
        } else {
            out[i].position = local;
            out[i].angle = rest + turn[i];
        }
    }
    return out;
}

double Skeleton::clipTime() const {
    // Searches upwards, the counterpart of AnimDriver::skeleton, which searches its own object and
    // then downwards.
    for (GameObject* g = gameObject(); g; g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        if (auto* d = g->getComponent<AnimDriver>()) return d->clipTime();
    return 0;
}

const std::vector<std::string>* Skeleton::slotSprites() const {
    // Null means no data or no such skin; otherwise the entries follow the order of the data's
    // slots.
    if (!data_) return nullptr;
    const SkinDef* s = data_->findSkin(skin_);
    return s ? &s->sprites : nullptr;
}

Vec3 Skeleton::boneWorldPosition(const Bone& b) const { return transform().transformPoint(Vec3(bonePosition(b))); }

Skeleton::DrawInfo Skeleton::drawInfo() const {
    DrawInfo d;
    Color skinColour = Color::white();
    if (data_)
        if (const SkinDef* s = data_->findSkin(skin_)) skinColour = s->color;
    d.color = {skinColour.r * color_.r, skinColour.g * color_.g, skinColour.b * color_.b, color_.a};
    // Without data a unit square stands in, centred on the origin in x and resting on it in y.
    Rect r = data_ ? data_->bounds : Rect{-0.5f, 0, 1, 1};
    Affine m = transform().localToWorld();
    Vec3 corners[4] = {m.apply({r.x, r.y, 0}), m.apply({r.x + r.w, r.y, 0}), m.apply({r.x, r.y + r.h, 0}),
                       m.apply({r.x + r.w, r.y + r.h, 0})};
    // The box around all four corners stays upright and has no negative size, even under rotation
    // or mirroring: a 2 by 1 rectangle turned by 90 degrees gives 1 by 2.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    d.worldRect = {x0, y0, x1 - x0, y1 - y0};
    return d;
}

}  // namespace engine

namespace engine {

void Skeleton::describe(Description& d) const {
    d.text("skeleton", skeletonName_);
    // Skin and clip are left out while empty.
    if (!skin_.empty()) d.text("skin", skin_);
    if (!currentClip_.empty()) d.text("clip", currentClip_);
    d.vec("position", transform().position().xy());
    d.color("color", color_, color_.a);
}

}  // namespace engine
