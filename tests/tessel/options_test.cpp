// The start-up options "lLs:S:f:F:o:O:" and the option scanner.
#include <netdb.h>

#include <cstdlib>

#include "app_fixture.h"
#include "tests/scoped_path.h"

namespace {

// One command line together with the connection fields expected after parsing it.
struct OptionCase {
    // Also becomes the suffix of the test's name, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> args;  // argv[0] first
    // Stays -1 when no usable number was given.
    int socket;
    int wait_for_startup;
    int mode;
    const char* key;
    // Becomes 1 when mode A is asked for without a key: "-oA" gives 1, "-oAk" gives 0.
    int key_missing;
    // What is left for the application: the program name, then the arguments after the options.
    std::vector<std::string> app_args;
};

class OptionsTest : public AppTest, public ::testing::WithParamInterface<OptionCase> {};

// Fills argv with pointers into the strings of args, so args must outlive their use and must not
// be changed meanwhile. The closing null is not counted: {"prog", "-oA"} gives argc 2 and three
// entries in argv. It appends, so argv has to be empty on entry.
TSL_CONNECTION* init_with(std::vector<std::string>& args, std::vector<char*>& argv) {
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return tsl_connection_init(int(args.size()), argv.data());
}

TEST_P(OptionsTest, Parse) {
    const OptionCase& k = GetParam();
    // The parameter is const while argv needs writable characters, hence the copy.
    std::vector<std::string> args = k.args;
    std::vector<char*> argv;
    conn_ = init_with(args, argv);
    ASSERT_NE(conn_, nullptr);
    EXPECT_EQ(conn_->given_socket, k.socket);
    EXPECT_EQ(conn_->wait_for_startup, k.wait_for_startup);
    EXPECT_EQ(conn_->logon_mode, k.mode);
    EXPECT_STREQ(conn_->option_key, k.key);
    EXPECT_EQ(conn_->key_missing, k.key_missing);
    std::vector<std::string> app;
    for (int i = 0; i < conn_->app_argc; ++i) app.emplace_back(conn_->app_argv[i]);
    EXPECT_EQ(app, k.app_args);
}

const char* kProg = "C:\\dir\\prog.exe";

// The rows show that a value may be joined to its letter or follow it: "-f5" and "-s 5" both give
// socket 5, but only -f turns wait_for_startup off. After -o the letters A, U and P give modes 1,
// 2 and 3, and n or an unknown letter gives 0. "5x" is refused whole, not read as 5. In the last
// row -on sets the mode back to 0 while the key "k" from the earlier -oAk stays.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsTest,
    ::testing::Values(
        OptionCase{"spawned_with_key", {kProg, "-s", "5", "-oAsecret", "app1"}, 5, 1, 1, "secret", 0, {kProg, "app1"}},
        OptionCase{"forked_same_argument", {kProg, "-f5"}, 5, 0, 0, "", 0, {kProg}},
        OptionCase{"upper_case_letters", {kProg, "-S", "7", "-OP"}, 7, 1, 3, "", 0, {kProg}},
        OptionCase{"o_last_yields_question", {kProg, "-o"}, -1, 1, 0, "", 0, {kProg}},
        OptionCase{"unknown_letter_skipped", {kProg, "-x", "-oU", "rest"}, -1, 1, 2, "", 0, {kProg, "rest"}},
        OptionCase{"unknown_mode_letter", {kProg, "-oZ"}, -1, 1, 0, "", 0, {kProg}},
        OptionCase{"double_dash_ends", {kProg, "--", "-s", "3"}, -1, 1, 0, "", 0, {kProg, "-s", "3"}},
        OptionCase{"bad_socket_number", {kProg, "-s", "5x"}, -1, 1, 0, "", 0, {kProg}},
        OptionCase{"empty_key_refused", {kProg, "-oA"}, -1, 1, 1, "", 1, {kProg}},
        OptionCase{"mode_n_after_a", {kProg, "-oAk", "-on"}, -1, 1, 0, "k", 0, {kProg}}),
    [](const ::testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST_F(AppTest, ProgramNameIsTheLastPathComponent) {
    ScopedPath log(tsl_log_path_for(kProg));
    std::vector<std::string> args = {kProg, "-x", "-l"};
    std::vector<char*> argv;
    conn_ = init_with(args, argv);
    // The path uses backslashes, so they must count as separators here too.
    EXPECT_STREQ(conn_->program_name, "prog.exe");
    // -x yields "?" and -l is still taken.
    EXPECT_NE(conn_->endpoint.log, nullptr);
}

TEST_F(AppTest, LogOptionOpensTheProgramsLogForAppending) {
    std::string argv0 = (std::filesystem::temp_directory_path() / ("prog_" + std::to_string(::getpid()) + ".exe"));
    // Swaps the four characters ".exe" for ".log", so prog_12.exe is expected to log to
    // prog_12.log.
    std::string log = argv0.substr(0, argv0.size() - 4) + ".log";
    // A log left over from an earlier run would already hold a rule and let the append check pass
    // after a single opening.
    std::filesystem::remove(log);
    ScopedPath cleanup(log);
    // Two connections in turn open the same log. Had the second truncated it, only one heading
    // would be left to find below.
    for (int run = 0; run < 2; ++run) {
        std::vector<std::string> args = {argv0, "-L"};
        std::vector<char*> argv;
        TSL_CONNECTION* c = init_with(args, argv);
        tsl_connection_free(c);
    }
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    EXPECT_EQ(text.rfind("\n\n\n\n", 0), 0u);
    const std::string rule(61, '-');
    size_t first = text.find(rule);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find(rule, first + 1), std::string::npos) << "the second run appended";
}

// The key need not stand on the command line.
TEST_F(AppTest, KeyComesFromAFileOrTheEnvironment) {
    std::string file = (std::filesystem::temp_directory_path() / ("key_" + std::to_string(::getpid()))).string();
    ScopedPath cleanup(file);
    {
        // The inner block closes the stream, so the text is on disk before the connection looks
        // for the key.
        std::ofstream out(file);
        out << "from-file\nsecond line\n";
    }
    ::setenv(TSL_KEY_ENV, "from-env", 1);
    std::vector<std::string> args = {"prog", "-oA"};
    std::vector<char*> argv;
    conn_ = init_with(args, argv);
    EXPECT_STREQ(conn_->option_key, "from-env");
    // Freed by hand because conn_ is reused for the second connection.
    tsl_connection_free(conn_);

    ::setenv(TSL_KEY_FILE_ENV, file.c_str(), 1);
    // init_with appends, so the earlier pointers and their closing null have to go first.
    argv.clear();
    conn_ = init_with(args, argv);
    // Both variables are set at this point, so the file wins over the environment value, and only
    // its first line is the key.
    EXPECT_STREQ(conn_->option_key, "from-file");
    EXPECT_EQ(conn_->key_missing, 0);
    ::unsetenv(TSL_KEY_ENV);
    ::unsetenv(TSL_KEY_FILE_ENV);
}

TEST_F(AppTest, ListenPortFromEnvironmentServiceOrDefault) {
    ::unsetenv(TSL_PORT_ENV);
    // The result without the variable depends on the machine's services database, so it is kept
    // for comparison rather than fixed to one number.
    int fallback = tsl_listen_port(nullptr);
    EXPECT_TRUE(fallback == TSL_DEFAULT_PORT || getservbyname("xvttp", "tcp") != nullptr);
    ::setenv(TSL_PORT_ENV, "40123", 1);
    EXPECT_EQ(tsl_listen_port(nullptr), 40123);
    ::setenv(TSL_PORT_ENV, "99999", 1);
    // 99999 is above 65535, the highest port. It must be ignored as a whole and not cut down to 16
    // bits, which would give 34463.
    EXPECT_EQ(tsl_listen_port(nullptr), fallback);
    ::unsetenv(TSL_PORT_ENV);
}

}  // namespace
