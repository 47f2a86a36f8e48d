#pragma once
// A headless kolvane child process run alongside others: its own data folder, settings, script and
// log; started, then waited for, and its match summary read from what it printed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "KolvaneRun.h"

struct GameProcess {
    std::string dir;
    pid_t pid = -1;
    int exitCode = -1;
    // Drawn offscreen at this size ("WxH"), screenshots in shots/, instead of headless.
    std::string drawnAt;

    // settings: merged over a base that points the game at the room server and the shared fake game
    // server, and prints the summary.
    GameProcess(const std::string& baseDir, const std::string& name, int port, nlohmann::json settings,
                const std::string& script, const nlohmann::json& prefs = nlohmann::json::object())
        : dir(baseDir + "/" + name) {
        std::filesystem::create_directories(dir + "/data");
        settings["room"] = {{"host", "127.0.0.1"}, {"port", port}};
        settings["matchSummary"] = true;
        std::ofstream(dir + "/settings.json") << SharedGameServer::settings(settings).dump();
        std::ofstream(dir + "/script.txt") << script;
        // A returning player past the first campaign level, so the home screen opens on the Battle
        // page with online play unlocked; the rest of the saved game keeps its first-run values.
        nlohmann::json p = prefs;
        p["StateMenuLogin"] = 1;
        std::ofstream(dir + "/data/prefs.json") << p.dump();
        std::ofstream(dir + "/data/pathSavingData.JSON")
            << nlohmann::json{{"IS_FTUE_ON", false},          {"IS_FTUE_ON_MENU", false},
                              {"IS_FTUE_ON_MENU_BATTLE", false}, {"IS_FTUE_ON_ONLINE_BUTTON", false},
                              {"IS_FTUE_ON_MENU_CARD_CHANGE", false}, {"MAX_UNLOCK_LEVEL", 2}}
                   .dump();
    }
    ~GameProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // seed: each player's own, so first-run names and pictures differ between them.
    void start(double seconds, int seed) {
        // KR_E2E_SCREENSHOTS=1 renders offscreen instead, so the script's screenshots land in shots/.
        const char* shots = std::getenv("KR_E2E_SCREENSHOTS");
        std::string view = !drawnAt.empty() ? "SDL_VIDEODRIVER=offscreen '" + KolvaneRun::binary() + "' --size " + drawnAt +
                                                  " --screenshot-dir '" + dir + "/shots'"
                           : shots && *shots ? "SDL_VIDEODRIVER=offscreen '" + KolvaneRun::binary() + "' --screenshot-dir '" + dir + "/shots'"
                                           : "'" + KolvaneRun::binary() + "' --headless";
        std::string cmd = "exec env SDL_AUDIODRIVER=dummy " + view + " --seed " +
                          std::to_string(seed) + " --seconds " + std::to_string(seconds) + " --data-dir '" + dir + "/data' --settings '" + dir +
                          "/settings.json' --script '" + dir + "/script.txt' --log '" + dir + "/run.log' > '" + dir +
                          "/stdout.txt' 2>/dev/null";
        pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    // Waits up to limitSeconds of real time; false when the game had to be stopped.
    bool wait(double limitSeconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (std::chrono::steady_clock::now() < end) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string log() const { return read(dir + "/run.log"); }
    // What the game printed: the script's dumps and the summary line.
    std::string out() const { return read(dir + "/stdout.txt"); }
    // Waits until the log shows text (up to limitSeconds of real time).
    bool waitForLog(const std::string& text, double limitSeconds) const {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (std::chrono::steady_clock::now() < end) {
            if (log().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    nlohmann::json summary() const {
        std::istringstream in(read(dir + "/stdout.txt"));
        std::string line;
        const std::string tag = "MATCH_SUMMARY ";
        while (std::getline(in, line))
            if (line.rfind(tag, 0) == 0) return nlohmann::json::parse(line.substr(tag.size()), nullptr, false);
        return nullptr;
    }
    // The game time of the first step of that name, or -1.
    static double stepTime(const nlohmann::json& s, const std::string& step) {
        if (!s.is_object() || !s.contains("steps")) return -1;
        for (auto& e : s["steps"])
            if (e["step"] == step) return e["t"].get<double>();
        return -1;
    }
    // A rejoin brings units back hidden ("resync hidden <view>") until their owner's state arrives
    // ("ReceivedPosition <view>", later in the steps) or the owner's destroy takes them ("resync gone
    // <view>"): the views hidden, and those never answered.
    struct Resync {
        std::vector<std::string> hidden, unanswered;
    };
    static Resync resync(const nlohmann::json& s) {
        Resync r;
        if (!s.is_object() || !s.contains("steps")) return r;
        const auto& steps = s["steps"];
        const std::string tag = "resync hidden ";
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string step = steps[i].value("step", "");
            if (step.rfind(tag, 0) != 0) continue;
            const std::string view = step.substr(tag.size());
            r.hidden.push_back(view);
            bool answered = false;
            for (size_t k = i + 1; k < steps.size() && !answered; ++k) {
                const std::string later = steps[k].value("step", "");
                answered = later == "ReceivedPosition " + view || later == "resync gone " + view;
            }
            if (!answered) r.unanswered.push_back(view);
        }
        return r;
    }

private:
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
