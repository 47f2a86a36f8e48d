#pragma once
// A skeleton drawn on a canvas: the Skeleton on the same object is drawn inside this object's rect
// (its bounds fitted to the rect, feet on the rect's bottom edge) in the UI's order, not in the
// world. The graphic's colour tints it, so a fade of the graphic fades the figure.
#include "platform/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }
    void describe(Description& d) const override;
};

}  // namespace engine
