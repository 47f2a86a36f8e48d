/*
 * Turns each message into one stamped, redacted line and sends it to stderr, an open file and the
 * registered listeners. write() is the path all levels share: it masks the text, then stamps and
 * prints under the mutex, then calls the listeners with the mutex released. Sinks, listeners,
 * secrets and the clock sit in one State, built on first use.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
    bool toStderr = true;
    std::ofstream file;
    std::vector<std::string> secrets{"secretKey", "secret", "token", "idToken", "accessToken", "PHPSESSID",
                                     "sessionId", "password", "rejoinToken"};
    std::vector<std::string> secretValues;
    // Called with the mutex held, so the clock itself must not log. Without one, lines are stamped
    // 0.00.
    std::function<double()> clock;
    double lastStamp = 0;
    bool inListener = false;
};

State& state() {
    static State s;
    return s;
}

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}

}  // namespace

std::string redact(std::string_view msg) {
    std::string out(msg);
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        // Runs before the field names, so a known value is masked even where no field name stands
        // in front of it.
        for (const auto& v : s.secretValues)
            for (size_t pos = 0; (pos = out.find(v, pos)) != std::string::npos;) {
                out.replace(pos, v.size(), "***");
                // Steps over the mask just written, so the search goes on in the text behind it.
                pos += 3;
            }
    }
    for (const auto& name : s.secrets) {
        size_t pos = 0;
        while ((pos = out.find(name, pos)) != std::string::npos) {
            size_t p = pos + name.size();
            // skip a closing quote of a JSON key, then separators
            if (p < out.size() && out[p] == '"') ++p;
            while (p < out.size() && (out[p] == ' ' || out[p] == ':' || out[p] == '=')) ++p;
            // The name is only part of a longer word, as in "tokens", or ends the line: there is
            // no value to mask. A space counts as a separator, so in "token abc" the abc is
            // masked.
            if (p == pos + name.size() || p >= out.size()) { pos = p; continue; }
            size_t end = p;
            if (out[p] == '"') {
                end = out.find('"', p + 1);
                // A quoted value ends after its closing quote; with no closing quote the rest of
                // the line is masked.
                end = end == std::string::npos ? out.size() : end + 1;
            } else {
                while (end < out.size() && out[end] != ' ' && out[end] != ',' && out[end] != '&' && out[end] != ';' &&
                       out[end] != '}' && out[end] != '\n')
                    ++end;
            }
            // The mask brings its own quotes: token=abc, x=1 becomes token="***", x=1. Its five
            // characters are the 5 added to pos below.
            out.replace(p, end - p, "\"***\"");
            pos = p + 5;
        }
    }
    return out;
}

void write(LogLevel level, std::string_view msg) {
    auto& s = state();
    // Must come before the lock below, since redact() takes the same mutex, which is not
    // recursive.
    std::string line = redact(msg);
    std::vector<std::pair<int, Listener>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        // Inside a fixed step the game clock can stand a little behind the frame's time; a log
        // read top to bottom must never go back in time.
        double t = std::max(s.clock ? s.clock() : 0.0, s.lastStamp);
        s.lastStamp = t;
        char prefix[48];
        std::snprintf(prefix, sizeof prefix, "[%8.2f %s] ", t, levelName(level));
        if (s.toStderr) std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
        // Flushed line by line, so the file is current even if the program dies right after.
        if (s.file.is_open()) s.file << prefix << line << '\n' << std::flush;
        if (s.inListener) return;  // a listener that logs must not recurse
        // Listeners are called from a copy and without the lock, so they may log, add or remove
        // listeners. One removed meanwhile still gets this line.
        snapshot = s.listeners;
        s.inListener = true;
    }
    for (auto& [id, l] : snapshot) l(level, line);
    std::lock_guard lock(s.mutex);
    s.inListener = false;
}

void info(std::string_view msg) { write(LogLevel::Info, msg); }
void warning(std::string_view msg) { write(LogLevel::Warning, msg); }
void error(std::string_view msg) { write(LogLevel::Error, msg); }

void addSecretValue(const std::string& value) {
    // Also keeps out the empty string, which would match at every position and keep the loop in
    // redact() from ending.
    if (value.size() < 4) return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (std::find(s.secretValues.begin(), s.secretValues.end(), value) == s.secretValues.end())
        s.secretValues.push_back(value);
}

void removeSecretValue(const std::string& value) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.secretValues, value);
}

// Ids count up from 1 and are not handed out again, so an old id cannot remove a later listener.
int addListener(Listener l) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(l));
    return s.nextId++;
}

void removeListener(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void setStderr(bool on) { std::lock_guard lock(state().mutex); state().toStderr = on; }

bool openFile(const std::string& path) {
    std::lock_guard lock(state().mutex);
    // Appends, so lines from earlier runs stay in the file.
    state().file.open(path, std::ios::app);
    return state().file.is_open();
}

void closeFile() { std::lock_guard lock(state().mutex); state().file.close(); }

void addSecretField(const std::string& name) { std::lock_guard lock(state().mutex); state().secrets.push_back(name); }

void setClock(std::function<double()> clock) {
    std::lock_guard lock(state().mutex);
    state().clock = std::move(clock);
    // Otherwise a new clock that starts lower would stay stuck at the old clock's last stamp.
    state().lastStamp = 0;
}

}  // namespace engine::log
