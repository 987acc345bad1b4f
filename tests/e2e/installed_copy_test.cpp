// The host library moved away from its build, as an installation moves it:
// its sample takes the played season from the folder beside it, and
// without that folder it refuses, rather than write a sample without its
// season and say it did.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/scoped_path.h"

namespace fs = std::filesystem;

namespace {

// Loads the library at lib in a child process, writes the sample into
// root there, and answers host_make_sample's result (-1: could not run).
int make_sample_with(const fs::path& lib, const fs::path& root) {
    pid_t child = ::fork();
    if (child == 0) {
        void* h = ::dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) ::_exit(10);
        auto set_root = reinterpret_cast<int (*)(const char*)>(::dlsym(h, "host_set_data_root"));
        auto make = reinterpret_cast<int (*)()>(::dlsym(h, "host_make_sample"));
        if (!set_root || !make || !set_root(root.c_str())) ::_exit(11);
        ::_exit(make() ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    int code = WEXITSTATUS(status);
    return code <= 1 ? code : -1;
}

TEST(InstalledCopy, TheSampleTakesItsSeasonFromBesideTheLibraryOrRefuses) {
    const fs::path built(KV_LIBDOVOVAVO);
    const fs::path season = built.parent_path() / "sample_season";
    ASSERT_TRUE(fs::exists(season / "season.stamp")) << "the build plays the season beside the library";
    ScopedTempDir place("kv_installed_");
    ASSERT_FALSE(place.path.empty());
    const fs::path lib = place.path / "lib" / "libdovovavo.so";
    fs::create_directories(lib.parent_path());
    fs::copy_file(built, lib);

    // Alone: no season beside it, and the build's is not taken either.
    EXPECT_EQ(make_sample_with(lib, place.path / "alone"), 0);
    size_t alone_stats = 0;
    for (const auto& e : fs::recursive_directory_iterator(place.path / "alone", fs::directory_options::none))
        alone_stats += e.path().parent_path().filename() == "stats";

    // With its season beside it: every file of the season's statistics is copied.
    fs::copy(season, lib.parent_path() / "sample_season", fs::copy_options::recursive);
    EXPECT_EQ(make_sample_with(lib, place.path / "whole"), 1);
    size_t season_stats = 0;
    for (const auto& e : fs::directory_iterator(season / "stats")) {
        if (!e.is_regular_file() || e.path().filename().string().ends_with("-journal")) continue;
        ++season_stats;
        EXPECT_TRUE(fs::exists(place.path / "whole" / "stats" / e.path().filename())) << e.path().filename();
    }
    EXPECT_GT(season_stats, 0u);
    EXPECT_EQ(alone_stats, 0u) << "a refused sample wrote no statistics";
}

}  // namespace
