// Starting programs without a shell, the user name, and handlers loaded
// only from trusted files of the program's folder.
#include "tessel/os_helpers.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/xvt/api/win.h"
#include "tests/scoped_path.h"
#include "stub_fixture.h"

namespace fs = std::filesystem;

TEST(OsHelpers, SpawnPassesArgumentsUninterpreted) {
    ScopedPath out(fs::temp_directory_path() / ("spawn_" + std::to_string(getpid())));
    // A shell would run the second command; as one argument it is only text.
    const std::string marker = out.path.string();
    const char* argv[] = {"touch", "--", "x; touch injected", marker.c_str(), nullptr};
    // The file touch creates in the current folder if the argument reaches it in one piece,
    // semicolon and blanks included.
    ScopedPath odd(fs::current_path() / "x; touch injected");
    pid_t child = 0;
    ASSERT_EQ(tsl_spawn_process(argv, 0, &child), 1);
    int status = 0;
    // The child runs alongside the test, so the files may be checked only once it has ended. The
    // wait also reaps it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(fs::exists(out.path));
    EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));

    const char* missing[] = {"/nonexistent/program", nullptr};
    // A program that cannot be started has to show in the return value of the spawn itself, not
    // only in a child's exit status.
    EXPECT_EQ(tsl_spawn_process(missing, 1), 0);
    EXPECT_EQ(tsl_spawn_process(nullptr, 0), 0);
}

TEST(OsHelpers, UserNameIsTheEffectiveUsers) {
    char name[TSL_USER_NAME_MAX];
    ASSERT_EQ(tsl_get_user_name(name), 1);
    // Looks up the effective user id, which can differ from the real one.
    struct passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_STREQ(name, pw->pw_name);
    EXPECT_EQ(tsl_get_user_name(nullptr), 0);
}

namespace os_helpers_test {

// A known starting handler. The tests compare its address to tell whether a load replaced the
// window's handler.
long handler_before(WINDOW, EVENT*) { return 0; }

// Gives each test a folder of its own holding one library, names it as the library folder, and
// puts handler_before on the window so that a change of handler can be seen.
class LoadHandler : public stub_fixture::StubTest {
public:
    void SetUp() override {
        StubTest::SetUp();
        folder_ = std::make_unique<ScopedPath>(fs::temp_directory_path() / ("libs_" + std::to_string(getpid())));
        fs::create_directory(folder_->path);
        // The mode is set outright, so the umask has no say in it. A folder with mode 0777 is
        // refused, as a test below shows.
        fs::permissions(folder_->path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
        // Any shared library does: the test only looks a name up in it.
        fs::copy_file(libm(), folder_->path / "libplugin.so");
        // The copy may take over the mode of its source, so the starting mode is fixed here.
        chmod((folder_->path / "libplugin.so").c_str(), 0644);
        tsl_set_library_folder_for_test(folder_->path.c_str());
        win_->handler = handler_before;
    }
    void TearDown() override {
        // The override is withdrawn first, so the library folder setting does not outlive the
        // folder it names.
        tsl_set_library_folder_for_test(nullptr);
        folder_.reset();
        StubTest::TearDown();
    }
    // Returns the first of the usual places that exists, or an empty path. The name found may be a
    // symbolic link, but fs::copy_file follows it, so libplugin.so is a regular file. That matters
    // because links are refused.
    static fs::path libm() {
        for (const char* p : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6",
                              "/lib64/libm.so.6", "/usr/lib/libm.so.6"})
            if (fs::exists(p)) return p;
        return {};
    }
    std::unique_ptr<ScopedPath> folder_;
};

TEST_F(LoadHandler, OnlyTrustedFilesOfTheProgramsFolderAreLoaded) {
    ASSERT_FALSE(libm().empty());
    struct Case {
        const char* library;
        const char* function;
        mode_t mode;
        int result;
    };
    // The mode is applied to libplugin.so in each round, whatever library the row names. 0666 and
    // 0664 differ from the accepted 0644 only in write bits, so those rows fail on the bits alone.
    const Case cases[] = {
        {"libplugin.so", "cos", 0644, 1},
        {"libplugin.so", "no_such_function", 0644, 0},
        {"libplugin.so", "cos", 0666, 0},   // others may write it
        {"libplugin.so", "cos", 0664, 0},   // the group may write it
        {"../libplugin.so", "cos", 0644, 0},
        {"/lib/x86_64-linux-gnu/libm.so.6", "cos", 0644, 0},
        {"missing.so", "cos", 0644, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.function);
        // The first row replaces the handler, so without this the later rows could not show that
        // theirs was left alone.
        win_->handler = handler_before;
        chmod((folder_->path / "libplugin.so").c_str(), c.mode);
        EXPECT_EQ(tsl_load_dll_handler(win(), c.library, c.function), c.result);
        if (c.result)
            EXPECT_NE(win_->handler, handler_before);
        else
            EXPECT_EQ(win_->handler, handler_before);
    }
}

TEST_F(LoadHandler, LinksAndFoldersOthersMayWriteAreRefused) {
    chmod((folder_->path / "libplugin.so").c_str(), 0644);
    // The link points at a file that would load under its own name, so the refusal is due to the
    // link.
    fs::create_symlink(folder_->path / "libplugin.so", folder_->path / "liblink.so");
    EXPECT_EQ(tsl_load_dll_handler(win(), "liblink.so", "cos"), 0);
    chmod(folder_->path.c_str(), 0777);
    // The file is still 0644 here; the folder's mode alone makes the load fail.
    EXPECT_EQ(tsl_load_dll_handler(win(), "libplugin.so", "cos"), 0);
    chmod(folder_->path.c_str(), 0755);
    EXPECT_EQ(tsl_load_dll_handler(NULL_WIN, "libplugin.so", "cos"), 0);
    // With the folder back at 0755 the same call succeeds, so the earlier refusals came from the
    // conditions changed above and left nothing behind.
    EXPECT_EQ(tsl_load_dll_handler(win(), "libplugin.so", "cos"), 1);
}

}  // namespace os_helpers_test
