#include "battle/Progressbar.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(Progressbar);

void Progressbar::describe(engine::Description& d) const { d.number("fill", fill); }
