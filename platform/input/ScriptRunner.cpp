/*
 * Parses a text script into timed commands and plays them back as queued input, engine requests
 * and hook calls. parse appends commands and keeps the ones not yet run sorted by time. Once
 * installed, step runs each frame ahead of Input's read: it first moves on the gestures already
 * under way, then runs the commands that are due, which may start new gestures. Because of that
 * order, a finger or key pressed in one step is released in a later one. Parse errors are counted,
 * while a command that fails when run is just logged as a warning.
 */
#include "platform/input/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

// Splits off the next word; a word in double quotes may hold spaces.
bool nextWord(const std::string& s, size_t& pos, std::string& out) {
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
    // With no word left, out keeps its old value, which is how an optional word stays at its
    // default.
    if (pos >= s.size()) return false;
    out.clear();
    if (s[pos] == '"') {
        size_t end = s.find('"', pos + 1);
        // An unclosed quote counts as no word, so a click with one is refused for lacking a path.
        if (end == std::string::npos) return false;
        out = s.substr(pos + 1, end - pos - 1);
        pos = end + 1;
        return true;
    }
    // A quote inside an unquoted word is an ordinary character.
    size_t end = pos;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    out = s.substr(pos, end - pos);
    pos = end;
    return true;
}

// The whole word must be a number: "1.5s" fails because parsing stops before the end. from_chars
// also reads "inf" and "nan", which isfinite turns away.
bool toNumber(const std::string& w, double& v) {
    const char* b = w.data();
    const char* e = b + w.size();
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(v);
}

// Strips '\r' too, so files with Windows line endings parse the same.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Default stream format with six significant digits: 1.50 prints as 1.5.
std::string fmt(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Uses the screen size at the time the command runs, not when it was parsed. At 1920x1080 the
// point (0.5, 0.25) becomes (960, 270), counted from the bottom left.
Vec2 toScreen(Vec2 n) {
    return {n.x * static_cast<float>(Input::screenWidth()), n.y * static_cast<float>(Input::screenHeight())};
}

}  // namespace

ScriptRunner::ScriptRunner() {
    output_ = [](const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    };
}

// The registered system holds a pointer to this object and must go before it does.
ScriptRunner::~ScriptRunner() { uninstall(); }

double ScriptRunner::gameTimeClock() { return Time::time() - Time::StartTime; }

// True means the file was read; lines that failed to parse show up in errorCount alone.
bool ScriptRunner::loadFile(const std::string& path) {
    auto text = Files::readFile(path, 4u << 20);
    if (!text) {
        log::error("script: could not read " + path);
        ++errors_;
        return false;
    }
    parse(*text, path);
    return true;
}

void ScriptRunner::parse(const std::string& text, const std::string& fileName) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    std::vector<ScriptCommand> parsed;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so messages give the line as an editor shows it.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptCommand c;
        c.line = lineNo;
        std::string why;
        if (!parseLine(line, c, why)) {
            log::error("script " + fileName + ":" + std::to_string(lineNo) + ": " + why + ": " + line);
            ++errors_;
            continue;
        }
        parsed.push_back(std::move(c));
    }
    // Commands run in time order; lines with the same time keep their order.
    commands_.insert(commands_.end(), parsed.begin(), parsed.end());
    // Sorting starts at next_ so that commands already run stay in front and aren't run again. One
    // added with a time already past sorts to the front of the waiting ones and runs at the next
    // chance.
    std::stable_sort(commands_.begin() + static_cast<long>(next_), commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
}

