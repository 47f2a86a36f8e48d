// The game: a window by default, or --headless on a fixed clock as fast as it can run.
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/http/Http.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/input/SdlInput.h"
#include "platform/render/NullRenderer.h"
#include "platform/room/RoomService.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScripting.h"
#if KR_DEV_TOOLS
#include "core/dev/ConsoleView.h"
#include "core/dev/DevBotMatch.h"
#include "core/dev/DevCampaignBattle.h"
#include "core/dev/DevCampaignEnd.h"
#include "core/dev/DevScriptCalls.h"
#endif

namespace {

struct Options {
    bool headless = false;
    bool offscreen = false;
    std::string assets;
    std::string dataDir;
    std::string settings;
    double seconds = -1;
    std::string script;
    bool hasSeed = false;
    unsigned long long seed = 0;
    std::string screenshotDir = ".";
    std::string logFile;
    int width = 1280, height = 720;
};

// "WxH", both at least 1 and at most 16384.
bool parseSize(const std::string& v, int& w, int& h) {
    char* end = nullptr;
    long a = std::strtol(v.c_str(), &end, 10);
    if (!end || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    long b = std::strtol(rest, &end, 10);
    if (end == rest || *end || a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: kolvane [OPTION]...\n"
                 "  --headless           no window and no sound: the same game on a fixed clock, as fast as it runs\n"
                 "  --offscreen          draw into an invisible window (screenshots without a display), on the fixed clock\n"
                 "  --size WxH           the window's size in pixels, offscreen too (default 1280x720)\n"
                 "  --assets DIR         read every asset (scenes, templates, texts, art, settings) from DIR;\n"
                 "                       default $KOLVANE_ASSETS, else the assets folder of the build\n"
                 "  --data-dir DIR       keep progress, preferences and identity in DIR;\n"
                 "                       default $XDG_DATA_HOME/kolvane, else ~/.local/share/kolvane\n"
                 "  --settings FILE      override settings.default.json key by key (bad values are logged and ignored)\n"
                 "  --seconds S          stop after S seconds of game time\n"
                 "  --script FILE        play timed input from FILE (clicks, taps, screenshots, quit)\n"
                 "  --seed N             seed the game's random source, for a repeatable run\n"
                 "  --screenshot-dir DIR where the script's screenshots go (default: the current folder)\n"
                 "  --log FILE           append the log to FILE as well as to stderr\n"
                 "  --help, -h           show this text\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--assets") { if (!value(o.assets)) return false; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--settings") { if (!value(o.settings)) return false; }
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--screenshot-dir") { if (!value(o.screenshotDir)) return false; }
        else if (a == "--log") { if (!value(o.logFile)) return false; }
        else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height)) {
                std::fprintf(stderr, "kolvane: --size wants WIDTHxHEIGHT, such as 1920x1080\n");
                return false;
            }
        }
        else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v.c_str(), &end);
            if (!end || *end || o.seconds < 0) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (!end || *end) return false;
            o.hasSeed = true;
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "kolvane: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage(stderr);
        return 2;
    }
    // Asked for by name, so the renderer takes the driver that shows nothing.
    if (opt.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!opt.logFile.empty() && !engine::log::openFile(opt.logFile))
        std::fprintf(stderr, "kolvane: cannot open log file %s\n", opt.logFile.c_str());
    engine::log::setClock([] { return engine::Time::time() - engine::Time::StartTime; });

    if (!opt.assets.empty()) engine::Assets::setRoot(opt.assets);
    engine::Files::setDataDir(opt.dataDir.empty() ? engine::Files::defaultDataDir() : opt.dataDir);
    if (!engine::Settings::load(engine::Assets::path("settings.default.json"), opt.settings) && !opt.settings.empty())
        return 2;
    // Each start draws differently (first-run guest names, bots) unless a replay asks for its seed.
    engine::Random::seed(opt.hasSeed ? opt.seed : engine::Random::systemSeed());
    engine::log::info("random seed " + std::to_string(engine::Random::currentSeed()));
    engine::Engine::setHeadless(opt.headless);
    engine::Prefs::load();

    engine::Input::install();
    engine::EventSystem::install();
    std::unique_ptr<engine::Renderer> renderer;
    if (opt.headless) {
        renderer = std::make_unique<engine::NullRenderer>();
        // Nothing is drawn, but the UI lays out and takes taps for the asked shape all the same.
        engine::Input::setScreenSize(opt.width, opt.height);
        engine::Audio::useRecording();
    } else {
        // Drawn offscreen, only the frames a screenshot keeps cost their drawing.
        renderer = engine::SdlRenderer::create({.width = opt.width, .height = opt.height, .drawUnseenFrames = false});
        if (!renderer) {
            engine::log::error("no window could be opened; run with --headless where there is no display");
            return 1;
        }
        engine::SdlInput::install();
        engine::Audio::useSdl();
    }
    renderer->install();

    engine::ScriptRunner runner;
    if (!opt.script.empty()) {
        if (!runner.loadFile(opt.script)) {
            std::fprintf(stderr, "kolvane: cannot read script %s\n", opt.script.c_str());
            return 2;
        }
        if (runner.errorCount() > 0) {
            std::fprintf(stderr, "kolvane: %d bad line(s) in %s\n", runner.errorCount(), opt.script.c_str());
            return 2;
        }
        engine::UiScripting::bind(runner);
        // Game time, plus the real time the game spent at time scale 0: a paused battle's script
        // still reaches its Resume.
        runner.setClock([] {
            static double paused = 0;
            static int64_t lastFrame = -1;
            if (engine::Time::timeScale() == 0 && engine::Time::frameCount() != lastFrame)
                paused += engine::Time::unscaledDeltaTime();
            lastFrame = engine::Time::frameCount();
            return engine::Time::time() - engine::Time::StartTime + paused;
        });
        runner.hooks().screenshot = engine::Renderer::screenshotHook(*renderer, opt.screenshotDir);
        runner.hooks().textShot = engine::Renderer::textShotHook(*renderer, opt.screenshotDir);
#if KR_DEV_TOOLS
        runner.hooks().call = DevScriptCalls::run;
#endif
        runner.install();
    }

