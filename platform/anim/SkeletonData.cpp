#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

std::map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> c;
    return c;
}

bool readFloats(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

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

const AnimClip* SkeletonData::findClip(const std::string& clip) const {
    for (auto& c : clips)
        if (c.name == clip) return &c;
    return nullptr;
}

int SkeletonData::findBone(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& name, std::string& error) {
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
            if (!readFloats(j["bounds"], r, 4) || r[2] < 0 || r[3] < 0) {
                error = "\"bounds\" must be [x, y, width, height]";
                return nullptr;
            }
            d->bounds = {r[0], r[1], r[2], r[3]};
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
            d->skins.push_back(skin);
        }
        d->defaultSkin = j.value("defaultSkin", d->skins.empty() ? std::string() : d->skins.front().name);
        if (!d->defaultSkin.empty() && !d->findSkin(d->defaultSkin)) {
            error = "default skin \"" + d->defaultSkin + "\" is not among the skins";
            return nullptr;
        }
        for (const json& b : j.value("bones", json::array())) {
            BoneDef bone;
            bone.name = b.at("name").get<std::string>();
            if (b.contains("parent")) {
                bone.parent = d->findBone(b["parent"].get<std::string>());
                if (bone.parent < 0) {
                    error = "bone \"" + bone.name + "\": parent must be listed before it";
                    return nullptr;
                }
            }
            float p[2] = {0, 0};
            if (b.contains("position") && !readFloats(b["position"], p, 2)) {
                error = "bone \"" + bone.name + "\": \"position\" must be [x, y]";
                return nullptr;
            }
            bone.position = {p[0], p[1]};
            d->bones.push_back(bone);
        }
        for (const json& c : j.value("clips", json::array())) {
            AnimClip clip;
            clip.name = c.at("name").get<std::string>();
            clip.duration = c.at("duration").get<float>();
            clip.loop = c.value("loop", false);
            if (!(clip.duration > 0)) {
                error = "clip \"" + clip.name + "\": duration must be above 0";
                return nullptr;
            }
            for (const json& e : c.value("events", json::array())) {
                AnimEventDef ev{e.at("name").get<std::string>(), e.at("time").get<float>()};
                if (ev.time < 0 || ev.time > clip.duration) {
                    error = "clip \"" + clip.name + "\": event \"" + ev.name + "\" lies outside the clip";
                    return nullptr;
                }
                clip.events.push_back(ev);
            }
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimEventDef& a, const AnimEventDef& b) { return a.time < b.time; });
            d->clips.push_back(std::move(clip));
        }
    } catch (const json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second;
    std::shared_ptr<const SkeletonData> result;
    std::string file = "skeletons/" + name + ".json";
    if (!validName(name)) {
        log::error("skeleton name \"" + name + "\" is not a plain name");
    } else if (auto text = Assets::readText(file)) {
        std::string error;
        result = parse(*text, name, error);
        if (!result) log::error(file + ": " + error);
    } else {
        log::error(file + ": missing");
    }
    // A bad file is reported once, not on every object that names it.
    cache()[name] = result;
    return result;
}

void SkeletonData::clearCache() { cache().clear(); }

}  // namespace engine