// Failures use the comma operator: the reason goes into why and the expression yields false. The
// command may be half filled by then, and parse drops it.
bool ScriptRunner::parseLine(const std::string& line, ScriptCommand& c, std::string& why) {
    size_t pos = 0;
    std::string w;
    if (!nextWord(line, pos, w) || w != "at") return why = "expected 'at T COMMAND'", false;
    if (!nextWord(line, pos, w) || !toNumber(w, c.at) || c.at < 0) return why = "bad time", false;
    std::string cmd;
    if (!nextWord(line, pos, cmd)) return why = "missing command", false;

    // Trailing comments, except in typed text where '#' may be wanted.
    std::string rest = line.substr(pos);
    // A '#' needs a space before it to start a comment, so a path such as Panel#2 stays whole.
    if (cmd != "type")
        if (size_t h = rest.find(" #"); h != std::string::npos) rest = rest.substr(0, h);
    // Read position in rest, shared by the number and word readers so that one continues where the
    // other stopped.
    size_t rp = 0;
    auto numbers = [&](std::initializer_list<double*> outs) {
        for (double* o : outs) {
            std::string n;
            if (!nextWord(rest, rp, n) || !toNumber(n, *o)) return false;
        }
        return true;
    };
    auto point = [](double x, double y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    auto inUnit = [](double v) { return v >= 0 && v <= 1; };

    using K = ScriptCommand::Kind;
    if (cmd == "click" || cmd == "dump") {
        c.kind = cmd == "click" ? K::Click : K::Dump;
        // A dump may lack a path, which leaves it empty for the hook.
        if (!nextWord(rest, rp, c.path) && c.kind == K::Click) return why = "click needs a path", false;
    } else if (cmd == "type") {
        c.kind = K::Type;
        if (!nextWord(rest, rp, c.path)) return why = "type needs a path", false;
        // Takes the rest of the line, inner spaces included, so unquoted text may be several
        // words.
        std::string t = trim(rest.substr(std::min(rp, rest.size())));
        // Removes the quotes only as a pair; the length check keeps a lone quote from counting as
        // both.
        if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
        c.text = t;
    } else if (cmd == "tap" || cmd == "hold") {
        c.kind = cmd == "tap" ? K::Tap : K::Hold;
        double x, y, d = 0;
        // A tap reads two numbers and keeps d at 0; a hold needs the third.
        if (c.kind == K::Tap ? !numbers({&x, &y}) : !numbers({&x, &y, &d})) return why = "bad numbers", false;
        if (!inUnit(x) || !inUnit(y)) return why = "point outside 0..1", false;
        if (d < 0) return why = "negative duration", false;
        c.from = c.to = point(x, y);
        c.duration = d;
    } else if (cmd == "drag") {
        c.kind = K::Drag;
        double x1, y1, x2, y2, d;
        if (!numbers({&x1, &y1, &x2, &y2, &d})) return why = "bad numbers", false;
        if (!inUnit(x1) || !inUnit(y1) || !inUnit(x2) || !inUnit(y2)) return why = "point outside 0..1", false;
        if (d < 0) return why = "negative duration", false;
        c.from = point(x1, y1);
        c.to = point(x2, y2);
        c.duration = d;
    } else if (cmd == "wheel") {
        // The duration field carries the notch count here, so a negative value is accepted, unlike
        // for hold and drag.
        c.kind = K::Wheel;
        double x, y, n;
        if (!numbers({&x, &y, &n})) return why = "bad numbers", false;
        if (!inUnit(x) || !inUnit(y)) return why = "point outside 0..1", false;
        c.from = c.to = point(x, y);
        c.duration = n;  // notches, away from the user when positive
    } else if (cmd == "screenshot") {
        c.kind = K::Screenshot;
        if (!nextWord(rest, rp, c.path)) return why = "screenshot needs a name", false;
        // The name becomes a file in the screenshot directory: no separators, no "..".
        if (!Files::isSafeName(c.path) || c.path[0] == '.') return why = "screenshot name must be a plain file name", false;
        // The optional second word is stored in text, and run tells the two kinds of screenshot
        // apart by whether text is empty.
        if (std::string w2; nextWord(rest, rp, w2)) {
            if (w2 != "texts") return why = "unexpected '" + w2 + "'", false;
            c.text = w2;
        }
    } else if (cmd == "call") {
        c.kind = K::Call;
        if (!nextWord(rest, rp, c.path)) return why = "call needs a name", false;
    } else if (cmd == "back") {
        c.kind = K::Back;
    } else if (cmd == "pause") {
        c.kind = K::Pause;
    } else if (cmd == "resume") {
        c.kind = K::Resume;
    } else if (cmd == "quit") {
        c.kind = K::Quit;
    } else {
        return why = "unknown command '" + cmd + "'", false;
    }
    std::string extra;
    // A leftover word fails the line: "at 2 back now" is refused. Type is exempt because its text
    // is the rest of the line.
    if (c.kind != K::Type && nextWord(rest, rp, extra)) return why = "unexpected '" + extra + "'", false;
    return true;
}

void ScriptRunner::install() {
    // A nonzero id marks the runner as installed, so a second call adds nothing.
    if (systemId_) return;
    systemId_ = Engine::addSystem(Phase::Input, [this] { step(); }, input_order::Script);
}

void ScriptRunner::uninstall() {
    if (systemId_) Engine::removeSystem(systemId_);
    systemId_ = 0;
}

void ScriptRunner::step() {
    // Read once, so that the running gestures and the due commands are judged by the same time.
    double now = scriptTime();
    // Erasing moves the next gesture into slot i, so i advances only when the current one stays.
    for (size_t i = 0; i < gestures_.size();) {
        bool done = false;
        advance(gestures_[i], now, done);
        if (done)
            gestures_.erase(gestures_.begin() + static_cast<long>(i));
        else
            ++i;
    }
    // The half step of slack lets a command run when rounding leaves the clock just short of its
    // time. After a long frame, several overdue commands run in one step.
    while (next_ < commands_.size() && commands_[next_].at <= now + Time::HalfStep) {
        // Has to be a copy, since parsing may reallocate commands_. next_ moves on first, so a
        // sort made inside the hook leaves this command alone.
        ScriptCommand c = commands_[next_++];  // a hook may parse more commands
        run(c);
    }
}

void ScriptRunner::startPointer(Gesture::Kind kind, Vec2 from, Vec2 to, double duration) {
    Gesture g{kind, Input::freeFingerId(), from, to, scriptTime(), duration, false};
    // Queued right after the id is picked, so the next call to freeFingerId sees that finger as
    // taken.
    Input::pointerDown(g.finger, from);
    gestures_.push_back(g);
}

void ScriptRunner::advance(Gesture& g, double now, bool& done) {
    switch (g.kind) {
        // Releases the Escape press that the back command queued in an earlier step.
        case Gesture::Key:
            Input::keyUp(KeyCode::Escape);
            done = true;
            return;
        case Gesture::Tap:
            Input::pointerUp(g.finger, g.from);
            done = true;
            return;
        case Gesture::Hold:
            // A hold started at 2 for 1.5 seconds lifts on the first step at or after 3.5, less
            // the half step.
            if (now >= g.start + g.duration - Time::HalfStep) {
                Input::pointerUp(g.finger, g.from);
                done = true;
            }
            return;
        case Gesture::Drag: {
            // Lifting in the same step as the last move would merge both into one Ended touch,
            // with no frame that shows the finger resting or moving at the end point.
            if (g.arrived) {
                Input::pointerUp(g.finger, g.to);
                done = true;
                return;
            }
            // The share of the path covered: started at 1 with duration 2, the finger is halfway
            // at 2. A zero duration jumps straight to the end.
            double t = g.duration > 0 ? (now - g.start) / g.duration : 1.0;
            // Snaps to the end within half a step of it, and also caps a late frame that would
            // overshoot. The max avoids dividing by zero.
            if (t >= 1.0 - Time::HalfStep / std::max(g.duration, 1e-9)) t = 1.0;
            Input::pointerMove(g.finger, Vec2::lerp(g.from, g.to, static_cast<float>(t)));
            g.arrived = t >= 1.0;
            return;
        }
    }
}

// A missing hook or a failed command logs a warning and returns, so the script carries on with the
// next one.
void ScriptRunner::run(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    std::string at = "script: at " + fmt(c.at) + " ";
    switch (c.kind) {
        case K::Click: {
            Vec2 p;
            std::string why;
            if (!hooks_.locateClick) {
                log::warning(at + "click " + c.path + " not pressed: no UI to click");
                return;
            }
            // The hook answers in screen pixels, so the point skips toScreen.
            if (!hooks_.locateClick(c.path, p, why)) {
                log::warning(at + "click " + c.path + " not pressed: " + why);
                return;
            }
            log::info(at + "click " + c.path + " at (" + fmt(p.x) + ", " + fmt(p.y) + ")");
            startPointer(Gesture::Tap, p, p, 0);
            return;
        }
        case K::Type: {
            std::string why;
            if (!hooks_.type || !hooks_.type(c.path, c.text, why)) {
                log::warning(at + "type into " + c.path + " failed: " + (hooks_.type ? why : "no UI"));
                return;
            }
            log::info(at + "type into " + c.path);
            return;
        }
        case K::Tap:
        case K::Hold:
        case K::Drag: {
            // Tap and hold have equal end points from parsing, so b matters for drag alone.
            Vec2 a = toScreen(c.from), b = toScreen(c.to);
            auto kind = c.kind == K::Tap ? Gesture::Tap : c.kind == K::Hold ? Gesture::Hold : Gesture::Drag;
            log::info(at + (c.kind == K::Tap ? "tap" : c.kind == K::Hold ? "hold" : "drag") + " (" + fmt(a.x) + ", " +
                      fmt(a.y) + ")" + (c.kind == K::Drag ? " to (" + fmt(b.x) + ", " + fmt(b.y) + ")" : ""));
            startPointer(kind, a, b, c.duration);
            return;
        }
        case K::Wheel: {
            Vec2 a = toScreen(c.from);
            log::info(at + "wheel (" + fmt(a.x) + ", " + fmt(a.y) + ") " + fmt(static_cast<float>(c.duration)));
            Input::scroll(a, {0, static_cast<float>(c.duration)});
            return;
        }
        case K::Back:
            log::info(at + "back");
            Input::keyDown(KeyCode::Escape);
            // Keeps the key down until the next step; finished() stays false until that release.
            // The finger and the points are unused for this kind.
            gestures_.push_back({Gesture::Key, 0, {}, {}, scriptTime(), 0, false});
            return;
        case K::Pause:
            log::info(at + "pause");
            Engine::postFocus(false);
            Engine::postPause(true);
            return;
        case K::Resume:
            log::info(at + "resume");
            // Undoes the two posts of pause in reverse order.
            Engine::postPause(false);
            Engine::postFocus(true);
            return;
        case K::Screenshot:
            if (!c.text.empty()) {
                if (!hooks_.textShot) {
                    log::warning(at + "screenshot " + c.path + " texts skipped: this renderer cannot list its texts");
                    return;
                }
                log::info(at + "screenshot " + c.path + " texts");
                if (!hooks_.textShot(c.path)) log::warning(at + "screenshot " + c.path + " texts failed");
                return;
            }
            if (!hooks_.screenshot) {
                log::warning(at + "screenshot " + c.path + " skipped: no renderer");
                return;
            }
            log::info(at + "screenshot " + c.path);
            if (!hooks_.screenshot(c.path)) log::warning(at + "screenshot " + c.path + " failed");
            return;
        case K::Dump:
            if (!hooks_.dump) {
                log::warning(at + "dump skipped: nothing to dump with");
                return;
            }
            log::info(at + "dump" + (c.path.empty() ? "" : " " + c.path));
            // With no output set, the dump hook isn't called at all.
            if (output_) output_(hooks_.dump(c.path));
            return;
        case K::Call: {
            // Stands as the reason when there is no call hook; a hook may replace it with its own.
            std::string why = "nothing registered";
            if (!hooks_.call || !hooks_.call(c.path, why)) {
                log::warning(at + "call " + c.path + " skipped: " + why);
                return;
            }
            log::info(at + "call " + c.path);
            return;
        }
        case K::Quit:
            log::info(at + "quit");
            // Control goes back to step, so further commands due in the same step still run.
            Engine::requestQuit();
            return;
    }
}

}  // namespace engine
