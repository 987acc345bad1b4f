// The statistics recompute's second pass on the half-played "2026 Northern
// Circuit": its traded player's entries with his two clubs linked again
// with his record in a traded file started anew, which sums them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace {

namespace fs = std::filesystem;

class StatsRecompute : public TwoCopiesFixture<> {
protected:
    StatsRecompute() : TwoCopiesFixture<>(TwoCopiesSetup{TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_TRUE(settle());
        SceneValues v = scene(0, "manager_select", "- - - leagues");
        ASSERT_TRUE(v.ok()) << v.reply;
        const std::string names = v["names"];
        int row = 0;
        for (size_t at = 0; at <= names.size(); ++row) {
            const size_t bar = names.find('|', at);
            if (names.substr(at, bar - at).find("Northern") != std::string::npos) northern = row;
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        ASSERT_GE(northern, 0);
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
        ASSERT_TRUE(settle());
    }
    fs::path Traded() { return fs::path(t.root()) / "data" / "stats" / "2026NC.TRD"; }
    void Recompute() {
        ASSERT_EQ(t.host("scene 0 manager_menu " + std::to_string(CMD_RECOMPUTE_STATISTICS)), "ok ran");
        ASSERT_TRUE(settle());
    }
    // Each figure of the traded record against the sum of his entries.
    void ExpectSums(const std::string& why) {
        SCOPED_TRACE(why);
        SceneValues v = scene(0, "traded_sums");
        ASSERT_TRUE(v.ok()) << v.reply;
        EXPECT_EQ(v["count"], "1");
        EXPECT_EQ(v["entries"], "2") << "his entries with both clubs carry number 1";
        EXPECT_EQ(v["number"], "1");
        EXPECT_EQ(v["status"], "A");
        for (const char* f : {"games", "ab", "hits", "runs"}) {
            const std::string pair = v[f];
            const size_t slash = pair.find('/');
            ASSERT_NE(slash, std::string::npos) << f;
            EXPECT_EQ(pair.substr(0, slash), pair.substr(slash + 1)) << f;
            EXPECT_NE(pair.substr(0, slash), "0") << f;
        }
    }
    int northern = -1;
};

// A record spoilt (every figure 0) is summed again from his entries; so is
// a traded file lost altogether; a recompute of a recomputed league
// changes nothing in the file.
TEST_F(StatsRecompute, TheTradedPlayersRecordSumsHisEntriesWithBothClubs) {
    ASSERT_EQ(scene(0, "traded_spoil").reply, "ok");
    Recompute();
    ExpectSums("spoilt record");
    std::ifstream in(Traded(), std::ios::binary);
    const std::string once((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(once.size(), 2u + 96);

    fs::remove(Traded());
    Recompute();
    ExpectSums("no traded file");
    std::ifstream again(Traded(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), once);
}

}  // namespace
