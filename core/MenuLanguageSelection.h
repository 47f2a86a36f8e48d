#pragma once
// The language panel of the settings screen; screens subscribe their text refresh to its
// languageChange.
#include "core/LanguagePicker.h"
#include "core/SoundManager.h"

class MenuLanguageSelection : public LanguagePicker {
public:
    static inline engine::Ref<MenuLanguageSelection> INSTANCE;

    void awake() override;
    void start() override;
    void OnClickLanguageType(int languageType) { applyLanguage(languageType, true); }
    void OnClickCancel();

private:
    // The panel's buttons name their language in the method they call: OnClickLanguage0 .. 7.
    template <int N>
    void OnClickLanguageN() {
        SoundManager::Play(SOUND::BUTTON_CLICK);
        OnClickLanguageType(N);
    }
};
