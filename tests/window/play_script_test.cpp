// make play's script (both programs with their windows, on loopback):
// however its run ends, neither program it started is left running.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/x_person.h"
#include "tests/window/xvfb.h"

namespace {

constexpr int kWaitMs = 60000;

// Waits until the process has ended (whoever's child it is): its pidfd
// becomes readable then. True when it ended within the time.
bool ends(pid_t pid, int timeout_ms) {
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return errno == ESRCH;
    pollfd p{fd, POLLIN, 0};
    const bool ended = ::poll(&p, 1, timeout_ms) == 1;
    ::close(fd);
    // An orphan handed to this process is reaped here.
    if (ended) ::waitpid(pid, nullptr, WNOHANG);
    return ended;
}

std::string comm(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

class PlayScript : public ::testing::Test {
protected:
    void SetUp() override {
        // Programs the script leaves behind come to this process, which
        // ends them after the test.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        ASSERT_TRUE(start_xvfb("2080x820x24", kWaitMs, &xvfb_, &display_));
    }
    void TearDown() override {
        for (pid_t pid : started_)
            if (!ends(pid, 0)) ::kill(pid, SIGKILL), ends(pid, kWaitMs);
        if (script_ > 0) ::kill(script_, SIGKILL), ::waitpid(script_, nullptr, 0);
        stop_xvfb(&xvfb_);
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    }

    // Starts the script and waits for both windows; the programs it
    // started by name ("dovovavo", "display").
    void start() {
        script_ = ::fork();
        if (script_ == 0) {
            const int out = ::open((std::string(KV_BINARY_DIR) + "/play_script_test.out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) ::dup2(out, STDOUT_FILENO), ::dup2(out, STDERR_FILENO);
            ::setenv("DISPLAY", display_.c_str(), 1);
            ::execl("/bin/bash", "bash", KV_SOURCE_DIR "/scripts/play", KV_BINARY_DIR, nullptr);
            ::_exit(127);
        }
        XPerson x(display_);
        ASSERT_TRUE(x.ok());
        ASSERT_TRUE(x.wait_named("Kelvane: host user", kWaitMs)) << "no host window";
        ASSERT_TRUE(x.wait_named("Kelvane: remote user", kWaitMs)) << "no remote window";
        programs_.clear();
        std::ifstream kids("/proc/" + std::to_string(script_) + "/task/" + std::to_string(script_) + "/children");
        for (pid_t p = 0; kids >> p;) programs_[comm(p)] = p, started_.push_back(p);
        ASSERT_EQ(programs_.size(), 2u);
        ASSERT_TRUE(programs_.count("dovovavo") && programs_.count("display"));
    }

    std::string display_;
    pid_t xvfb_ = -1, script_ = -1;
    std::map<std::string, pid_t> programs_;
    std::vector<pid_t> started_;  // every program of every run
};

TEST_F(PlayScript, NoProgramOutlivesTheRun) {
    struct Case {
        const char* how;
        const char* target;  // "script" or a program's name
        int signal;
    };
    const Case cases[] = {
        {"TERM to the script in the background", "script", SIGTERM},
        {"the script killed outright", "script", SIGKILL},
        {"the host program ended first", "dovovavo", SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        start();
        if (HasFatalFailure()) return;
        ::kill(std::string(c.target) == "script" ? script_ : programs_[c.target], c.signal);
        EXPECT_TRUE(ends(script_, kWaitMs)) << "the script did not end";
        ::waitpid(script_, nullptr, 0);
        script_ = -1;
        for (auto& [name, pid] : programs_) EXPECT_TRUE(ends(pid, kWaitMs)) << name << " was left running";
    }
}

}  // namespace
