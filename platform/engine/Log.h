#pragma once
// The engine log: plain text lines to stderr, an optional file, and listeners (the debug console).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace log {

using Listener = std::function<void(LogLevel, const std::string&)>;

void info(std::string_view msg);
void warning(std::string_view msg);
void error(std::string_view msg);
void write(LogLevel level, std::string_view msg);

// Listeners get every line after redaction; the returned id removes them again.
int addListener(Listener l);
void removeListener(int id);

// Output sinks: stderr is on by default; tests may silence it.
void setStderr(bool on);
bool openFile(const std::string& path);
void closeFile();

// Values under these field names are masked wherever they appear in a line ("secretKey":"..." or secretKey=...).
void addSecretField(const std::string& name);
// A secret value (an API key, a session id): masked wherever it appears, whatever surrounds it.
// Values shorter than 4 characters are ignored, they would mask ordinary text.
void addSecretValue(const std::string& value);
void removeSecretValue(const std::string& value);
std::string redact(std::string_view msg);

// Game time shown in front of each line; the engine sets it. A stamp is never below the one
// before it, whatever the clock says.
void setClock(std::function<double()> clock);

}  // namespace log
}  // namespace engine
