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
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/input/SdlInput.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScripting.h"
#if KR_DEV_TOOLS
#include "core/dev/ConsoleView.h"
#endif

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string settings;
    double seconds = -1;
    std::string script;
    bool hasSeed = false;
    unsigned long long seed = 0;
    std::string screenshotDir = ".";
    std::string logFile;
};

void usage() {
    std::fprintf(stderr,
                 "usage: kolvane [--headless] [--data-dir DIR] [--settings FILE] [--seconds S] [--script FILE]\n"
                 "               [--seed N] [--screenshot-dir DIR] [--log FILE]\n");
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
        else if (a == "--data-dir") { if (!value(o.dataDir)) return false; }
        else if (a == "--settings") { if (!value(o.settings)) return false; }
        else if (a == "--script") { if (!value(o.script)) return false; }
        else if (a == "--screenshot-dir") { if (!value(o.screenshotDir)) return false; }
        else if (a == "--log") { if (!value(o.logFile)) return false; }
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
            usage();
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
        usage();
        return 2;
    }
    if (!opt.logFile.empty() && !engine::log::openFile(opt.logFile))
        std::fprintf(stderr, "kolvane: cannot open log file %s\n", opt.logFile.c_str());
    engine::log::setClock([] { return engine::Time::time() - engine::Time::StartTime; });

    engine::Files::setDataDir(opt.dataDir.empty() ? engine::Files::defaultDataDir() : opt.dataDir);
    if (!engine::Settings::load(engine::Assets::path("settings.default.json"), opt.settings) && !opt.settings.empty())
        return 2;
    if (opt.hasSeed) engine::Random::seed(opt.seed);
    engine::Engine::setHeadless(opt.headless);
    engine::Prefs::load();

    engine::Input::install();
    engine::EventSystem::install();
    std::unique_ptr<engine::Renderer> renderer;
    if (opt.headless) {
        renderer = std::make_unique<engine::NullRenderer>();
        engine::Audio::useRecording();
    } else {
        renderer = engine::SdlRenderer::create({1280, 720, "Kolvane Royale"});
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
        runner.hooks().screenshot = engine::Renderer::screenshotHook(*renderer, opt.screenshotDir);
        runner.install();
    }

#if KR_DEV_TOOLS
    // Developer builds: the console lives for the whole run (it shows itself only when switched on).
    auto* console = engine::GameObject::create("DevConsole");
    engine::dontDestroyOnLoad(console);
    console->addComponent<ConsoleView>();
#endif
    engine::SceneManager::loadScene(0);
    engine::SceneManager::processPendingLoad();

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!engine::Engine::quitRequested()) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine::Engine::frame(dt);
        if (opt.seconds >= 0 &&
            engine::Time::time() - engine::Time::StartTime >= opt.seconds - engine::Time::HalfStep)
            break;
    }
    runner.uninstall();
    engine::Engine::shutdown();
    renderer.reset();
    engine::Audio::shutdown();
    return 0;
}
