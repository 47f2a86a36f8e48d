/*
 * Keeps the language number in memory and in the preferences together; the value is stored without
 * a range check.
 */
#include "core/LanguageSettingStandIn.h"

#include "platform/engine/Prefs.h"

int LanguageSettingStandIn::LANGUAGE_TYPE = 0;

void LanguageSettingStandIn::SetLanguageType(int value) {
    LANGUAGE_TYPE = value;
    engine::Prefs::setInt(PrefKey, value);
}
