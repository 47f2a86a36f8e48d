#pragma once
// Re-runs the plain language reselect; the number is ignored.
#include "platform/engine/Component.h"

class LanguageSet : public engine::Component {
public:
    void changeLanguage(int languageType);
};
