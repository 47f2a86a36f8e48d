#pragma once
// Timed input for automation, one command a line ('#' starts a comment line):
//   at T click PATH           press the button at PATH as a finger would, at the centre of its rect
//   at T type PATH TEXT       enter TEXT into the input field at PATH (TEXT may be "quoted")
//   at T tap X Y              X, Y: normalised screen point, 0..1 from the left and from the bottom
//   at T hold X Y D           finger down for D seconds
//   at T drag X1 Y1 X2 Y2 D   finger down at the first point, moved to the second over D seconds
//   at T wheel X Y N          the mouse wheel turned N notches over the point (N > 0: away from the user)
//   at T back                 the back key
//   at T pause | resume       the app goes to the background / comes back
//   at T screenshot NAME      the renderer saves NAME.png into the screenshot directory
//   at T screenshot NAME texts  and beside it NAME.notext.png, the same frame drawn without its
//                             texts, and NAME.texts.json, the texts drawn (path, rect, colour, text)
//   at T dump [PATH]          prints the object tree (or the branch at PATH) as stable text
//   at T call NAME            runs a step the program registered under NAME (developer builds)
//   at T quit
// T is game time in seconds counted from the first frame: Time::time() - Time::StartTime, so T = 0
// runs on the first frame and T = 8 on the frame where the game clock shows 9.0. While the time
// scale is 0 the script waits too, unless setClock gives it another clock (real time, say). A PATH with spaces is written in double quotes.
// A tap lasts one frame (down, then up on the next frame); a click is a tap at the button's centre.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Click, Type, Tap, Hold, Drag, Wheel, Back, Pause, Resume, Screenshot, Dump, Call, Quit };
    Kind kind = Kind::Quit;
    double at = 0;
    std::string path;  // click, type, dump; the name for screenshot and call
    std::string text;  // type; "texts" for a screenshot that lists its texts
    Vec2 from, to;     // normalised points
    double duration = 0;  // seconds; a wheel's notches
    int line = 0;
};

class ScriptRunner {
public:
    // What the script needs of the UI and the renderer; unset hooks make their commands log and skip.
    struct Hooks {
        // Where a finger would press the object at path (screen pixels); false and why when it can't be.
        std::function<bool(const std::string& path, Vec2& screenPoint, std::string& why)> locateClick;
        std::function<bool(const std::string& path, const std::string& text, std::string& why)> type;
        std::function<std::string(const std::string& path)> dump;
        std::function<bool(const std::string& name)> screenshot;
        std::function<bool(const std::string& name)> textShot;
        // A named step of the program's own; false and why when there is none of that name.
        std::function<bool(const std::string& name, std::string& why)> call;
    };

    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads a script; a line that does not parse is logged with file and line, counted and skipped.
    bool loadFile(const std::string& path);
    void parse(const std::string& text, const std::string& fileName = "script");
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    int errorCount() const { return errors_; }

    Hooks& hooks() { return hooks_; }
    // Where dumps go; stdout by default.
    void setOutput(std::function<void(const std::string&)> out) { output_ = std::move(out); }

    // Runs step() once per frame in Phase::Input, before Input reads its queue.
    void install();
    void uninstall();
    // Runs the commands that are due and moves the fingers of running gestures.
    void step();
    bool finished() const { return next_ >= commands_.size() && gestures_.empty(); }

    // Seconds since the first frame on the script's clock.
    double scriptTime() const { return clock_(); }
    static double gameTimeClock();
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    struct Gesture {
        enum Kind { Tap, Hold, Drag, Key } kind;
        int finger = 0;
        Vec2 from, to;  // screen pixels
        double start = 0, duration = 0;
        bool arrived = false;  // drag reached its end point; lift on the next frame
    };
    bool parseLine(const std::string& line, ScriptCommand& out, std::string& why);
    void run(const ScriptCommand& c);
    void advance(Gesture& g, double now, bool& done);
    void startPointer(Gesture::Kind kind, Vec2 from, Vec2 to, double duration);

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int errors_ = 0;
    std::vector<Gesture> gestures_;
    Hooks hooks_;
    std::function<void(const std::string&)> output_;
    int systemId_ = 0;
    std::function<double()> clock_ = gameTimeClock;
};

}  // namespace engine
