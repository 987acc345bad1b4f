// scripts/run-session (what `make run` runs) over stand-in programs: two
// sessions started into one folder one after the other, two runs that
// build first started together, a folder a session left or a user's own,
// and session folders that are no folder of the session's at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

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
// and waits for a line on the gate before it ends. With KV_STUB_KILLED set
// the display is killed after a snapshot, the remote copy's log showing
// two requests sent it, and writes no transcript.
struct StubBuild {
    ScopedTempDir dir{"kv_run_session_"};
    StubBuild() {
        write_file(dir.path / "dovovavo", "#!/bin/sh\necho host ran >dovovavo.log\nmkdir -p data/print && echo box >data/print/Report.prt\n", true);
        write_file(dir.path / "display",
                   "#!/bin/sh\n"
                   "if [ -n \"$KV_STUB_KILLED\" ]; then\n"
                   "  out=$(dirname \"$2\")\n"
                   "  echo picture >\"$out/remote_manager.png\"\n"
                   "  printf '%s\\n' '12:00:00:000|<-- EXECUTE: xvt_win_create' '12:00:00:001|<-- EXECUTE: xvt_dwin_draw_rect' \\\n"
                   "    '12:00:00:002|The other side closed the connection -- Shutting down.' >\"$out/display.log\"\n"
                   "  kill -KILL $$\n"
                   "fi\n"
                   "echo transcript >\"$2\"\n"
                   "if [ -n \"$KV_STUB_GATE\" ]; then\n"
                   "  echo reached >\"$KV_STUB_REACHED\"\n"
                   "  read line <\"$KV_STUB_GATE\"\n"
                   "fi\n",
                   true);
        // The stand-in for cmake: its build plays "the sample season" into
        // one folder, which two builds at once cannot share, and counts
        // itself in `builds`; KV_STUB_BUILD_GATE holds it as KV_STUB_GATE
        // holds the display.
        fs::create_directories(dir.path / "tools");
        write_file(dir.path / "tools" / "cmake",
                   "#!/bin/sh\n"
                   "[ \"$1\" = --build ] || exit 0\n"
                   "mkdir \"$2/sample_season\" 2>/dev/null || { echo \"Unable to play the sample season into $2\" >&2; exit 1; }\n"
                   "if [ -n \"$KV_STUB_BUILD_GATE\" ]; then\n"
                   "  echo reached >\"$KV_STUB_BUILD_REACHED\"\n"
                   "  read line <\"$KV_STUB_BUILD_GATE\"\n"
                   "fi\n"
                   "echo built >>\"$2/builds\"\n"
                   "rmdir \"$2/sample_season\"\n",
                   true);
    }
    // The environment that finds the stand-in for cmake first.
    std::string path() const { return "PATH='" + (dir.path / "tools").string() + "':\"$PATH\""; }
    std::string builds() const {
        std::ifstream in(dir.path / "builds");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// run-session started as a child with its standard error on a pipe.
struct SessionRun {
    pid_t pid = -1;
    FILE* err = nullptr;

    SessionRun(const fs::path& build, const fs::path& out, const std::string& env, bool buildFirst = false) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            std::string cmd = env + " exec bash '" KV_SOURCE_DIR "/scripts/run-session' " +
                              (buildFirst ? "--build '" : "'") + build.string() + "' '" +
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

// The line a stand-in writes on the pipe when the run reaches it, or empty
// when the run said something first or ended without reaching it.
std::string reached_line(const fs::path& fifo, SessionRun& run) {
    int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);  // opens at once, and never reads an end
    if (fd < 0 || !run.err) return "";
    pollfd p[2] = {{fd, POLLIN, 0}, {::fileno(run.err), POLLIN, 0}};
    while (::poll(p, 2, -1) < 0 && errno == EINTR) {}
    std::string l;
    char c;
    if (p[0].revents & POLLIN)
        while (::read(fd, &c, 1) == 1 && c != '\n') l += c;
    ::close(fd);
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
    ASSERT_EQ(reached_line(reached, first), "reached") << first.rest();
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

// Every path under a folder with its contents (a folder's is "/"), to
// tell that nothing in it changed.
std::map<std::string, std::string> tree(const fs::path& dir) {
    std::map<std::string, std::string> all;
    std::error_code ec;
    if (fs::is_symlink(dir, ec)) return {{"", "-> " + fs::read_symlink(dir, ec).string()}};
    if (!fs::is_directory(dir, ec)) {
        if (!fs::exists(dir, ec)) return all;
        std::ifstream in(dir);
        return {{"", std::string(std::istreambuf_iterator<char>(in), {})}};
    }
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), dir).string();
        if (it->is_symlink()) all[rel] = "-> " + fs::read_symlink(it->path(), ec).string();
        else if (it->is_directory()) all[rel] = "/";
        else {
            std::ifstream in(it->path());
            all[rel] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return all;
}

// Makes dir and each name under it: a trailing '/' a folder, else a file
// holding its own name ("." only the folder).
void make_names(const fs::path& dir, const std::vector<std::string>& names) {
    fs::create_directories(dir);
    for (const std::string& n : names) {
        if (n == ".") continue;
        if (n.back() == '/') fs::create_directories(dir / n);
        else {
            fs::create_directories((dir / n).parent_path());
            write_file(dir / n, n);
        }
    }
}

// A display killed in mid-session: make run names the program, how far
// the session got and the last request, points only to files that are
// there, and the remote copy's log ends with the failure, not with the
// line a normal end leaves.
TEST(RunSession, AKilledDisplayIsNamedWhereTheUserIsSentToLook) {
    StubBuild build;
    ASSERT_FALSE(build.dir.path.empty());
    fs::path out = build.dir.path / "session";
    SessionRun run(build.dir.path, out, "KV_STUB_KILLED=1");
    const std::string said = run.rest();
    EXPECT_EQ(run.status(), 128 + SIGKILL) << said;
    EXPECT_NE(said.find("the display was killed (signal KILL) after the snapshot remote_manager.png"), std::string::npos)
        << said;
    EXPECT_NE(said.find("the last request the remote copy sent the display: xvt_dwin_draw_rect"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("Killed"), std::string::npos) << "the shell's own word is left out: " << said;
    // Every file it points to is there.
    for (const char* name : {"transcript.txt", "display.err", "host.err", "display.log", "dovovavo.log"})
        if (said.find(name) != std::string::npos) EXPECT_TRUE(fs::exists(out / name)) << name << " in: " << said;
    EXPECT_FALSE(fs::exists(out / "transcript.txt"));
    EXPECT_NE(said.find("display.log"), std::string::npos) << said;

    std::ifstream log(out / "display.log");
    std::string line, last;
    while (std::getline(log, line)) last = line;
    EXPECT_NE(last.find("Fatal:make run: the session failed: the display was killed"), std::string::npos) << last;
    EXPECT_NE(last.find("xvt_dwin_draw_rect"), std::string::npos) << last;
}

// The pid of the running program `exe` whose command line holds `word`, or
// -1.
pid_t running(const fs::path& exe, const std::string& word) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(e.path() / "cmdline");
        std::string cmdline((std::istreambuf_iterator<char>(in)), {});
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.rfind(exe.string() + " ", 0) == 0 && cmdline.find(word) != std::string::npos)
            return static_cast<pid_t>(std::stol(name));
    }
    return -1;
}

