// The test-only scenes run on the copy the host script names: the host
// user's on its own screen, the remote user's on the display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/rw/rwfile.h"
#include "tests/ui/two_copies.h"

class SceneFixture : public TwoCopiesTest {
protected:
    SceneFixture() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(SceneFixture, EachCopyOpensItsSceneOnItsOwnScreen) {
    EXPECT_EQ(t.scene(0, "side").reply, "side 0");
    EXPECT_EQ(t.scene(1, "side").reply, "side 1");
    EXPECT_EQ(t.scene(0, "plain_window", "Home").reply, "ok Home");
    EXPECT_EQ(t.scene(1, "plain_window", "Away").reply, "ok Away");
    hs::Screen& remote = t.display().screen();
    ASSERT_TRUE(t.display().pump_until([&] { return remote.find_window("Away") != NULL_WIN; }, 20000));
    EXPECT_EQ(remote.find_window("Home"), NULL_WIN);
    EXPECT_NE(t.host("describe Home").find("Press"), std::string::npos);
    EXPECT_EQ(t.host("describe Away").rfind("error", 0), 0u) << "the remote copy's window is not on the host";
    EXPECT_EQ(t.scene(1, "nothing").reply, "error scene: nothing");
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
}

namespace {

// Every file under the host's data root, by path, with its bytes; a keyed
// file with the bytes of its blocks (each keyed file made names itself with
// an identity of its own), and no empty journal (it guards nothing).
std::map<std::string, std::string> data_files(TwoCopies& t) {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(t.root()) / "data";
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(data))
        if (e.is_regular_file()) files.push_back(e.path());
    std::map<std::string, std::string> out;
    for (const fs::path& f : files) {
        if (!fs::exists(f) || (f.string().ends_with("-journal") && fs::file_size(f) == 0)) continue;
        std::ifstream in(f, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (bytes.rfind("KVKEYED1", 0) == 0) {
            RWFileManager keyed(f.c_str());
            const RWoffset start = keyed.start(), end = keyed.endData();
            bytes = keyed.isValid() ? "keyed " : "refused ";
            if (keyed.isValid() && end > start && keyed.SeekTo(start)) {
                std::string blocks(size_t(end - start), '\0');
                if (keyed.Read(blocks.data(), blocks.size())) bytes += blocks;
            }
        }
        out[f.lexically_relative(data).string()] = bytes;
    }
    return out;
}

}  // namespace

// The season days a test starts from are copied from those the build
// played once: the copy leaves the host's data root byte for byte as
// playing them there does.
TEST_F(SceneFixture, TheSeasonDaysCopiedLeaveTheFilesThatPlayingThemLeaves) {
    ASSERT_TRUE(t.settle());
    const auto before = data_files(t);
    ASSERT_EQ(t.scene(0, "manager_season", "2 copied").reply, "ok");
    const auto copied = data_files(t);
    ASSERT_EQ(t.scene(0, "manager_season", "2 played").reply, "ok");
    const auto played = data_files(t);
    EXPECT_NE(copied, before);
    for (const auto& [name, bytes] : played) {
        const auto it = copied.find(name);
        if (it == copied.end()) {
            ADD_FAILURE() << name << " not copied";
        } else {
            EXPECT_TRUE(it->second == bytes) << name << " differs";
        }
    }
    for (const auto& [name, bytes] : copied) EXPECT_TRUE(played.count(name)) << name << " not played";
}

class SceneFixtureProduct : public TwoCopiesTest {};

TEST_F(SceneFixtureProduct, TheProductHasNoScenes) {
    EXPECT_EQ(t.scene(0, "side").reply, "error scene: none in this build");
    EXPECT_EQ(t.scene(1, "side").reply, "error scene: none in this build");
}
