// A wait of the host program's script file that runs out fails the
// program's exit, and with it `make run`'s session (scripts/run-session):
// the lines after it ran on a screen the script did not expect.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/scoped_path.h"

namespace host_script_wait_test {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a shell command line; its exit status (-1: it did not exit).
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The host program alone (no remote copy) on a script of its own.
std::string host_line(const fs::path& root, const fs::path& script) {
    return "'" KV_DOVOVAVO "' --data-root '" + (root / "data").string() + "' --script '" + script.string() + "'";
}

// Each kind of wait, on what never comes (no window of that title, no
// such file, no remote copy to link), under a limit of
// one millisecond: the wait replies its error, the script goes on to its
// end, and the program ends with status 1. Waits that pass end it with 0.
TEST(HostScriptWait, AWaitThatRunsOutFailsTheProgramsExit) {
    ScopedTempDir root("kv_host_wait_");
    ASSERT_FALSE(root.path.empty());
    const fs::path here = root.path / "here";
    std::ofstream(here) << "a mark\n";
    struct Case {
        std::string wait;
        int status;
    };
    const Case cases[] = {
        {"wait-window \"Never Shown\"", 1},
        {"wait-enabled \"Never Shown\"", 1},
        {"wait-file \"" + (root.path / "never_written").string() + "\"", 1},
        {"wait-linked", 1},
        {"wait-file \"" + here.string() + "\"", 0},
        {"wait-unlinked", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        const fs::path script = root.path / "host.txt", out = root.path / "host.out", err = root.path / "host.err";
        std::ofstream(script) << "wait-limit 1\n" << c.wait << "\necho after\nquit\n";
        EXPECT_EQ(run(host_line(root.path, script) + " >'" + out.string() + "' 2>'" + err.string() + "'"), c.status)
            << slurp(out) << slurp(err);
        const std::string said = slurp(out);
        EXPECT_NE(said.find("echo after"), std::string::npos) << "the script went on: " << said;
        EXPECT_EQ(said.find("error wait-") != std::string::npos, c.status != 0) << said;
        EXPECT_EQ(slurp(err).find("1 of the script's waits ran out") != std::string::npos, c.status != 0)
            << slurp(err);
    }
}

// `make run`'s session over a build whose host program is the real one
// on a script with an impossible wait (and a display that ends at once):
// the session fails, and says which program failed.
TEST(HostScriptWait, AWaitThatRunsOutFailsTheSession) {
    ScopedTempDir build("kv_host_wait_build_");
    ASSERT_FALSE(build.path.empty());
    const fs::path script = build.path / "impossible.txt";
    std::ofstream(script) << "wait-limit 1\nwait-window \"Never Shown\"\nquit\n";
    // run-session starts the host program in the session folder.
    const fs::path host = build.path / "dovovavo", display = build.path / "display";
    std::ofstream(host) << "#!/bin/sh\nexec " << host_line(".", script) << "\n";
    std::ofstream(display) << "#!/bin/sh\necho transcript >\"$2\"\n";
    for (const fs::path& p : {host, display}) fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
    const fs::path out = build.path / "session", err = build.path / "err";
    const int status = run("bash '" KV_SOURCE_DIR "/scripts/run-session' '" + build.path.string() + "' '" +
                           out.string() + "' >/dev/null 2>'" + err.string() + "' </dev/null");
    EXPECT_NE(status, 0) << slurp(err);
    EXPECT_NE(slurp(err).find("the session failed"), std::string::npos) << slurp(err);
    EXPECT_NE(slurp(out / "host.err").find("waits ran out"), std::string::npos) << slurp(out / "host.err");
    EXPECT_NE(slurp(out / "host.out").find("error wait-window Never Shown: not within 1 ms"), std::string::npos)
        << slurp(out / "host.out");
}

}  // namespace

}  // namespace host_script_wait_test
