// The programs a person starts by hand explain themselves with --help and
// refuse an option they do not know with a usage line, instead of starting
// a session with it ignored.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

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

        Result bad = run(std::string("'") + exe + "' -z");
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out.rfind("usage: ", 0), 0u) << bad.out;
    }
}

}  // namespace
