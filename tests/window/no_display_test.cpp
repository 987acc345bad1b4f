// Without an X display both programs say so in one line and end with
// status 2 before anything else: nothing is listened on or written.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The status stays -1 unless the child exited by itself, so one ended by a signal can't match an
// expected exit code.
struct Ran {
    int status = -1;
    std::string err;
};

// Runs the program with DISPLAY set to display (empty: unset).
Ran run(std::vector<std::string> args, const std::string& display, const std::string& dir) {
    const std::string err = dir + "/err.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // 126 here and 127 after a failed execv differ from the 2 the test expects, so a program
        // that never started can't pass. _exit also keeps the forked child from running the test
        // process's exit handlers.
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        // Each run reuses err.txt, so O_TRUNC drops what the previous case wrote.
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) ::dup2(fd, STDERR_FILENO);
        if (display.empty()) ::unsetenv("DISPLAY");
        else ::setenv("DISPLAY", display.c_str(), 1);
        // The pointers lead into the strings of args, which must stay unchanged until execv; the
        // closing null marks the end of the list.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Ran r;
    int status = 0;
    // Waiting comes before reading, so the file holds all that the child wrote.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    std::ifstream in(err);
    r.err.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

TEST(NoXDisplay, BothProgramsSayItInOneLineAndExitTwo) {
    char dir[] = "/tmp/kv_nodisplay_XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    // Only the path is made here, never the folder, so finding it after a run means a program
    // created it.
    const std::string data = std::string(dir) + "/data";
    // A display number no server answers on (the socket folder has none).
    const std::string none = ":" + std::to_string(7000 + ::getpid() % 1000);
    struct Case {
        std::vector<std::string> args;
        std::string display;
        std::string says;
    };
    const Case cases[] = {
        {{KV_DISPLAY_EXE, "--window", "--connect", "127.0.0.1:9"}, "", "DISPLAY is not set"},
        {{KV_DISPLAY_EXE, "--window", "--connect", "127.0.0.1:9"}, none, "cannot open the X display"},
        {{KV_DOVOVAVO, "--window", "--data-root", data}, "", "DISPLAY is not set"},
        {{KV_DOVOVAVO, "--window", "--data-root", data, "--remote", "dovovavo", "-oA"}, none, "cannot open the X display"},
    };
    for (const Case& k : cases) {
        const Ran r = run(k.args, k.display, dir);
        EXPECT_EQ(r.status, 2) << k.args[0] << " " << k.display;
        EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
        // Newlines are counted, so a message without its closing newline gives 0 and fails too.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_FALSE(std::filesystem::exists(data)) << "the host program wrote its data root";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
