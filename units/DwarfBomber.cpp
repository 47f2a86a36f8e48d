/*
 * Registers the bomber dwarf and passes PlainSoldier its two skins.
 */
#include "units/DwarfBomber.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(DwarfBomber);

DwarfBomber::DwarfBomber() : PlainSoldier(Row{"Blue", "Red"}) {}
