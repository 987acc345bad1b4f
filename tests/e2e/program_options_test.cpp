// The programs a person starts by hand explain themselves with --help and
// refuse an option they do not know with a usage line, instead of starting
// a session with it ignored.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/scoped_path.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string out;
};

// Runs the command line with standard error joined to the output.
Result run(const std::string& command) {
    Result r;
    FILE* p = popen((command + " 2>&1 </dev/null").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(ProgramOptions, HelpAndUnknownOptions) {
    for (const char* exe : {KV_DISPLAY_EXE, KV_TESSEL_APP}) {
        SCOPED_TRACE(exe);
        Result help = run(std::string("'") + exe + "' --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("usage: ", 0), 0u) << help.out;
        EXPECT_GT(help.out.size(), 200u) << "the help explains the options";

        // The bad option is named, then the usage.
        const std::string name = fs::path(exe).filename().string();
        for (const char* option : {"-z", "--bogus"}) {
            Result bad = run(std::string("'") + exe + "' " + option);
            EXPECT_EQ(bad.status, 2);
            EXPECT_EQ(bad.out.rfind(name + ": unknown option " + option + "\nusage: ", 0), 0u) << bad.out;
        }
        const std::string lone_option = name == "display" ? "-t" : "-s";
        Result lone = run(std::string("'") + exe + "' " + lone_option);
        EXPECT_EQ(lone.status, 2);
        EXPECT_EQ(lone.out.rfind(name + ": " + lone_option + " needs a value\nusage: ", 0), 0u) << lone.out;
    }
}

// The two host programs, each command line it cannot follow: a usage and
// exit 2, or a word on what is wrong and exit 1; --help the usage on
// standard output and exit 0. None of them writes a league anywhere, the
// default data root (~/.dovovavo, HOME pointed at an empty folder here)
// included.
TEST(ProgramOptions, HostProgramsRefuseWhatTheyCannotFollowAndWriteNothing) {
    ScopedTempDir home("kv_options_home_");
    ASSERT_FALSE(home.path.empty());
    const fs::path file = home.path / "a-file";
    std::ofstream(file) << "not a folder\n";
    const std::string env = "env -u DOVOVAVO_DATA HOME='" + home.path.string() + "' ";
    const std::string sample = env + "'" KV_DOVOVAVO_SAMPLE "'";
    const std::string host = env + "'" KV_DOVOVAVO "'";
    struct Case {
        std::string line;
        int status;
        std::string says;     // the output starts with this
        bool on_stdout_only;  // the usage goes to standard output, nothing to standard error
    };
    const Case cases[] = {
        {sample + " --help", 0, "usage: dovovavo_sample", true},
        {sample + " -h", 0, "usage: dovovavo_sample", true},
        {sample + " --bogus", 2, "dovovavo_sample: unknown option --bogus", false},
        {sample + " extra", 2, "dovovavo_sample: unknown option extra", false},
        {sample + " --data-root", 2, "dovovavo_sample: no folder after --data-root", false},
        {sample + " --data-root --season", 2, "dovovavo_sample: no folder after --data-root", false},
        {sample + " --data-root=", 2, "dovovavo_sample: no folder after --data-root=", false},
        {sample + " --season --help", 0, "usage: dovovavo_sample", true},
        {sample + " --data-root '" + file.string() + "'", 1,
         "dovovavo_sample: the data root " + file.string() + " is not a folder", false},
        {host + " --help", 0, "usage: dovovavo", true},
        {host + " -h", 0, "usage: dovovavo", true},
        {host + " --bogus", 2, "dovovavo: unknown option --bogus", false},
        {host + " --data-root", 2, "dovovavo: no folder after --data-root", false},
        {host + " --sample --script", 2, "usage: dovovavo", false},
        {host + " --data-root '" + file.string() + "' --sample", 1,
         "dovovavo: the data root " + file.string() + " is not a folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Result joined = run(c.line);
        EXPECT_EQ(joined.status, c.status) << joined.out;
        EXPECT_EQ(joined.out.rfind(c.says, 0), 0u) << joined.out;
        if (c.status != 0) { EXPECT_EQ(joined.out.find("usage: ") != std::string::npos, c.status == 2) << joined.out; }
        if (c.on_stdout_only) {
            Result quiet = run(c.line + " 2>/dev/null");
            EXPECT_EQ(quiet.out, joined.out) << "the usage goes to standard output";
            EXPECT_GT(quiet.out.size(), 200u) << "the help explains the options";
        }
        EXPECT_FALSE(fs::exists(home.path / ".dovovavo")) << "nothing written";
        EXPECT_TRUE(fs::is_regular_file(file)) << "the file named as a data root is left as it was";
    }
}

// A port another program holds: the host program says so and which
// variable chooses another, instead of ending with only a line in a log.
TEST(ProgramOptions, TheHostProgramSaysItsPortIsTaken) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(s, 1), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const int port = ntohs(addr.sin_port);
    ScopedTempDir root("kv_options_port_");
    ASSERT_FALSE(root.path.empty());
    Result r = run("cd '" + root.path.string() + "' && TESSEL_PORT=" + std::to_string(port) + " '" KV_DOVOVAVO
                   "' --data-root '" + (root.path / "data").string() + "' --remote dovovavo -oN");
    ::close(s);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("port " + std::to_string(port) + " is in use by another program; TESSEL_PORT chooses another"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Error binding socket on port " + std::to_string(port)), std::string::npos) << r.out;
}

// A loopback port nothing listens on (free a moment ago).
int free_port() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    socklen_t len = sizeof addr;
    int port = -1;
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (s >= 0) ::close(s);
    return port;
}

// tessel_app's log goes where its help says: beside the program when it is
// started by its path, whatever the current folder (here its port is taken,
// so it logs why and ends).
TEST(ProgramOptions, TesselAppLogsWhereItsHelpSays) {
    Result help = run(std::string("'") + KV_TESSEL_APP + "' --help");
    EXPECT_NE(help.out.find("tessel_app.log in the folder of the path the\n"
                            "                 program was started by"),
              std::string::npos)
        << help.out;
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(s, 1), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string port = std::to_string(ntohs(addr.sin_port));
    ScopedTempDir here("kv_options_log_");
    ASSERT_FALSE(here.path.empty());
    const fs::path beside = fs::path(KV_TESSEL_APP).parent_path() / "tessel_app.log";
    Result r = run("cd '" + here.path.string() + "' && TESSEL_PORT=" + port + " '" KV_TESSEL_APP "' -l -oN");
    ::close(s);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_FALSE(fs::exists(here.path / "tessel_app.log")) << "not in the current folder";
    std::ifstream log(beside);
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("Error binding socket on port " + port), std::string::npos) << beside;
}

// Started with nothing to drive it, the host program says so at once (its
// first line is the barrier) and goes on until it is stopped.
TEST(ProgramOptions, TheHostProgramWithoutAScriptSaysWhatItDoes) {
    ScopedTempDir root("kv_options_idle_");
    ASSERT_FALSE(root.path.empty());
    const std::string port = std::to_string(free_port());
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{}, "dovovavo: no script and no remote copy (--remote): nothing will happen"},
        {{"--remote", "dovovavo", "-oN"},
         "dovovavo: no script; the remote user's copy waits for a display on port " + port + ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::chdir(root.path.c_str());
            ::setenv("TESSEL_PORT", port.c_str(), 1);
            std::vector<std::string> args{KV_DOVOVAVO, "--data-root", (root.path / "data").string()};
            args.insert(args.end(), c.args.begin(), c.args.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* f = ::fdopen(out[0], "r");
        char line[512] = {};
        bool got = f && std::fgets(line, sizeof line, f);
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (f) std::fclose(f);
        ASSERT_TRUE(got);
        EXPECT_EQ(std::string(line).rfind(c.says, 0), 0u) << line;
        EXPECT_TRUE(WIFSIGNALED(status)) << "it ran until it was stopped";
    }
}

}  // namespace
