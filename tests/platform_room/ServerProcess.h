#pragma once
// The built kolvane-room-server as a child process on a free loopback port.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

struct ServerProcess {
    pid_t pid = -1;
    int port = 0;
    ServerProcess() {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl(KR_ROOM_SERVER_BIN, KR_ROOM_SERVER_BIN, "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {0};
        if (f && fgets(line, sizeof line, f)) std::sscanf(line, "listening on 127.0.0.1:%d", &port);
        if (f) fclose(f);
    }
    bool alive() const { return pid > 0 && kill(pid, 0) == 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
    // SIGTERM, then up to five seconds for a clean exit; the exit status, or -1.
    int stop() {
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            }
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return -1;
    }
    ~ServerProcess() { stop(); }
};
