#pragma once
// Stand-in for the health bar over a hero or unit: it keeps its fill and which colour shows. The
// bar's images, the fill text and the hero's low-health hint are not built yet.
#include "platform/engine/Component.h"
#include "platform/ui/Describable.h"

class Progressbar : public engine::Component, public engine::Describable {
public:
    float fill = 1;
    bool blueShown = false;

    void setProgress(float value) { fill = value; }
    // The argument is not read: the bar always shows its blue fill.
    void SetColor(bool) { blueShown = true; }
    void describe(engine::Description& d) const override;
};