// Waits until a file of that name is written into dir (watched before the
// run started), or the run says something or ends first.
bool written(int watch, const std::string& name, SessionRun& run) {
    alignas(inotify_event) char buf[4096];
    for (;;) {
        pollfd p[2] = {{watch, POLLIN, 0}, {::fileno(run.err), POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!(p[0].revents & POLLIN)) return false;
        const ssize_t n = ::read(watch, buf, sizeof buf);
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
            if (ev->len && name == ev->name) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
        }
    }
}

// The same with the real programs: the display killed once it has taken
// its first snapshot. The host program goes too, and the remote copy's log
// ends with the failure and the last request it sent.
TEST(RunSession, ARealSessionWhoseDisplayIsKilledEndsItsLogWithTheFailure) {
    ScopedTempDir user("kv_run_session_real_");
    ASSERT_FALSE(user.path.empty());
    const fs::path build = fs::path(KV_DISPLAY_EXE).parent_path(), out = user.path / "session";
    fs::create_directories(out);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, out.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO), 0);
    SessionRun run(build, out, "");
    const bool snapshot = written(watch, "remote_options.png", run);
    ::close(watch);
    const pid_t display = snapshot ? running(build / "display", out.string()) : -1;
    if (display > 0) ::kill(display, SIGKILL);
    const std::string said = run.rest();
    const int status = run.status();
    ASSERT_TRUE(snapshot) << said;
    ASSERT_GT(display, 0);
    EXPECT_EQ(status, 128 + SIGKILL) << said;
    EXPECT_EQ(running(build / "dovovavo", out.string()), -1) << "the host program is not left running";
    EXPECT_EQ(said.find("transcript.txt"), std::string::npos) << said;
    std::ifstream log(out / "display.log");
    std::string line, last;
    while (std::getline(log, line))
        if (!line.empty()) last = line;
    EXPECT_NE(last.find("|Fatal:make run: the session failed: the display was killed (signal KILL) after the snapshot "),
              std::string::npos)
        << last;
    EXPECT_NE(last.find("the last request the remote copy sent the display: xvt_"), std::string::npos) << last;
}

