#pragma once
// The language panel of the settings screen; screens subscribe their text refresh to its
// languageChange.
#include "core/LanguagePicker.h"

class MenuLanguageSelection : public LanguagePicker {
public:
    static inline engine::Ref<MenuLanguageSelection> INSTANCE;

    void awake() override { INSTANCE = this; }
    void start() override;
    void OnClickLanguageType(int languageType) { applyLanguage(languageType, true); }
    void OnClickCancel();
};
