#pragma once
// A text label. The font is a name: "" is the default (DejaVu Sans); setFont switches it, as the
// game does for the current language.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;
    bool wrap = true;  // wrap at the rect's width; otherwise one line per '\n'
    bool bold = false;
    Color outline{0, 0, 0, 0};  // a rim around the letters in this colour when its alpha is above 0

    void setText(const std::string& t) { text = t; }
    void setFont(const std::string& name) { font = name; }

    void fields(Fields& f) override;
    void describe(Description& d) const override;
};

}  // namespace engine
