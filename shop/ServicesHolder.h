#pragma once
// The object of the first scene that carries the run's ad manager, reminders and screen recorder:
// it outlives every scene load, and a second copy removes itself.
#include "core/DontDestroy.h"

class ServicesHolder : public KeepFirstCopy<ServicesHolder> {};
