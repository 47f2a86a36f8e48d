#pragma once
// Opening a web address in the system browser. Only https addresses are opened; the browser is
// started from an argument vector, never through a shell. Headless runs only log the address.
#include <string>
#include <vector>

namespace engine {

class BrowserService {
public:
    virtual ~BrowserService() = default;
    // False (and a log line) when the address is refused or no browser could be started.
    virtual bool open(const std::string& url) = 0;
    // Why an address may not be opened; empty when it may.
    static std::string refusal(const std::string& url);
};

// Desktop: xdg-open with the address as its only argument.
class DesktopBrowser : public BrowserService {
public:
    bool open(const std::string& url) override;
};

// Tests: keeps every address it was asked to open (refused ones are not kept).
class RecordingBrowser : public BrowserService {
public:
    std::vector<std::string> opened;
    bool open(const std::string& url) override;
};

}  // namespace engine
