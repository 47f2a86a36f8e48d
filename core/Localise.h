#pragma once
// The language switch: turns the stored language number into a column, makes sure the
// translation files are read and refills the text table.
#include <string>

#include "core/Singleton.h"

class Localise : public Singleton<Localise> {
public:
    // Column for LANGUAGE_TYPE (English for a number outside 0 to 7), read the files once, refill.
    void CustomAwake();
    // The same without reading the files.
    void selectLanguage();
    void SetLocalization(const std::string& columnName);
    // The localised name of a language; "English" as fixed text for a number outside 0 to 7.
    static std::string getLanguageName(int languageType);

private:
    static void setColumnForStoredLanguage();
};
