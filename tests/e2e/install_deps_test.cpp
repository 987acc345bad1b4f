// scripts/install-deps on the machines it must work on, played by stand-in
// commands on a PATH of their own: root on a minimal Debian (no sudo), a
// user with sudo, a user without it, Debian 12's clang and Debian 13's.
// What it would install is what the stand-in apt-get was asked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/scoped_path.h"

namespace fs = std::filesystem;

namespace {

void script(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/bash\n" << body;
    fs::permissions(p, fs::perms::owner_all);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Machine {
    const char* name;
    int uid;
    bool sudo;
    const char* clang;      // the installed clang's major version, "" none
    const char* candidate;  // the clang apt-get would install
    bool all_installed;
    int status;
    std::vector<std::string> asked;  // the lines apt-get (or sudo) was run with
    const char* says;                // on standard error, "" nothing in particular
};

TEST(InstallDeps, RootOrSudoAndTheSanitizerRuntimeOfTheInstalledClang) {
    const std::string all =
        "build-essential cmake ninja-build pkg-config binutils clang lld libgtest-dev libgmock-dev libbenchmark-dev "
        "libjpeg62-turbo-dev libsodium-dev libpng-dev libcairo2-dev libfreetype-dev libfontconfig-dev "
        "fonts-dejavu-core libpulse-dev ccache git python3 xvfb libxcb1-dev libxcb-xtest0-dev";
    const Machine machines[] = {
        {"root on a minimal Debian 13, nothing installed", 0, false, "", "19", false, 0,
         {"apt-get update -qq", "apt-get install -y -qq --no-install-recommends " + all + " libclang-rt-19-dev"}, ""},
        {"root on Debian 12 with clang 14", 0, false, "14", "14", false, 0,
         {"apt-get update -qq", "apt-get install -y -qq --no-install-recommends " + all + " libclang-rt-14-dev"}, ""},
        {"a user with sudo", 1000, true, "19", "19", false, 0,
         {"sudo apt-get update -qq", "sudo apt-get install -y -qq --no-install-recommends " + all + " libclang-rt-19-dev"},
         ""},
        {"a user without sudo", 1000, false, "14", "14", false, 1, {},
         "installing them needs root, and sudo is not installed; run scripts/install-deps as root"},
        {"a user without sudo, everything there", 1000, false, "14", "14", true, 0, {}, ""},
    };
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.name);
        ScopedTempDir dir("kv_install_deps_");
        ASSERT_FALSE(dir.path.empty());
        const fs::path bin = dir.path / "bin", log = dir.path / "asked";
        fs::create_directories(bin);
        for (const char* tool : {"bash", "sed", "head", "cat", "touch"})
            fs::create_symlink("/bin/" + std::string(tool), bin / tool);
        script(bin / "id", "echo " + std::to_string(m.uid) + "\n");
        script(bin / "dpkg-query", m.all_installed ? "echo -n 'install ok installed'\n" : "exit 1\n");
        // The package lists are empty until apt-get update has run, as on a
        // fresh minimal image.
        script(bin / "apt-cache", "[ -e '" + (dir.path / "updated").string() +
                                      "' ] || exit 0\necho clang\necho '  Depends: clang-" + m.candidate + "'\n");
        script(bin / "apt-get", "echo \"apt-get $*\" >>'" + log.string() + "'\n[ \"$1\" = update ] && touch '" +
                                    (dir.path / "updated").string() + "'\nexit 0\n");
        if (m.sudo) script(bin / "sudo", "echo -n 'sudo ' >>'" + log.string() + "'\nexec \"$@\"\n");
        if (*m.clang) script(bin / "clang", std::string("echo 'Debian clang version ") + m.clang + ".0.6'\n");
        const std::string cmd = "PATH='" + bin.string() + "' /bin/bash '" KV_SOURCE_DIR "/scripts/install-deps' 2>'" +
                                (dir.path / "err").string() + "' >/dev/null";
        const int status = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, m.status) << slurp(dir.path / "err");
        std::vector<std::string> asked;
        std::ifstream in(log);
        for (std::string l; std::getline(in, l);) asked.push_back(l);
        EXPECT_EQ(asked, m.asked);
        if (*m.says) { EXPECT_NE(slurp(dir.path / "err").find(m.says), std::string::npos) << slurp(dir.path / "err"); }
    }
}

}  // namespace
