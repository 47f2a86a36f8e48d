/*
 * Turns a skeleton's JSON text into checked, read-only data, and samples its key frames. load
 * looks in a cache shared by all callers, then reads the file, has parse build the data and checks
 * that the sprites have art. parse resolves names to indices as it goes, so bones are read before
 * slots, slots before skins, and bones before clips. It returns nothing unless the whole text
 * passes, so the playback and pose code can rely on ordered parents, positive durations and sorted
 * events and keys.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/Art.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// A null entry records a skeleton that failed to load.
std::map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> c;
    return c;
}

// Extra elements are ignored: [1, 2, 3] read with n = 2 gives 1 and 2. On failure out may be
// partly written, so callers must discard it.
bool readFloats(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// The name becomes part of a file path, so separators and ".." are refused to keep it within the
// skeletons folder.
bool validName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos &&
           n.find("..") == std::string::npos;
}

}  // namespace

const SkinDef* SkeletonData::findSkin(const std::string& skin) const {
    for (auto& s : skins)
        if (s.name == skin) return &s;
    return nullptr;
}

// The result points into this object's clips, so it lasts no longer than the object does;
// ClipPlayback keeps such a pointer between frames. The first of several equal names wins.
const AnimClip* SkeletonData::findClip(const std::string& clip) const {
    for (auto& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

// The index is what BoneDef::parent, SlotDef::bone and BoneTimeline::bone store, so the order of
// bones must not change after parsing.
int SkeletonData::findBone(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& name, std::string& error) {
    // The last argument turns off exceptions for bad syntax, which shows up as a discarded value
    // instead. Missing required keys and wrong types further down do throw, and the catch at the
    // end turns them into an error text.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    d->name = name;
    try {
        if (j.contains("bounds")) {
            float r[4];
            // A width or height of 0 is accepted.
            if (!readFloats(j["bounds"], r, 4) || r[2] < 0 || r[3] < 0) {
                error = "\"bounds\" must be [x, y, width, height]";
                return nullptr;
            }
            d->bounds = {r[0], r[1], r[2], r[3]};
        }
        if (j.contains("unitsPerPixel")) {
            d->unitsPerPixel = j["unitsPerPixel"].get<float>();
            if (!(d->unitsPerPixel > 0)) {
                error = "\"unitsPerPixel\" must be above 0";
                return nullptr;
            }
        }
        for (const json& b : j.value("bones", json::array())) {
            BoneDef bone;
            bone.name = b.at("name").get<std::string>();
            if (b.contains("parent")) {
                // The search sees only bones already added, so a bone cannot name itself or a
                // later one. Parent indices are therefore lower than the bone's own and cycles
                // cannot arise; Skeleton::pose and bonePosition depend on this.
                bone.parent = d->findBone(b["parent"].get<std::string>());
                if (bone.parent < 0) {
                    error = "bone \"" + bone.name + "\": parent must be listed before it";
                    return nullptr;
                }
            }
            // These zeros stand when the file gives no position.
            float p[2] = {0, 0};
            if (b.contains("position") && !readFloats(b["position"], p, 2)) {
                error = "bone \"" + bone.name + "\": \"position\" must be [x, y]";
                return nullptr;
            }
            bone.position = {p[0], p[1]};
            bone.rotation = b.value("rotation", 0.0f);
            d->bones.push_back(bone);
        }
        for (const json& sl : j.value("slots", json::array())) {
            SlotDef slot;
            slot.name = sl.at("name").get<std::string>();
            slot.bone = d->findBone(sl.at("bone").get<std::string>());
            if (slot.bone < 0) {
                error = "slot \"" + slot.name + "\": no bone \"" + sl["bone"].get<std::string>() + "\"";
                return nullptr;
            }
            float p[2] = {0, 0};
            if (sl.contains("pivot") && !readFloats(sl["pivot"], p, 2)) {
                error = "slot \"" + slot.name + "\": \"pivot\" must be [x, y]";
                return nullptr;
            }
            slot.pivot = {p[0], p[1]};
            d->slots.push_back(slot);
        }
        for (const json& s : j.value("skins", json::array())) {
            SkinDef skin;
            skin.name = s.at("name").get<std::string>();
            float c[3] = {1, 1, 1};
            if (s.contains("color") && !readFloats(s["color"], c, 3)) {
                error = "skin \"" + skin.name + "\": \"color\" must be [r, g, b]";
                return nullptr;
            }
            skin.color = {c[0], c[1], c[2], 1};
            // One entry per slot, in slot order, with "" where the skin shows nothing. For slots
            // body and head, a skin that names only head with sprite h1 gets "" and h1.
            skin.sprites.assign(d->slots.size(), "");
            // The named copy must outlive the loop: items() refers to the object it is called on,
            // and a temporary from value() would be gone before the first step.
            const json sprites = s.value("sprites", json::object());
            for (auto& [slotName, sprite] : sprites.items()) {
                auto it = std::find_if(d->slots.begin(), d->slots.end(), [&](const SlotDef& sl) { return sl.name == slotName; });
                if (it == d->slots.end()) {
                    error = "skin \"" + skin.name + "\": no slot \"" + slotName + "\"";
                    return nullptr;
                }
                skin.sprites[it - d->slots.begin()] = sprite.get<std::string>();
            }
            d->skins.push_back(skin);
        }
        // If the file names no default, the first skin serves; with no skins the name stays empty,
        // which the next check lets through.
        d->defaultSkin = j.value("defaultSkin", d->skins.empty() ? std::string() : d->skins.front().name);
        if (!d->defaultSkin.empty() && !d->findSkin(d->defaultSkin)) {
            error = "default skin \"" + d->defaultSkin + "\" is not among the skins";
            return nullptr;
        }
        for (const json& c : j.value("clips", json::array())) {
            AnimClip clip;
            clip.name = c.at("name").get<std::string>();
            clip.duration = c.at("duration").get<float>();
            clip.loop = c.value("loop", false);
            // ClipPlayback wraps a looping clip by subtracting its duration, so a duration of 0
            // would make no progress.
            if (!(clip.duration > 0)) {
                error = "clip \"" + clip.name + "\": duration must be above 0";
                return nullptr;
            }
            for (const json& e : c.value("events", json::array())) {
                AnimEventDef ev{e.at("name").get<std::string>(), e.at("time").get<float>()};
                // Both ends are allowed: an event at exactly the duration still fires as the clip
                // ends or wraps.
                if (ev.time < 0 || ev.time > clip.duration) {
                    error = "clip \"" + clip.name + "\": event \"" + ev.name + "\" lies outside the clip";
                    return nullptr;
                }
                clip.events.push_back(ev);
            }
            const json timelines = c.value("bones", json::object());
            for (auto& [boneName, keys] : timelines.items()) {
                BoneTimeline tl;
                tl.bone = d->findBone(boneName);
                if (tl.bone < 0) {
                    error = "clip \"" + clip.name + "\": no bone \"" + boneName + "\"";
                    return nullptr;
                }
                // A missing "rotate" gives an empty list, and the bone then keeps its rest angle;
                // "translate" works the same way.
                for (const json& k : keys.value("rotate", json::array())) {
                    float f[2];
                    if (!readFloats(k, f, 2)) {
                        error = "clip \"" + clip.name + "\", bone \"" + boneName + "\": a rotate key is [time, degrees]";
                        return nullptr;
                    }
                    tl.rotate.emplace_back(f[0], f[1]);
                }
                for (const json& k : keys.value("translate", json::array())) {
                    float f[3];
                    if (!readFloats(k, f, 3)) {
                        error = "clip \"" + clip.name + "\", bone \"" + boneName + "\": a translate key is [time, x, y]";
                        return nullptr;
                    }
                    tl.translate.emplace_back(f[0], Vec2{f[1], f[2]});
                }
                auto byTime = [](const auto& a, const auto& b) { return a.first < b.first; };
                // sample needs ascending times. The sort is stable so that two keys at one time
                // keep their file order and make a jump: with (1, 10) then (1, 50) the angle
                // reaches 10 at time 1 and continues from 50.
                std::stable_sort(tl.rotate.begin(), tl.rotate.end(), byTime);
                std::stable_sort(tl.translate.begin(), tl.translate.end(), byTime);
                clip.bones.push_back(std::move(tl));
            }
            // ClipPlayback steps through events with a single index and stops at the first one
            // still ahead, so an earlier event listed after it would be held back.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimEventDef& a, const AnimEventDef& b) { return a.time < b.time; });
            d->clips.push_back(std::move(clip));
        }
    } catch (const json::exception& e) {
        // The partly built data is dropped along with the exception, and the caller sees only null
        // and this text.
        error = e.what();
        return nullptr;
    }
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& name) {
    auto it = cache().find(name);
    // A remembered failure is returned here too, as null, without reading the file again.
    if (it != cache().end()) return it->second;
    std::shared_ptr<const SkeletonData> result;
    std::string file = "skeletons/" + name + ".json";
    if (!validName(name)) {
        log::error("skeleton name \"" + name + "\" is not a plain name");
    } else if (auto text = Assets::readText(file)) {
        std::string error;
        auto parsed = parse(*text, name, error);
        if (!parsed) {
            log::error(file + ": " + error);
        } else {
            std::vector<std::string> missing;
            // spriteNames lists each sprite once, so a sprite shared by several skins is reported
            // once per file.
            for (const std::string& sprite : parsed->spriteNames())
                if (!Art::exists(sprite)) missing.push_back(sprite);
            // Art decides how strict to be: either one missing sprite rejects the whole skeleton,
            // or the skeleton is kept and the gaps are only reported.
            if (!missing.empty() && Art::missingIsError()) {
                for (const std::string& m : missing) log::error(file + ": no art for sprite " + m);
                parsed.reset();
            } else {
                for (const std::string& m : missing) Art::reportMissing(m, file);
            }
            result = parsed;
        }
    } else {
        log::error(file + ": missing");
    }
    // A bad file is reported once, not on every object that names it.
    cache()[name] = result;
    return result;
}

// Skeletons that already hold data keep it through their shared pointers; only later loads read
// the files again, including those that failed before.
void SkeletonData::clearCache() { cache().clear(); }

std::vector<std::string> SkeletonData::spriteNames() const {
    std::vector<std::string> out;
    // Names come out in order of first appearance, without the "" of empty slots.
    for (const SkinDef& skin : skins)
        for (const std::string& s : skin.sprites)
            if (!s.empty() && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    return out;
}

namespace {
// Eases in and out between two keys.
float ease(float u) { return u * u * (3 - 2 * u); }

template <class V>
V sample(const std::vector<std::pair<float, V>>& keys, float t, V none) {
    if (keys.empty()) return none;
    // Before the first key its value holds, just as the last value holds after the final key;
    // nothing is extrapolated.
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after t, so t lies between that key and the one before it.
        if (t > keys[i].first) continue;
        float span = keys[i].first - keys[i - 1].first;
        // The eased fraction replaces the linear one. For keys (0, 0) and (1, 90) at t = 0.25,
        // ease gives 0.0625 * 2.5 = 0.15625, so the result is about 14.06 rather than 22.5.
        float u = span > 0 ? ease((t - keys[i - 1].first) / span) : 1;
        return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * u;
    }
    return keys.back().second;
}
}  // namespace

// With no keys both functions return zero, which pose adds to the rest values without effect.
float BoneTimeline::rotationAt(float t) const { return sample(rotate, t, 0.0f); }
Vec2 BoneTimeline::translationAt(float t) const { return sample(translate, t, Vec2{0, 0}); }

}  // namespace engine
