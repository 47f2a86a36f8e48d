/*
 * Switching a language takes up to three steps in a fixed order: choose the column from the stored
 * number, read the files, refill StringConstants. The number must already be in GloalConstants,
 * since neither switching method takes it as an argument.
 */
#include "core/Localise.h"

#include "core/GloalConstants.h"
#include "core/LanguageType.h"
#include "core/LocalizationManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(Localise);

void Localise::setColumnForStoredLanguage() {
    // Each setLanguage call raises LocalizationChanged, so subscribers run twice per switch, first
    // with English in force and then with the stored language.
    LocalizationManager::setLanguage("English");
    LocalizationManager::setLanguage(languageColumnName(GloalConstants::LANGUAGE_TYPE));
}

void Localise::CustomAwake() {
    setColumnForStoredLanguage();
    // Must come before the refill so that the new texts can be found; after the first attempt the
    // call returns at once.
    LocalizationManager::Read(LocalizationManager::ResourcePath);
    StringConstants::reloadText();
}

void Localise::selectLanguage() {
    setColumnForStoredLanguage();
    StringConstants::reloadText();
}

// Changes the column only: the stored number and the text table stay as they are, and the name is
// not checked here.
void Localise::SetLocalization(const std::string& columnName) { LocalizationManager::setLanguage(columnName); }

std::string Localise::getLanguageName(int languageType) {
    switch (languageType) {
        case 0: return StringConstants::English;
        case 1: return StringConstants::German;
        case 2: return StringConstants::Hindi;
        case 3: return StringConstants::Spanish;
        case 4: return StringConstants::French;
        case 5: return StringConstants::Portuguese;
        case 6: return StringConstants::Russian;
        case 7: return StringConstants::Indonasian;
        // Does not depend on the text table, so it is English whatever language is in force.
        default: return "English";
    }
}
