#pragma once
// The address, app id and secret of one of the maker's servers, read from the settings
// ("services.gameServer", "services.analyticsServer"). The secret is handed to the log's masking
// as soon as it is read, so no line can show it.
#include <string>
#include <vector>

struct ServerSettings {
    int env = 1;  // ENV_PLAY_VORLEN: 0 sandbox, 1 production
    std::vector<std::string> baseUrls;
    int appId = 0;
    std::string secretKey;

    // Reads "services.NAME"; a value of the wrong form is logged (by key, never by value) and kept.
    static ServerSettings Read(const std::string& name, int defaultAppId);
    // The base address of env, or empty when none is configured.
    std::string base() const;
    // Whether text is "secret_" followed by 13 lower-case hexadecimal digits.
    static bool IsSecretForm(const std::string& text);
};
