/*
 * Ties a screen's text refresh to the picker's event through an id the caller keeps; zero means no
 * subscription, so Unsubscribe() may run repeatedly, and Subscribe() leaves zero when no enabled
 * picker exists.
 */
#include "menus/LanguageFollow.h"

#include "core/MenuLanguageSelection.h"

void LanguageFollow::Subscribe(engine::Component* owner, TextRefresh* screen, int& id) {
    // Remove before add, so a screen shown twice refreshes once.
    Unsubscribe(id);
    MenuLanguageSelection* picker = MenuLanguageSelection::INSTANCE.get();
    if (!picker || !picker->isActiveAndEnabled()) return;
    id = picker->languageChange.add([screen] { screen->SetTxtLAll(); }, owner);
}

void LanguageFollow::Unsubscribe(int& id) {
    if (id == 0) return;
    if (MenuLanguageSelection* picker = MenuLanguageSelection::INSTANCE.get()) picker->languageChange.remove(id);
    id = 0;
}
