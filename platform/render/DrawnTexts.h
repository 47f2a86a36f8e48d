#pragma once
// The texts one frame drew, where their letters landed and in which fill colour: written as JSON
// beside a screenshot, so a check can hold each text against the picture behind it.
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class DrawnTexts {
public:
    struct Entry {
        std::string path;  // the text's object
        std::string text;
        Color fill;        // as drawn, alpha included
        Color outline{0, 0, 0, 0};
        int x = 0, y = 0, w = 0, h = 0;  // pixels, y down from the window's top
        bool covered = false;  // a picture drawn later lies over all of it (a dialog, a dimming veil)
    };

    void add(Entry e) { entries_.push_back(std::move(e)); }
    // A picture drawn after the texts listed so far, over this pixel rect.
    void cover(int x, int y, int w, int h);
    const std::vector<Entry>& entries() const { return entries_; }
    // A JSON array of {path, text, rect: [x, y, w, h], fill and outline: [r, g, b, a] (0..255),
    // covered}, one text a line.
    std::string json() const;
    bool write(const std::string& file) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
