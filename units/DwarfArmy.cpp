/*
 * Registers the dwarf army as a component; Squad supplies its behaviour.
 */
#include "units/DwarfArmy.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(DwarfArmy);
