#pragma once
// The full-screen language picker of the first launch; it leads to the login screen either way.
#include "core/LanguagePicker.h"

class MenuFirstLanguage : public LanguagePicker {
public:
    static inline engine::Ref<MenuFirstLanguage> INSTANCE;
    engine::Ref<engine::Component> menuLogin;

    void awake() override {
        INSTANCE = this;
        expose("OnClickCancel", &MenuFirstLanguage::OnClickCancel);
        exposeLanguageButtons();
    }
    void start() override;
    void OnClickLanguageType(int languageType) override;
    void OnClickCancel();
    void setDefaultLanGuage(int languageType) { applyLanguage(languageType, false); }
    void fields(engine::Fields& f) override;

protected:
    void redrawOwnScreens() override { redraw(menuLogin); }
};
