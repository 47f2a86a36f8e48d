/*
 * Passes the request on to Localise, which reselects the stored language without reading files;
 * with no instance nothing happens.
 */
#include "core/LanguageSet.h"

#include "core/Localise.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(LanguageSet);

void LanguageSet::changeLanguage(int) {
    if (Localise* localise = Localise::Instance()) localise->selectLanguage();
}
