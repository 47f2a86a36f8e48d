#pragma once
// Runs the built game binary in a child process and collects its log.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SharedGameServer.h"

struct KolvaneRun {
    int exitCode = -1;
    std::string log;

    static std::string binary() { return std::string(KR_BIN_DIR) + "/kolvane"; }

    static std::string tempDir(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() /
                   ("kolvane-e2e-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir.string();
    }

    // The offscreen video driver unless the caller's environment names another.
    static constexpr const char* OffscreenVideo = "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}";

    // args are passed through a shell; tests only pass their own paths and numbers. video goes in
    // front of the command: variable settings, or "env -u NAME" to take one away. A run without
    // its own --settings talks to the shared fake game server; one without its own --data-dir keeps
    // its files in the work folder.
    static KolvaneRun run(std::string args, const std::string& workDir, const std::string& video = OffscreenVideo) {
        KolvaneRun r;
        if (args.find("--data-dir") == std::string::npos) args += " --data-dir '" + workDir + "/data'";
        if (args.find("--settings") == std::string::npos) {
            std::ofstream(workDir + "/settings.json") << SharedGameServer::settings().dump();
            args += " --settings '" + workDir + "/settings.json'";
        }
        std::string logPath = workDir + "/run.log";
        std::filesystem::remove(logPath);
        std::string cmd = video + " SDL_AUDIODRIVER=dummy '" + binary() + "' " + args + " --log '" + logPath +
                          "' 2>/dev/null";
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(logPath);
        std::stringstream ss;
        ss << in.rdbuf();
        r.log = ss.str();
        return r;
    }

    // The game time (seconds since start) of the first log line containing text, or -1.
    double timeOf(const std::string& text) const {
        std::istringstream in(log);
        std::string line;
        while (std::getline(in, line))
            if (line.find(text) != std::string::npos) return std::atof(line.c_str() + 1);
        return -1;
    }
};
