// scripts/run-session (what `make run` runs) over stand-in programs: two
// sessions started into one folder one after the other, and a folder left
// by a session that was stopped, or holding someone else's files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/scoped_path.h"

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& p, const std::string& text, bool executable = false) {
    std::ofstream(p) << text;
    if (executable) fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}

// A build folder whose two programs only do what the script needs of them:
// the host program writes its log and a box score and ends; the display writes its
// transcript and, when KV_STUB_GATE names a pipe, says so on KV_STUB_REACHED
// and waits for a line on the gate before it ends.
struct StubBuild {
    ScopedTempDir dir{"kv_run_session_"};
    StubBuild() {
        write_file(dir.path / "dovovavo", "#!/bin/sh\necho host ran >dovovavo.log\nmkdir -p data/print && echo box >data/print/Report.prt\n", true);
        write_file(dir.path / "display",
                   "#!/bin/sh\n"
                   "echo transcript >\"$2\"\n"
                   "if [ -n \"$KV_STUB_GATE\" ]; then\n"
                   "  echo reached >\"$KV_STUB_REACHED\"\n"
                   "  read line <\"$KV_STUB_GATE\"\n"
                   "fi\n",
                   true);
    }
};

// run-session started as a child with its standard error on a pipe.
struct SessionRun {
    pid_t pid = -1;
    FILE* err = nullptr;

    SessionRun(const fs::path& build, const fs::path& out, const std::string& env) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            std::string cmd = env + " exec bash '" KV_SOURCE_DIR "/scripts/run-session' '" + build.string() + "' '" +
                              out.string() + "' >/dev/null </dev/null";
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        err = ::fdopen(fds[0], "r");
    }
    ~SessionRun() {
        if (err) std::fclose(err);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
    // The next line of standard error, empty at its end.
    std::string line() {
        char buf[1024];
        return err && std::fgets(buf, sizeof buf, err) ? std::string(buf) : std::string();
    }
    std::string rest() {
        std::string all, l;
        while (!(l = line()).empty()) all += l;
        return all;
    }
    int status() {
        int st = 0;
        if (pid <= 0 || ::waitpid(pid, &st, 0) != pid) return -1;
        pid = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
};

std::string read_line(const fs::path& fifo) {
    std::ifstream in(fifo);
    std::string l;
    std::getline(in, l);
    return l;
}

TEST(RunSession, ASecondRunWaitsForTheFirstAndLeavesItsFolderAlone) {
    StubBuild build;
    ASSERT_FALSE(build.dir.path.empty());
    fs::path out = build.dir.path / "session";
    fs::path gate = build.dir.path / "gate", reached = build.dir.path / "reached";
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(reached.c_str(), 0600), 0);

    SessionRun first(build.dir.path, out, "KV_STUB_GATE='" + gate.string() + "' KV_STUB_REACHED='" + reached.string() + "'");
    // The first session's display has started: its folder is in use.
    ASSERT_EQ(read_line(reached), "reached");
    ASSERT_TRUE(fs::exists(out / ".kv-session"));
    ASSERT_TRUE(fs::exists(out / "display.txt"));

    SessionRun second(build.dir.path, out, "");
    std::string said = second.line();
    bool waited = said.find("another session is running in " + out.string()) != std::string::npos;
    EXPECT_TRUE(waited) << said;
    // Meanwhile the first session's folder is whole.
    EXPECT_TRUE(fs::exists(out / "display.txt"));
    EXPECT_TRUE(fs::exists(out / "host.txt"));
    EXPECT_TRUE(fs::exists(out / "transcript.txt"));

    std::ofstream(gate) << "go\n";
    EXPECT_EQ(first.status(), 0) << first.rest();
    if (waited) {
        EXPECT_EQ(second.status(), 0) << second.rest();
    } else {
        second.rest();
        second.status();
    }
    // The second session ran after: its folder is a session's, its output there.
    EXPECT_TRUE(fs::exists(out / ".kv-session"));
    EXPECT_TRUE(fs::exists(out / "transcript.txt"));
    EXPECT_TRUE(fs::exists(out / "dovovavo.log"));
    EXPECT_FALSE(fs::exists(out / "key")) << "the key does not outlive its session";
}

TEST(RunSession, AFolderLeftBehindIsTakenOverOnlyWhenASessionMadeIt) {
    struct Case {
        const char* name;
        std::vector<const char*> files;  // in the folder before the run
        int status;
        const char* kept;  // a file that must survive, or nullptr
    };
    const Case cases[] = {
        {"no folder yet", {}, 0, nullptr},
        {"an empty folder", {"."}, 0, nullptr},
        {"a finished session's", {".kv-session", "host_setup.png", "stray"}, 0, nullptr},
        {"a session stopped before its mark", {"host.txt", "display.txt", "data", "host_mid.png", "idle"}, 0, nullptr},
        {"someone else's", {"notes.txt"}, 1, "notes.txt"},
        {"a session's files and someone else's", {"host.txt", "notes.txt"}, 1, "notes.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubBuild build;
        ASSERT_FALSE(build.dir.path.empty());
        fs::path out = build.dir.path / "session";
        for (const char* f : c.files) {
            fs::create_directories(out);
            if (std::string(f) == "data" || std::string(f) == "idle") fs::create_directories(out / f);
            else if (std::string(f) != ".") write_file(out / f, "x");
        }
        SessionRun run(build.dir.path, out, "");
        std::string said = run.rest();
        EXPECT_EQ(run.status(), c.status) << said;
        if (c.status == 0) {
            EXPECT_TRUE(fs::exists(out / ".kv-session"));
            EXPECT_TRUE(fs::exists(out / "transcript.txt"));
            EXPECT_FALSE(fs::exists(out / "stray"));
        } else {
            EXPECT_NE(said.find("make run SESSION=DIR"), std::string::npos) << said;
        }
        if (c.kept) { EXPECT_TRUE(fs::exists(out / c.kept)); }
        // Nothing is left beside the folder but the lock's file.
        for (const auto& e : fs::directory_iterator(build.dir.path))
            EXPECT_TRUE(e.path().filename() == "session" || e.path().filename() == ".session.lock" ||
                        e.path().filename() == "dovovavo" || e.path().filename() == "display")
                << e.path();
    }
}

}  // namespace
