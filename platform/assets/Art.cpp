/*
 * Answers whether a sprite has a picture and how large it is, from SVG files under the asset root
 * or from PNG pictures registered at run time. The lookups share one State: run-time pictures are
 * asked first, then cached answers, then the disk through Assets. Sizes come from a light text
 * scan of the root svg element, not from an XML parser. clearCache has to follow a change of asset
 * root, since the cached answers describe the old files.
 */
#include "platform/assets/Art.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/assets/Assets.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// infos keeps failures too, as nullopt, so a file without a size is read and warned about once.
// runtime stays through clearCache, because its pictures do not come from the asset root.
struct State {
#ifdef KR_DEV_TOOLS
    bool strict = true;
#else
    bool strict = false;
#endif
    std::map<std::string, std::optional<Art::Info>> infos;
    std::set<std::string> reported;
    // Art files seen to exist: every template copy asks again, and the files stay while the root does.
    std::set<std::string, std::less<>> present;
    std::map<std::string, std::pair<std::string, Art::Info>> runtime;
};

State& state() {
    static State s;
    return s;
}

// Dots and slashes are refused, so a name cannot carry a folder or its own extension. The cast
// matters because isalnum is undefined for negative char values.
bool plainName(const std::string& n) {
    if (n.empty() || n.size() > 120) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// The value of attr="..." inside the root element's text, or "".
std::string attribute(const std::string& root, const std::string& attr) {
    size_t p = 0;
    while ((p = root.find(attr + "=", p)) != std::string::npos) {
        // The character before the name must be a space, or a search for width would stop at
        // stroke-width="2" and return 2.
        bool boundary = p == 0 || std::isspace(static_cast<unsigned char>(root[p - 1]));
        size_t q = p + attr.size() + 1;
        if (boundary && q < root.size() && (root[q] == '"' || root[q] == '\'')) {
            size_t end = root.find(root[q], q + 1);
            if (end == std::string::npos) return "";
            return root.substr(q + 1, end - q - 1);
        }
        p = q;
    }
    return "";
}

// Returns how many numbers it found, at most n; entries past that keep what the caller put there.
// "0 0 120 80" gives 4, and parseInfo takes the last two as width and height.
int readNumbers(const std::string& s, float* out, int n) {
    const char* c = s.c_str();
    int got = 0;
    while (got < n && *c) {
        char* end = nullptr;
        float v = std::strtof(c, &end);
        if (end == c) {
            ++c;  // separators: spaces, commas
            continue;
        }
        out[got++] = v;
        c = end;
    }
    return got;
}

}  // namespace

std::string Art::file(const std::string& sprite) { return plainName(sprite) ? "art/" + sprite + ".svg" : ""; }

bool Art::exists(const std::string& sprite) {
    if (state().runtime.count(sprite) || state().present.count(sprite)) return true;
    std::string f = file(sprite);
    if (f.empty() || !Assets::exists(f)) return false;
    state().present.insert(sprite);
    return true;
}

std::optional<Art::Info> Art::parseInfo(const std::string& svg) {
    size_t start = svg.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    size_t end = svg.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    std::string root = svg.substr(start, end - start);
    Info info;
    float box[4] = {0, 0, 0, 0};
    if (readNumbers(attribute(root, "viewBox"), box, 4) == 4) {
        info.width = box[2];
        info.height = box[3];
    }
    // An explicit width or height overrides the viewBox one, each on its own: a 120 by 80 viewBox
    // with width="60" gives 60 by 80.
    float v = 0;
    if (readNumbers(attribute(root, "width"), &v, 1) == 1) info.width = v;
    if (readNumbers(attribute(root, "height"), &v, 1) == 1) info.height = v;
    // Negated so that a NaN, which strtof can produce, is refused along with zero and negative
    // sizes.
    if (!(info.width > 0) || !(info.height > 0)) return std::nullopt;
    float slice[4] = {0, 0, 0, 0};
    if (readNumbers(attribute(root, "data-slice"), slice, 4) == 4) {
        info.left = slice[0];
        info.top = slice[1];
        info.right = slice[2];
        info.bottom = slice[3];
    }
    return info;
}

std::optional<Art::Info> Art::info(const std::string& sprite) {
    if (auto r = state().runtime.find(sprite); r != state().runtime.end()) return r->second.second;
    auto& infos = state().infos;
    auto it = infos.find(sprite);
    if (it != infos.end()) return it->second;
    std::optional<Info> result;
    if (exists(sprite))
        if (auto text = Assets::readText(file(sprite), 1u << 20)) {
            result = parseInfo(*text);
            if (!result) log::warning(file(sprite) + ": the root element gives no size");
        }
    infos[sprite] = result;
    return result;
}

bool Art::missingIsError() { return state().strict; }
void Art::setMissingIsError(bool on) { state().strict = on; }

bool Art::reportMissing(const std::string& sprite, const std::string& where) {
    // insert tells whether the name is new, so a sprite missing in several places is logged with
    // the first place only, until clearCache.
    if (!state().reported.insert(sprite).second) return false;
    log::warning("no art for sprite " + sprite + (where.empty() ? "" : " (" + where + ")"));
    return true;
}

void Art::setRuntimeImage(const std::string& sprite, std::string png, float width, float height) {
    Info info;
    info.width = width;
    info.height = height;
    state().runtime[sprite] = {std::move(png), info};
    state().infos.erase(sprite);
}

// The pointer leads into the runtime map. Adding other sprites keeps it valid, but setRuntimeImage
// on the same name changes the bytes behind it.
const std::string* Art::runtimeImage(const std::string& sprite) {
    auto it = state().runtime.find(sprite);
    return it == state().runtime.end() ? nullptr : &it->second.first;
}

void Art::clearCache() {
    state().infos.clear();
    state().reported.clear();
    state().present.clear();
}

}  // namespace engine
