#pragma once
// An invisible layer that takes every touch on its rect except over its openings, while each is
// shown: the menu tutorial's step that frames a card lets only that card and its panel's buttons
// through, though the buttons lie outside the card's frame.
#include <vector>

#include "platform/ui/Graphic.h"

class TouchShield : public engine::Graphic {
public:
    std::vector<engine::Ref<engine::GameObject>> openings;

    bool raycast(engine::Vec2 screen) const override;
    void describe(engine::Description& d) const override;
};
