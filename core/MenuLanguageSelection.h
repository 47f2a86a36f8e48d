#pragma once
// The language panel of the settings screen; screens subscribe their text refresh to its
// languageChange.
#include "core/LanguagePicker.h"

class MenuLanguageSelection : public LanguagePicker {
public:
    static inline engine::Ref<MenuLanguageSelection> INSTANCE;

    void awake() override;
    void start() override;
    void OnClickLanguageType(int languageType) override { applyLanguage(languageType, true); }
    void OnClickCancel();
};
