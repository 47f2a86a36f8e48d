/*
 * Registers the empty component so that templates can carry it.
 */
#include "units/EnemyDataSave.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(BlastMothrerDwarfEntry);
