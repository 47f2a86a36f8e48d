#pragma once
// A kolvane-game-server child process on a free loopback port, with its own data folder, settings
// (the app ids and secrets) and log. Stopped with SIGTERM when the object goes, unless a test
// killed it first.
#include <signal.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

struct GameServerProcess {
    std::string dir;       // data folder, settings, stdout and log live here
    std::string database;  // empty: the server's default (SQLite in the data folder)
    std::vector<int> cpus;  // empty: any core; else the only cores it runs on
    pid_t pid = -1;
    int port = -1;
    int exitCode = -1;

    GameServerProcess(std::string folder, const std::string& secret, const std::string& analyticsSecret = "secret_fedcba9876543")
        : dir(std::move(folder)) {
        std::filesystem::create_directories(dir);
        nlohmann::json s = {{"services",
                             {{"gameServer", {{"appId", 21}, {"secretKey", secret}}},
                              {"analyticsServer", {{"appId", 8}, {"secretKey", analyticsSecret}}}}}};
        std::ofstream(dir + "/server-settings.json") << s.dump();
    }
    ~GameServerProcess() { stop(); }

    static std::string binary() { return KR_GAME_SERVER_BIN; }

    // Starts it and waits for "listening on"; false when it did not come up within 10 s.
    bool start(const std::vector<std::string>& extra = {}) {
        std::filesystem::remove(dir + "/stdout.txt");
        std::vector<std::string> args = {binary(), "--port", "0", "--data-dir", dir + "/data", "--settings", dir + "/server-settings.json",
                                         "--log", dir + "/server.log", "--country", "IN"};
        if (!database.empty()) args.insert(args.end(), {"--database", database});
        args.insert(args.end(), extra.begin(), extra.end());
        pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            std::freopen((dir + "/stdout.txt").c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            if (!cpus.empty()) {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (int c : cpus) CPU_SET(c, &set);
                sched_setaffinity(0, sizeof set, &set);
            }
            execv(argv[0], argv.data());
            _exit(127);
        }
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            std::string out = read(dir + "/stdout.txt");
            auto at = out.find("listening on ");
            if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
                port = std::stoi(out.substr(out.rfind(':', out.find('\n', at)) + 1));
                return true;
            }
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    // Sends sig and waits up to limitSeconds; false when it did not end.
    bool signal(int sig, double limitSeconds = 10) {
        if (pid <= 0) return true;
        kill(pid, sig);
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (std::chrono::steady_clock::now() < end) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void stop() {
        if (pid > 0 && !signal(SIGTERM)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // Runs the program with args to its end (operator commands); its stdout.
    std::string command(const std::vector<std::string>& args, int* code = nullptr) const {
        std::string cmd = "'" + binary() + "' --data-dir '" + dir + "/data' --settings '" + dir + "/server-settings.json'";
        if (!database.empty()) cmd += " --database '" + database + "'";
        for (auto& a : args) cmd += " '" + a + "'";
        cmd += " > '" + dir + "/command.txt' 2>/dev/null";
        int st = std::system(cmd.c_str());
        if (code) *code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return read(dir + "/command.txt");
    }
    std::string log() const { return read(dir + "/server.log"); }

    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};
