// An X server of a test's own (Xvfb): started on a free display number,
// ready once it has written that number; stopped by the test.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// Starts Xvfb with one screen of the size given ("2080x820x24"); its
// display (":N") in display and its process in pid. False when it did not
// take clients within timeout_ms. With resets, the server resets whenever
// its last client leaves, as a bare X server does.
inline bool start_xvfb(const char* screen, int timeout_ms, pid_t* pid, std::string* display, bool resets = false) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    *pid = ::fork();
    if (*pid == 0) {
        // The server ends with the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::fcntl(fds[1], F_SETFD, 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO), ::dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        // -noreset: a server that resets when its last client leaves
        // refuses the next one meanwhile, and a program checks the display
        // (connects, leaves) just before it opens its window.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                 resets ? nullptr : "-noreset", nullptr);
        ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it takes clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, timeout_ms) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return false;
    *display = ":" + number;
    return true;
}

inline void stop_xvfb(pid_t* pid) {
    if (*pid > 0) ::kill(*pid, SIGTERM), ::waitpid(*pid, nullptr, 0);
    *pid = -1;
}
