#pragma once
// The throw-away PostgreSQL cluster of the tests (tests/support/pg-cluster): the one ctest started
// for the run (KR_TEST_PG_DIR), else one this process starts on first use and stops at its exit.
// Each test takes a database of its own. Empty URLs where PostgreSQL is not installed.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct PgCluster {
    static std::string dir() {
        static const std::string d = [] {
            if (const char* env = std::getenv("KR_TEST_PG_DIR"); env && *env && std::filesystem::exists(std::string(env) + "/url"))
                return std::string(env);
            std::string own = (std::filesystem::temp_directory_path() / std::string("kolvane-pg-").append(std::to_string(::getpid()))).string();
            std::string cmd = std::string("'").append(script()) + "' start '" + own + "' > /dev/null 2>&1";
            if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(own + "/url")) return std::string();
            static std::string stopAt = own;
            std::atexit([] { std::system((std::string("'").append(script()) + "' stop '" + stopAt + "' > /dev/null 2>&1").c_str()); });
            return own;
        }();
        return d;
    }
    // A new empty database; its URL, or "" without a cluster.
    static std::string freshDatabase() {
        static std::atomic<int> n{0};
        if (dir().empty()) return "";
        std::string name = std::string("t").append(std::to_string(::getpid())).append("_").append(std::to_string(++n));
        std::string cmd = std::string("'").append(script()) + "' createdb '" + dir() + "' " + name + " 2>/dev/null";
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return "";
        char buf[512] = {0};
        std::string url = std::fgets(buf, sizeof buf, p) ? buf : "";
        ::pclose(p);
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
        return url;
    }
    static std::string script() { return KR_PG_CLUSTER_SCRIPT; }
};
