// The league rebuild's line score pass: every record's pitchers get the
// wins, losses and saves their club's pitcher of that name had up to that
// game; a damaged file is reported and left as it was.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/two_copies.h"

namespace line_score_recount_test {

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;
using testfiles::bytes_of;
using testfiles::write_bytes;

struct Game {
    int home, visitors, homeRuns, visitorRuns;
    const char *winner, *loser, *saver;
    int saves;  // as the file holds it (0: no save)
    // What the pass gives the winner, loser and saver.
    int winnerWins, winnerLosses, loserWins, loserLosses, saverSaves;
};

lsc record(const Game& g, bool recounted) {
    lsc r;
    r.clear();
    r.set_month(5);
    r.set_day(1);
    r.set_innings(9);
    r.set_home(g.home);
    r.set_visitors(g.visitors);
    r.set_homeRuns(g.homeRuns);
    r.set_visitorRuns(g.visitorRuns);
    r.set_winner(g.winner);
    r.set_loser(g.loser);
    r.set_saver(g.saver);
    // Figures the pass must not keep.
    r.set_winnerWins(recounted ? g.winnerWins : 77);
    r.set_winnerLosses(recounted ? g.winnerLosses : 77);
    r.set_loserWins(recounted ? g.loserWins : 77);
    r.set_loserLosses(recounted ? g.loserLosses : 77);
    r.set_saves(recounted && g.saves ? g.saverSaves : g.saves);
    return r;
}

Bytes file(const std::vector<Game>& games, bool recounted) {
    Bytes out;
    for (const Game& g : games) {
        const lsc r = record(g, recounted);
        out.insert(out.end(), reinterpret_cast<const char*>(r.b), reinterpret_cast<const char*>(r.b) + sizeof r.b);
    }
    return out;
}

class LineScoreRecount : public TwoCopiesFixture<> {
protected:
    LineScoreRecount() : TwoCopiesFixture<>(setup()) {}
    static TwoCopiesSetup setup() {
        TwoCopiesSetup s;
        s.programs = TwoCopies::kScenes;
        return s;
    }
    fs::path stats() { return fs::path(t.root()) / "data" / "stats"; }
    fs::path lsc_file() {
        for (const auto& e : fs::directory_iterator(stats()))
            if (e.path().extension() == ".LSC" || e.path().extension() == ".lsc")
                if (e.path().stem().string().rfind("2026NC", 0) == 0 || e.path().stem() == "2026nc") return e.path();
        return stats() / "2026NC.LSC";
    }
};

TEST_F(LineScoreRecount, PitchersAreCountedAgainGameByGame) {
    ASSERT_TRUE(settle());
    ASSERT_EQ(scene(0, "manager_season", "2").reply, "ok");
    const std::vector<Game> games = {
        // A tie: the home club's pitcher wins; no save counted for a 0.
        {0, 1, 3, 3, "J.Smith", "A.Jones", "X.Nobody", 0, 1, 0, 0, 1, 0},
        // The visitors win; a name differing in case is the same pitcher.
        {0, 1, 2, 5, "a.jones", "J.Smith", "B.Brown", 9, 1, 1, 1, 1, 1},
        // The same name on another club is another pitcher.
        {2, 0, 4, 1, "J.Smith", "J.SMITH", "B.Brown", 0, 1, 0, 1, 2, 0},
        // A save for the winners' pitcher of that name only.
        {1, 2, 6, 2, "A.Jones", "J.Smith", "B.Brown", 1, 2, 1, 1, 1, 2},
    };
    write_bytes(lsc_file(), file(games, false));
    EXPECT_EQ(scene(0, "line_scores_recount", "2026NC").reply, "ok 1");
    const Bytes got = bytes_of(lsc_file()), want = file(games, true);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < games.size(); ++i) {
        lsc g, w;
        std::copy(got.begin() + long(i * sizeof g.b), got.begin() + long((i + 1) * sizeof g.b), g.b);
        std::copy(want.begin() + long(i * sizeof w.b), want.begin() + long((i + 1) * sizeof w.b), w.b);
        EXPECT_EQ(g.dump(), w.dump()) << "game " << i;
    }
    EXPECT_FALSE(fs::exists(stats() / "2026NC.LS2"));
}

TEST_F(LineScoreRecount, ARecordCutShortIsReportedAndTheFileLeftAsItWas) {
    ASSERT_TRUE(settle());
    ASSERT_EQ(scene(0, "manager_season", "2").reply, "ok");
    Bytes damaged = file({{0, 1, 3, 1, "J.Smith", "A.Jones", "", 0, 1, 0, 0, 1, 0}}, false);
    damaged.insert(damaged.end(), 30, 'x');
    write_bytes(lsc_file(), damaged);
    // (the host's messages are kept from here on)
    ASSERT_EQ(t.scene(0, "option_said").reply.rfind("ok", 0), 0u);
    ASSERT_TRUE(t.send_scene(0, "line_scores_recount", "2026NC"));
    ASSERT_EQ(t.host("wait-enabled Error"), "");
    ASSERT_EQ(t.host("click Error OK"), "ok click");
    EXPECT_EQ(t.host_reply(), "ok 0");
    std::string said = t.scene(0, "option_said").reply;
    std::replace(said.begin(), said.end(), '_', ' ');
    EXPECT_NE(said.find("Disk error occured reading linescore file!"), std::string::npos) << said;
    EXPECT_EQ(bytes_of(lsc_file()), damaged);
    EXPECT_FALSE(fs::exists(stats() / "2026NC.LS2"));
}

}  // namespace

}  // namespace line_score_recount_test
