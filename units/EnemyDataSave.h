#pragma once
// Two classes that carry no behaviour: a record without fields, and a component templates may carry
// whose start and per-frame steps do nothing.
#include "platform/engine/Component.h"

class EnemyDataSave {};

class BlastMothrerDwarfEntry : public engine::Component {};