TEST(RunSession, OnlyAFolderASessionMadeIsEmptiedAnythingElseIsRefusedUntouched) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // in the folder before the run ("." only makes it)
        int status;
    };
    const Case cases[] = {
        {"no folder yet", {}, 0},
        {"an empty folder", {"."}, 0},
        {"a finished session's", {".kv-session", "host_setup.png", "remote_end.png", "data/DEMO.LEG", "idle/"}, 0},
        {"a user's picture and league", {"holiday.png", "data/myleague.txt"}, 2},
        {"a session's names without its mark", {"host.txt", "display.txt", "data/", "host_mid.png", "idle/"}, 2},
        {"a session's mark beside a user's file", {".kv-session", "host_end.png", "notes.txt"}, 2},
        {"a session's mark beside a user's picture", {".kv-session", "holiday.png"}, 2},
        {"a lock's name", {".session.lock"}, 2},
        {"the build's lock's name", {".kv-build.lock", "data/"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubBuild build;
        ScopedTempDir user("kv_run_session_user_");
        ASSERT_FALSE(build.dir.path.empty());
        ASSERT_FALSE(user.path.empty());
        fs::path out = user.path / "session";
        if (!c.files.empty()) make_names(out, c.files);
        const auto before = tree(user.path);

        SessionRun run(build.dir.path, out, build.path(), true);
        std::string said = run.rest();
        EXPECT_EQ(run.status(), c.status) << said;
        EXPECT_EQ(build.builds(), c.status == 0 ? "built\n" : "") << "a refused folder is told before a build";
        if (c.status == 0) {
            EXPECT_TRUE(fs::exists(out / ".kv-session"));
            EXPECT_TRUE(fs::exists(out / "transcript.txt"));
            EXPECT_FALSE(fs::exists(out / "host_setup.png")) << "a session's own folder is emptied";
            EXPECT_FALSE(fs::exists(out / "data/DEMO.LEG"));
            // Nothing but the session folder is made beside it: no lock.
            for (const auto& e : fs::directory_iterator(user.path)) EXPECT_EQ(e.path(), out);
        } else {
            EXPECT_NE(said.find("make run SESSION=DIR"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_EQ(tree(user.path), before) << "a refused folder is left as it was, and nothing beside it made";
        }
    }
}

TEST(RunSession, AFolderThatIsNoSessionFolderIsRefusedInOneLine) {
    struct Case {
        const char* name;
        int make;  // 0 a file, 1 a link to an empty folder, 2 a folder without write permission, 3 the data root
    };
    const Case cases[] = {{"a file", 0}, {"a symbolic link", 1}, {"a folder without write permission", 2},
                          {"the data root", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StubBuild build;
        ScopedTempDir user("kv_run_session_user_");
        ASSERT_FALSE(user.path.empty());
        fs::path out = user.path / "session";
        std::string env;
        switch (c.make) {
        case 0: write_file(out, "a user's file"); break;
        case 1:
            fs::create_directories(user.path / "elsewhere");
            fs::create_directory_symlink(user.path / "elsewhere", out);
            break;
        case 2:
            fs::create_directories(out);
            fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
            break;
        case 3: env = "DOVOVAVO_DATA='" + out.string() + "'"; break;
        }
        const auto before = tree(user.path);
        SessionRun run(build.dir.path, out, env);
        std::string said = run.rest();
        EXPECT_EQ(run.status(), 2) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(out.string()), std::string::npos) << said;
        EXPECT_EQ(tree(user.path), before) << said;
        EXPECT_FALSE(fs::exists(build.dir.path / "dovovavo.log")) << "no program ran";
        std::error_code ec;
        fs::permissions(out, fs::perms::owner_all, ec);
    }
}

// Two runs that build first, started together while the build has work:
// the second waits for the first (its build and its session) and both
// pass.
TEST(RunSession, TwoRunsThatBuildFirstStartedTogetherBothPass) {
    StubBuild build;
    ASSERT_FALSE(build.dir.path.empty());
    fs::path gate = build.dir.path / "gate", reached = build.dir.path / "reached";
    ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(reached.c_str(), 0600), 0);
    const std::string path = build.path();
    fs::path out = build.dir.path / "session";

    SessionRun first(build.dir.path, out,
                     path + " KV_STUB_BUILD_GATE='" + gate.string() + "' KV_STUB_BUILD_REACHED='" + reached.string() + "'",
                     true);
    ASSERT_EQ(reached_line(reached, first), "reached") << first.rest();
    // The first run's build has work left; the second starts meanwhile.
    SessionRun second(build.dir.path, out, path, true);
    std::string said = second.line();
    EXPECT_NE(said.find("another make run is using " + build.dir.path.string()), std::string::npos) << said;
    std::ofstream(gate) << "go\n";
    EXPECT_EQ(first.status(), 0) << first.rest();
    EXPECT_EQ(second.status(), 0) << said << second.rest();
    EXPECT_EQ(build.builds(), "built\nbuilt\n");
    EXPECT_TRUE(fs::exists(out / "transcript.txt"));
}

}  // namespace
