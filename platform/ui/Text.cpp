/*
 * Lists the label's fields after those of Graphic, and describes the label with its effective
 * alpha in place of the colour's own; the font appears only when one is named.
 */
#include "platform/ui/Text.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

namespace engine {

KR_COMPONENT(Text);

void Text::fields(Fields& f) {
    Graphic::fields(f);
    f("text", text);
    f("fontSize", fontSize);
    f("alignment", alignment);
    f("font", font);
    f("wrap", wrap);
    f("bold", bold);
    f("outline", outline);
}

void Text::describe(Description& d) const {
    d.text("text", text);
    if (!font.empty()) d.text("font", font);
    d.color("color", color, effectiveAlpha());
}

}  // namespace engine
