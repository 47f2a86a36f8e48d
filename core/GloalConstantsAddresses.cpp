/*
 * Looks up the store and privacy page addresses in the settings, each with a built-in fallback,
 * and opens a given address in the browser.
 */
#include "core/GloalConstants.h"
#include "platform/engine/Settings.h"
#include "platform/services/Services.h"

std::string GloalConstants::appUrl() {
    return engine::Settings::getString("services.app.url", "https://play.google.com/store/apps/details?id=com.tarvo.kolvane");
}

std::string GloalConstants::privacyPolicy() {
    return engine::Settings::getString("services.app.privacyPolicy", "https://kolvane.invalid/privacy-policy");
}

// Passes the address on unchanged and returns the browser service's own answer.
bool GloalConstants::OpenAddress(const std::string& url) { return engine::Services::browser().open(url); }
