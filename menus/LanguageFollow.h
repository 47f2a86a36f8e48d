#pragma once
// Keeps a screen's texts in the current language while it is shown: subscribes its SetTxtLAll to
// the settings language picker's change event (when the picker exists and is enabled) and leaves
// it again when hidden, never twice.
// Face: the card and deck screens follow language changes through it.
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

class LanguageFollow {
public:
    // `id` is the screen's subscription (0 for none).
    static void Subscribe(engine::Component* owner, TextRefresh* screen, int& id);
    static void Unsubscribe(int& id);
};