#if KR_DEV_TOOLS
    // Developer builds: the console lives for the whole run (it shows itself only when switched on).
    auto* console = engine::GameObject::create("DevConsole");
    engine::dontDestroyOnLoad(console);
    console->addComponent<ConsoleView>();
    console->addComponent<DevBotMatch>();
    console->addComponent<DevCampaignBattle>();
    console->addComponent<DevCampaignEnd>();
#endif
    engine::SceneManager::loadScene(0);
    engine::SceneManager::processPendingLoad();

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    engine::FramePacer pacer;
    // A run nobody watches (headless, or drawn into a window that shows nothing) keeps the fixed
    // clock: one step a frame however long the frame took, so a script's times meet the same game
    // in every run on any machine.
    const bool fixedClock = !renderer->watched();
    // Such runs also hold the game clock while a server reply is on its way, so a script's times
    // meet the same server state in every run.
    const bool settle = fixedClock && engine::Settings::getBool("headless.settleNetwork", true);
#if KR_DEV_TOOLS
    // Developer builds say the window's frame rate once a minute.
    auto rateSince = last;
    int framesSince = 0;
#endif
    while (!engine::Engine::quitRequested()) {
        if (settle) engine::Http::settle();
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine::Engine::frame(fixedClock ? engine::Time::StepSeconds : dt);
#if KR_DEV_TOOLS
        ++framesSince;
        if (double span = std::chrono::duration<double>(now - rateSince).count(); span >= 60 && renderer->watched()) {
            char line[80];
            std::snprintf(line, sizeof line, "frame rate: %.1f a second over the last minute", framesSince / span);
            engine::log::info(line);
            rateSince = now;
            framesSince = 0;
        }
#endif
        if (opt.seconds >= 0 &&
            engine::Time::time() - engine::Time::StartTime >= opt.seconds - engine::Time::HalfStep)
            break;
        // A fixed-clock run talking to the room service keeps to the real clock, so waits measured in
        // game time (the search, the bot timer, the start signal) last as long as the network's.
        bool online = engine::room::RoomService::client().hasLink();
        double budget = renderer->frameBudget();
        if (fixedClock) budget = online ? engine::Time::StepSeconds : 0;
        pacer.pace(budget);
    }
    runner.uninstall();
    engine::Engine::shutdown();
    engine::Http::shutdown();
    renderer.reset();
    engine::Audio::shutdown();
    return 0;
}
