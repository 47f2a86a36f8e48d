#pragma once
// The three riflemen (kind 47): a squad of riflemen.
#include "units/Squad.h"

class ThreeRifileMan : public Squad {};
