/*
 * Checks web addresses, then opens them through xdg-open or records them. Both open methods call
 * refusal first and go on only when its reason is empty.
 */
#include "platform/services/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace engine {

std::string BrowserService::refusal(const std::string& url) {
    if (url.rfind("https://", 0) != 0) return "not an https address";
    // The prefix is 8 bytes, so a size of 8 leaves no host; sizes 9 to 2048 pass.
    if (url.size() <= 8 || url.size() > 2048) return "no host, or too long";
    // Unsigned, so bytes from 0x80 up pass; as negative chars they would count as <= 0x20 and be
    // refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '`') return "a character an address cannot hold";
    return {};
}

bool DesktopBrowser::open(const std::string& url) {
    if (auto why = refusal(url); !why.empty()) {
        log::warning("browser: address refused (" + why + ")");
        return false;
    }
    if (Engine::headless()) {
        log::info("browser: would open " + url);
        return true;
    }
    // argv takes non-const pointers, so these local copies provide them and must outlive the spawn
    // call.
    std::string prog = "xdg-open", arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log::warning("browser: no system browser could be started for " + url);
        return false;
    }
    // xdg-open hands the address on and ends at once; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    log::info("browser: opened " + url);
    return true;
}

bool RecordingBrowser::open(const std::string& url) {
    if (auto why = refusal(url); !why.empty()) {
        log::warning("browser: address refused (" + why + ")");
        return false;
    }
    opened.push_back(url);
    log::info("browser: opened " + url);
    return true;
}

}  // namespace engine
