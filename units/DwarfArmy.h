#pragma once
// The dwarf army (kind 30): a squad of dwarfs.
#include "units/Squad.h"

class DwarfArmy : public Squad {};
