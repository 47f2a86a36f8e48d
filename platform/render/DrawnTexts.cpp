/*
 * Collects a frame's texts in drawing order and turns them into JSON. The order of calls matters:
 * cover marks only entries added before it, so each picture has to be reported between the texts
 * it follows and those it precedes.
 */
#include "platform/render/DrawnTexts.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace engine {

void DrawnTexts::cover(int x, int y, int w, int h) {
    // One rect must contain the whole text: a pixel sticking out leaves it uncovered, and two
    // rects are not joined.
    for (Entry& e : entries_)
        if (e.x >= x && e.y >= y && e.x + e.w <= x + w && e.y + e.h <= y + h) e.covered = true;
}

std::string DrawnTexts::json() const {
    auto rgba = [](Color c) {
        // Clamping first keeps bright colours within 255; 0.5 becomes 127.5 and rounds to 128.
        auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return nlohmann::json{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    };
    std::string out = "[";
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        nlohmann::json line = {{"path", e.path},       {"text", e.text},         {"rect", {e.x, e.y, e.w, e.h}},
                               {"fill", rgba(e.fill)}, {"outline", rgba(e.outline)}, {"covered", e.covered}};
        // Texts come from data and translations: keep invalid UTF-8 from failing the whole list.
        out += (i ? ",\n " : "\n ") + line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return out + "\n]";
}

bool DrawnTexts::write(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json() << "\n";
    // A file that did not open also shows up here, since its stream is already in a failed state.
    if (!out) {
        log::error("text list " + file + " could not be written");
        return false;
    }
    log::info("text list written: " + file);
    return true;
}

}  // namespace engine
