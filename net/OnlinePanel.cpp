/*
 * Refreshes the panel's texts on each enable and holds a language-change subscription until
 * disable.
 */
#include "net/OnlinePanel.h"

#include "core/MenuLanguageSelection.h"

void OnlinePanel::onEnable() {
    SetTxtLAll();
    auto* picker = MenuLanguageSelection::INSTANCE.get();
    if (picker && picker->isActiveAndEnabled())
        languageHandler_ = picker->languageChange.add([this] { SetTxtLAll(); }, this);
}

void OnlinePanel::onDisable() {
    if (auto* picker = MenuLanguageSelection::INSTANCE.get(); picker && languageHandler_)
        picker->languageChange.remove(languageHandler_);
    // Zero stands for no subscription, so a repeated disable removes nothing.
    languageHandler_ = 0;
}
