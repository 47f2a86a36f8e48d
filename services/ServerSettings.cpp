/*
 * Reads one server's settings block into a plain struct and checks its form. Bad values only cause
 * warnings, so a caller still gets the struct and asks base() for the address.
 */
#include "services/ServerSettings.h"

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

bool ServerSettings::IsSecretForm(const std::string& text) {
    // Seven prefix characters and 13 digits make the 20; rfind from position 0 tests only the
    // start.
    if (text.size() != 20 || text.rfind("secret_", 0) != 0) return false;
    for (size_t i = 7; i < text.size(); ++i) {
        char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

ServerSettings ServerSettings::Read(const std::string& name, int defaultAppId) {
    const std::string key = "services." + name;
    ServerSettings s;
    s.env = engine::Settings::getInt(key + ".env", 1);
    s.baseUrls = engine::Settings::getStringList(key + ".baseUrl");
    s.appId = engine::Settings::getInt(key + ".appId", defaultAppId);
    s.secretKey = engine::Settings::getString(key + ".secretKey", "");
    // Comes before the warnings below, so the log's masking knows the value first.
    engine::log::addSecretValue(s.secretKey);
    if (s.env != 0 && s.env != 1) engine::log::warning("settings: " + key + ".env is neither 0 nor 1");
    if (!IsSecretForm(s.secretKey)) engine::log::warning("settings: " + key + ".secretKey is not in the expected form");
    for (const auto& url : s.baseUrls)
        if (url.empty() || url.back() != '/' || (url.rfind("https://", 0) != 0 && url.rfind("http://127.0.0.1", 0) != 0 &&
                                                 url.rfind("http://[::1]", 0) != 0))
            engine::log::warning("settings: " + key + ".baseUrl holds an address that is not https (or loopback) ending in /");
    return s;
}

std::string ServerSettings::base() const {
    // With one address listed, env 0 finds it and env 1 gets the empty string.
    if (env < 0 || env >= static_cast<int>(baseUrls.size())) return "";
    return baseUrls[env];
}
