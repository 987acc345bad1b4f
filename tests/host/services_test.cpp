// The host's folders and file services as the league, season and
// statistics windows use them: names found in any case, league erase
// patterns, folder listings, the file hooks an undo operation listens to,
// the league operation one side runs, and the statistics files.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "host/league_records.h"
#include "host/lists.h"
#include "host/shared_state.h"
#include "host/stats_adders.h"
#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace services_test {

namespace {

namespace fs = std::filesystem;

void write_file(const std::string& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string read_whole(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents(in);
}

std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

std::vector<std::string> listed(const char* pattern, BOOLEAN dirs = FALSE) {
    std::vector<std::string> out;
    SLIST list = qxw_xvt_fsys_list_files("", pattern, dirs);
    for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e))
        out.emplace_back(xvt_slist_get(list, e, nullptr));
    xvt_slist_destroy(list);
    return out;
}

// The row of the league of that key in the list, -1 when it has none.
int league_row(ULeagueList& leagues, const std::string& key) {
    for (int row = 0; row < leagues.Count(); ++row) {
        char name[kLeagueNameSize] = {};
        if (leagues.GetLeagueName(row, name) && key == name) return row;
    }
    return -1;
}

// What the host tells the users of the given sides while this stands.
struct ToldErrors {
    std::vector<std::string> texts;
    HostMessageHooks hooks{};
    std::vector<std::pair<int, const HostMessageHooks*>> before;

    explicit ToldErrors(std::initializer_list<int> sides) {
        hooks.context = &texts;
        hooks.error = [](void* context, const char* text) {
            static_cast<std::vector<std::string>*>(context)->push_back(text);
        };
        for (int side : sides) before.emplace_back(side, host_set_message_hooks(side, &hooks));
    }
    ~ToldErrors() {
        for (const auto& [side, old] : before) host_set_message_hooks(side, old);
    }
    ToldErrors(const ToldErrors&) = delete;
    ToldErrors& operator=(const ToldErrors&) = delete;
};

class Services : public HostTest {
protected:
    // The sample, with a copy of its Demo league under the key 2026XY: the
    // two leagues' rows in the league list.
    void UseDemoAndACopy() {
        UseSample();
        fs::copy_file(path("rosters", "2026DM.LEG"), path("rosters", "2026XY.LEG"));
        leagues = std::make_unique<ULeagueList>();
        dm = league_row(*leagues, "2026DM");
        xy = league_row(*leagues, "2026XY");
        ASSERT_GE(dm, 0);
        ASSERT_GE(xy, 0);
    }
    void SetUp() override {
        HostTest::SetUp();
        actingBefore = host_acting_side();
    }
    // What a test leaves in the host library's process-wide state, whether
    // it ends or fails half way: its operations, its file set, its files
    // open, its file hooks and the side it made act. Left, they would hold
    // the league against the next tests, or have them act as the wrong side.
    void TearDown() override {
        // A file set left open or put aside is taken up and dropped.
        if (pausefileset(1) || pausefileset(0)) {
            pausefileset(0);
            endfileset(0);
        }
        for (int id : operations) host_close_league_operation(id);
        opencloseteamstats(3);
        openclosetradedstats(4);
        host_set_file_hooks(0, nullptr);
        host_set_file_hooks(1, nullptr);
        host_set_acting_side(actingBefore);
        leagues.reset();
        HostTest::TearDown();
    }
    // A league operation of the side, begun (running) or only opened; its
    // id, closed with the test however the test ends.
    int Begin(int side) { return operations.emplace_back(host_begin_league_operation(side)); }
    int Open(int side) { return operations.emplace_back(host_open_league_operation(side)); }

    std::unique_ptr<ULeagueList> leagues;
    int dm = -1, xy = -1;
    std::vector<int> operations;
    int actingBefore = 0;
};

TEST_F(Services, FoldersOfTheStatisticsAndLeagueWindowsExist) {
    for (const s_dir* d : {&SubsetsDirectory, &ReportDirectory, &ImportDirectory, &ImportedDirectory,
                           &ExportDirectory}) {
        EXPECT_EQ(std::string(d->path).rfind(root_, 0), 0u) << d->path;
        EXPECT_TRUE(fs::is_directory(d->path)) << d->path;
    }
    std::set<std::string> distinct;
    for (const s_dir* d : {&SubsetsDirectory, &ReportDirectory, &ImportDirectory, &ImportedDirectory,
                           &ExportDirectory, &RosterDirectory, &StatsDirectory})
        distinct.insert(d->path);
    EXPECT_EQ(distinct.size(), 7u);
}

TEST_F(Services, LeagueFileIsWrittenInOneSpellingAndFoundInAny) {
    UseSample();
    ASSERT_TRUE(readleague(1));
    EXPECT_TRUE(fs::exists(path("rosters", "2026DM.LEG")));
    // Renamed by hand in another case: still read, and written in place.
    fs::rename(path("rosters", "2026DM.LEG"), path("rosters", "2026dm.leg"));
    ASSERT_TRUE(readleague(1));
    ASSERT_TRUE(writeleague(1));
    auto names = names_in(root_ + "/rosters");
    EXPECT_TRUE(names.count("2026dm.leg"));
    EXPECT_FALSE(names.count("2026DM.LEG")) << "no second file in another case";
}

// Erase patterns delete the league's own files by their literal names:
// other leagues' files, files of other names and other folders stay; a
// name present in its own spelling and in another case goes in its own.
TEST_F(Services, ErasePatternsDeleteOnlyTheLeaguesOwnFiles) {
    const std::vector<std::string> files = {"2026AB.LEG", "2026AB.T0", "2026ab.h3",  "2026AB.H12", "2026AB.sch",
                                            "2026ABb.NOT", "2026AB.FRE", "2026ABX.txt", "2026AC.LEG", "2026AC.H1",
                                            "notes.txt",  "2026AB.custom", "2026AB.H4", "2026ab.h4"};
    struct Case {
        const char* pattern;
        int result;
        std::set<std::string> gone;
    } cases[] = {
            {"2026AB*.*", 1, {"2026AB.LEG", "2026AB.T0", "2026ab.h3", "2026AB.H12", "2026AB.sch", "2026ABb.NOT",
                              "2026AB.FRE", "2026AB.H4"}},
            {"2026AB.h*", 1, {"2026ab.h3", "2026AB.H12", "2026AB.H4"}},
            {"2026AB.c*", 1, {}},
            {"*", 0, {}},
            {"*.LEG", 0, {}},
            {"2026A*.*", 0, {}},
            {"../rosters/2026AB*.*", 0, {}},
            {"2026AB/../*", 0, {}},
    };
    for (const Case& c : cases) {
        for (const std::string& f : files) write_file(path("rosters", f), f);
        write_file(path("stats", "2026AB.H1"), "stats folder");
        EXPECT_EQ(erasefiles(c.pattern, &RosterDirectory), c.result) << c.pattern;
        std::set<std::string> left = names_in(root_ + "/rosters");
        for (const std::string& f : files) EXPECT_EQ(left.count(f) == 0, c.gone.count(f) == 1) << c.pattern << " " << f;
        EXPECT_TRUE(fs::exists(path("stats", "2026AB.H1"))) << c.pattern;
        for (const std::string& f : left) fs::remove(path("rosters", f));
    }
}

TEST_F(Services, ListingsAreCaseBlindAndConfinedToTheCurrentFolder) {
    for (const char* f : {"Week1.PRT", "week2.prt", "roster.txt", ".dvtmp123.prt"}) write_file(path("print", f), "x");
    fs::create_directory(path("print", "old.prt"));
    write_file(root_ + "/outside.prt", "secret");
    fs::create_symlink(root_ + "/outside.prt", path("print", "link.prt"));
    ASSERT_TRUE(SelectDirectory(&CurrentPrintDirectory));
    EXPECT_EQ(listed("*.PRT"), (std::vector<std::string>{"Week1.PRT", "week2.prt"}));
    EXPECT_EQ(listed("*.prt", TRUE), (std::vector<std::string>{"old.prt", "Week1.PRT", "week2.prt"}));
    EXPECT_EQ(listed("WEEK?.*"), (std::vector<std::string>{"Week1.PRT", "week2.prt"}));
    for (const char* pattern : {"../*", "/tmp/*", "../print/*.prt", "old.prt/*", "C:*", "..", ""})
        EXPECT_TRUE(listed(pattern).empty()) << pattern;
    EXPECT_TRUE(listed(nullptr).empty());
}

// What a file hook sees: the folder, the name, and the file's bytes at the
// moment it is called (so an undo operation can keep them).
struct Seen {
    std::vector<std::string> names;
    std::map<std::string, std::string> before;
    // The files the other side changed.
    std::vector<std::string> others;
};

void seen_other(void* context, s_dir*, const char* name) { static_cast<Seen*>(context)->others.push_back(name); }

void seen_change(void* context, s_dir* dir, const char* name) {
    auto* s = static_cast<Seen*>(context);
    s->names.push_back(name);
    std::string p = std::string(dir->path) + "/" + name;
    if (!s->before.count(p)) s->before[p] = fs::exists(p) ? read_whole(p) : "<none>";
}

// The other side's hook hears of the same changes as they come.
TEST_F(Services, EveryHostChangeOfAFileTellsTheActingSidesHookFirst) {
    UseSample();
    ASSERT_TRUE(readleague(1));
    const std::string league = read_whole(path("rosters", "2026DM.LEG"));
    Seen host_side, remote_side;
    HostFileHooks h0{&host_side, seen_change, seen_other}, h1{&remote_side, seen_change, seen_other};
    host_set_file_hooks(0, &h0);
    host_set_file_hooks(1, &h1);

    leagueinfo.b[4] ^= 1;
    ASSERT_TRUE(writeleague(1));
    EXPECT_EQ(host_side.before[path("rosters", "2026DM.LEG")], league) << "told before the file changed";

    FILE* f = dfopen(&RosterDirectory, "2026DMb.NOT", "wb");  // a new file
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(host_side.before[path("rosters", "2026DMb.NOT")], "<none>");
    f = dfopen(&RosterDirectory, "2026DM.LEG", "rb");  // reading changes nothing
    std::fclose(f);
    ASSERT_TRUE(MoveFile("2026DMb.NOT", &RosterDirectory, &ExportDirectory));
    ASSERT_TRUE(erasefiles("2026DMb.NOT", &ExportDirectory));
    EXPECT_EQ(host_side.names, (std::vector<std::string>{"2026DM.LEG", "2026DMb.NOT", "2026DMb.NOT", "2026DMb.NOT",
                                                         "2026DMb.NOT"}));
    EXPECT_TRUE(remote_side.names.empty());
    EXPECT_EQ(remote_side.others, host_side.names);
    EXPECT_TRUE(host_side.others.empty());

    // The remote side's handler: its hook hears, and the host side's as
    // the other side's change.
    int before = host_set_acting_side(1);
    ASSERT_TRUE(writeleague(1));
    host_set_acting_side(before);
    EXPECT_EQ(remote_side.names, (std::vector<std::string>{"2026DM.LEG"}));
    EXPECT_EQ(host_side.others, (std::vector<std::string>{"2026DM.LEG"}));
    host_set_file_hooks(0, nullptr);
    host_set_file_hooks(1, nullptr);
}

// The other side may select another league while an operation holds one;
// the held league it may not select, and a club of it neither. Whenever the
// operation's side acts again, its own league and club are current again,
// read anew.
TEST_F(Services, ALeagueOperationKeepsItsLeagueFromTheOtherSideAndIsReselectedByKey) {
    ASSERT_NO_FATAL_FAILURE(UseDemoAndACopy());
    const int before = host_set_acting_side(0);
    ASSERT_TRUE(leagues->GetLeague(dm));
    currentteam[0] = 2;
    ASSERT_TRUE(readroster(0));

    const int operation = Begin(0);
    ASSERT_NE(operation, 0);
    EXPECT_EQ(host_league_operation_side(), 0);
    EXPECT_EQ(host_league_holder(1, "2026DM"), 0);
    EXPECT_EQ(host_league_holder(0, "2026DM"), -1) << "not against its own side";
    EXPECT_EQ(Begin(1), 0) << "the other side cannot begin one over the same league";
    // A command of the other side on the held league is told who holds it.
    {
        const ToldErrors told({1});
        host_set_acting_side(1);
        EXPECT_TRUE(host_refuse_held_league(1, "2026DM"));
        EXPECT_FALSE(host_refuse_held_league(1, "2026XY"));
        EXPECT_FALSE(host_refuse_held_league(0, "2026DM"));
        host_set_acting_side(0);
        EXPECT_EQ(told.texts, (std::vector<std::string>{
                                  "The host user is working on the 2026DM league; try again when he is done"}));
    }

    host_set_acting_side(1);
    EXPECT_TRUE(host_league_commands_blocked(1));
    EXPECT_FALSE(leagues->GetLeague(dm)) << "the remote side cannot select the held league";
    UTeamList* teams = leagues->GetTeams(dm, 0);
    ASSERT_NE(teams, nullptr);
    EXPECT_FALSE(teams->GetTeam(0, 0)) << "nor a club of it";
    EXPECT_FALSE(opencloseteamstats(2));
    ASSERT_TRUE(leagues->GetLeague(xy)) << "another league it may select";
    EXPECT_STREQ(currentleague, "2026XY");
    currentteam[0] = 5;
    const int other = Begin(1);
    EXPECT_NE(other, 0) << "and run an operation over it";
    host_end_league_operation(other);

    // The operation's side acts again: its league and club are current.
    host_set_acting_side(0);
    EXPECT_STREQ(currentleague, "2026DM");
    EXPECT_EQ(currentteam[0], 2);
    EXPECT_EQ(host_reselect_league_operation(), 1);
    std::memcpy(currentleague, "2026ZZ", 7);
    currentteam[0] = 5;
    EXPECT_EQ(host_reselect_league_operation(), 2);
    EXPECT_STREQ(currentleague, "2026DM");
    EXPECT_EQ(currentteam[0], 2);

    host_end_league_operation(operation);
    EXPECT_EQ(host_league_operation_side(), -1);
    EXPECT_EQ(host_reselect_league_operation(), 0);
    host_set_acting_side(1);
    EXPECT_TRUE(leagues->GetLeague(dm));
    host_set_acting_side(before);
}

// A run (an operation holding a set of the league's file copies, as a
// day's games) puts its set aside to let other work in. Meanwhile its own
// user's other work on that league is refused as the other user's is, told
// why: a write, a new operation, a selection of the league. Its copies
// would otherwise be put in place over what that work wrote. The run
// writes again once it takes its set up.
TEST_F(Services, ARunsOwnUsersWorkOnItsLeagueIsRefusedWhileItsFilesAreAside) {
    ASSERT_NO_FATAL_FAILURE(UseDemoAndACopy());
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        const int before = host_set_acting_side(side);
        ASSERT_TRUE(leagues->GetLeague(dm));
        const std::string leagueFile = path("rosters", "2026DM.LEG");
        const int run = Open(side);
        ASSERT_NE(run, 0);
        ASSERT_NE(host_enter_league_operation(run), 0);
        ASSERT_EQ(beginfileset(), 1);
        ASSERT_TRUE(writeleague(1)) << "the run's own write, held";
        ASSERT_EQ(pausefileset(1), 1);
        const std::string aside = read_whole(leagueFile);
        {
            const ToldErrors told({0, 1});
            leagueinfo.b[4] ^= 1;
            EXPECT_FALSE(writeleague(1)) << "the run's own user's write";
            leagueinfo.b[4] ^= 1;
            EXPECT_TRUE(host_league_commands_blocked(side));
            EXPECT_EQ(Open(side), 0) << "nor an operation of his over it";
            EXPECT_TRUE(host_refuse_held_league(side, "2026DM"));
            EXPECT_EQ(host_league_holder(1 - side, "2026DM"), side) << "the other user's refused as before";
            EXPECT_FALSE(leagues->GetLeague(dm));
            EXPECT_EQ(read_whole(leagueFile), aside);
            const std::string why = "The 2026DM league's day is being played; try again when the run stops";
            EXPECT_EQ(std::count(told.texts.begin(), told.texts.end(), why), 2);
        }
        ASSERT_EQ(pausefileset(0), 1);
        EXPECT_NE(host_reselect_league_operation(), 0) << "the run's league current";
        EXPECT_FALSE(host_league_commands_blocked(side));
        EXPECT_TRUE(writeleague(1)) << "the run writes again";
        EXPECT_EQ(endfileset(1), 1);
        host_leave_league_operation(run);
        host_close_league_operation(run);
        EXPECT_EQ(host_league_holder(1 - side, "2026DM"), -1);
        host_set_acting_side(before);
    }
}

// An operation may begin while the club current is one of another league
// (the other user's choice there, a slot this league has no club in): when
// its side acts again, after the other side made that league current once
// more, its own league is current again, and no roster is read for a club
// the league does not have, so nobody is told of a failure.
TEST_F(Services, ALeagueOperationBegunOnASlotItsLeagueHasNoClubInIsReselectedWithoutAWord) {
    ASSERT_NO_FATAL_FAILURE(UseDemoAndACopy());
    const ToldErrors told({0, 1});
    const int before = host_set_acting_side(0);
    ASSERT_TRUE(leagues->GetLeague(dm));
    ASSERT_FALSE(leagueinfo.team(5)->inUse()) << "the sample's Demo league has no sixth club";
    currentteam[0] = 5;
    const int operation = Begin(0);
    ASSERT_NE(operation, 0);

    host_set_acting_side(1);
    ASSERT_TRUE(leagues->GetLeague(xy));
    host_set_acting_side(0);
    EXPECT_STREQ(currentleague, "2026DM");
    EXPECT_EQ(host_reselect_league_operation(), 1);
    EXPECT_EQ(told.texts, std::vector<std::string>{});

    host_end_league_operation(operation);
    host_set_acting_side(before);
}

// A league being made is its operation's own record from its first
// question: the record in memory (cleared for a new league, filled for a
// key not yet written) is what the operation finds again whenever its
// side's code goes on, whatever the other side or its own browsing read
// meanwhile - never the file of the league it began over, never the league
// the other side chose.
TEST_F(Services, ALeagueBeingMadeKeepsItsRecordWhateverIsSelectedInItsWait) {
    ASSERT_NO_FATAL_FAILURE(UseDemoAndACopy());
    // The copy's clubs, for the other side to choose one.
    for (const auto& e : fs::directory_iterator(path("rosters", "")))
        if (const std::string n = e.path().filename().string(); n.rfind("2026DM.T", 0) == 0)
            fs::copy_file(e.path(), path("rosters", "2026XY" + n.substr(6)));
    const ToldErrors told({0, 1});
    const int before = host_set_acting_side(1);
    ASSERT_TRUE(leagues->GetLeague(dm));
    const int operation = host_begin_league_operation(1);
    ASSERT_NE(operation, 0);
    // Ended however the test ends: a later test finds no operation open.
    const struct End {
        int id, side;
        ~End() {
            host_end_league_operation(id);
            host_set_acting_side(side);
        }
    } end{operation, before};
    struct Case {
        const char* name;
        const char* key;  // the key the operation makes its own first ("": none)
    } const cases[] = {{"a new league's cleared record, over the league it began on", ""},
                       {"a record under a key not written yet", "2030QX"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(leagueinfo.b, 0, sizeof leagueinfo.b);
        leagueinfo.b[league::kDivisions] = 1;
        le::puttext(leagueinfo.b, league::kName, league::kNameSize, "Made Here");
        if (c.key[0]) {
            std::snprintf(currentleague, sizeof currentleague, "%s", c.key);
            ASSERT_EQ(host_take_league_operation(), 1);
        }
        const std::string key = currentleague;
        const leaguei made = leagueinfo;
        // The other side chooses the copy and a club of it.
        host_set_acting_side(0);
        ASSERT_TRUE(leagues->GetLeague(xy));
        UTeamList* teams = leagues->GetTeams(xy, 0);
        ASSERT_NE(teams, nullptr);
        ASSERT_TRUE(teams->GetTeam(1, 0));
        host_set_acting_side(1);
        EXPECT_STREQ(currentleague, key.c_str());
        EXPECT_EQ(std::memcmp(leagueinfo.b, made.b, sizeof made.b), 0) << "the operation's record";
        // Its own side's browsing chooses the copy too.
        host_enter_no_league_operation();
        ASSERT_TRUE(leagues->GetLeague(xy));
        host_leave_no_league_operation();
        EXPECT_STREQ(currentleague, key.c_str());
        EXPECT_EQ(std::memcmp(leagueinfo.b, made.b, sizeof made.b), 0) << "after browsing";
        EXPECT_EQ(host_reselect_league_operation(), 1);
    }
    EXPECT_EQ(told.texts, std::vector<std::string>{}) << "no read failed";
}

// The league writers refuse a running operation's write to a league it does
// not hold, whatever made that league current: the file keeps its bytes.
// The other side's write to the held league is refused as well; a league
// the operation made current by itself it holds, and writes.
TEST_F(Services, TheLeagueWritersRefuseAWriteOfAnotherLeagueThanTheRunningOperations) {
    UseSample();
    fs::copy_file(path("rosters", "2026DM.LEG"), path("rosters", "2026XY.LEG"));
    fs::copy_file(path("rosters", "2026DM.LEG"), path("rosters", "2026ZZ.LEG"));
    const std::string dm = read_whole(path("rosters", "2026DM.LEG"));
    const int before = host_set_acting_side(0);
    std::memcpy(currentleague, "2026DM", 7);
    ASSERT_TRUE(readleague(1));
    const int operation = Begin(0);
    ASSERT_NE(operation, 0);
    leagueinfo.b[league::kAbbrev] = 'Q';

    // A league made current under the operation, not by its own selection.
    std::memcpy(currentleague, "2026XY", 7);
    const std::string xy = read_whole(path("rosters", "2026XY.LEG"));
    EXPECT_FALSE(writeleague(1));
    EXPECT_EQ(read_whole(path("rosters", "2026XY.LEG")), xy);
    EXPECT_EQ(dfopen(&RosterDirectory, "2026XY.FRE", "wb"), nullptr);
    char pattern[] = "2026XY*.*";
    erasefiles(pattern, &RosterDirectory);
    EXPECT_TRUE(fs::exists(path("rosters", "2026XY.LEG")));

    // The other side's writes to the held league.
    host_set_acting_side(1);
    std::memcpy(currentleague, "2026DM", 7);
    EXPECT_FALSE(writeleague(1));
    EXPECT_EQ(read_whole(path("rosters", "2026DM.LEG")), dm);

    // Its own league it writes; a league it selects is its own too.
    host_set_acting_side(0);
    EXPECT_TRUE(writeleague(1));
    EXPECT_NE(read_whole(path("rosters", "2026DM.LEG")), dm);
    ULeagueList leagues;
    for (int row = 0; row < leagues.Count(); ++row) {
        char key[kLeagueNameSize] = {};
        if (leagues.GetLeagueName(row, key) && std::string(key) == "2026ZZ") { ASSERT_TRUE(leagues.GetLeague(row)); }
    }
    EXPECT_STREQ(currentleague, "2026ZZ");
    EXPECT_TRUE(writeleague(1));
    host_end_league_operation(operation);

    // With no operation running, the write goes where the current league is.
    std::memcpy(currentleague, "2026XY", 7);
    leagueinfo.b[league::kAbbrev] = 'R';
    EXPECT_TRUE(writeleague(1));
    EXPECT_NE(read_whole(path("rosters", "2026XY.LEG")), xy);
    host_set_acting_side(before);
}

TEST_F(Services, TeamStatisticsAreReadAndWrittenByClubWhileOpen) {
    UseSample();
    ASSERT_TRUE(readleague(1));
    EXPECT_FALSE(readwriteteamstats(0, 0, 1)) << "not opened";
    ASSERT_TRUE(opencloseteamstats(0));
    ASSERT_TRUE(readwriteteamstats(0, 0, 1));
    const teamst club1 = teamstats[0];
    for (int club : {-1, 30, 255}) EXPECT_FALSE(readwriteteamstats(0, 0, club)) << club;
    EXPECT_FALSE(readwriteteamstats(1, 0, 1)) << "opened for reading";
    ASSERT_TRUE(opencloseteamstats(3));

    teamstats[0].b[10] = uint8_t(club1.b[10] + 7);
    ASSERT_TRUE(opencloseteamstats(2));
    ASSERT_TRUE(readwriteteamstats(1, 0, 1));
    ASSERT_TRUE(opencloseteamstats(3));
    std::memset(teamstats[0].b, 0, sizeof teamstats[0].b);
    ASSERT_TRUE(opencloseteamstats(0));
    ASSERT_TRUE(readwriteteamstats(0, 0, 1));
    opencloseteamstats(3);
    EXPECT_EQ(teamstats[0].b[10], uint8_t(club1.b[10] + 7));
    EXPECT_EQ(std::memcmp(teamstats[0].b + 11, club1.b + 11, sizeof club1.b - 11), 0);

    // The statistics windows read the team's player statistics with flag
    // 10: the main window's team, into the first block.
    currentteam[0] = 1;
    currentteam[1] = 2;
    ASSERT_TRUE(readplayerstats(0));
    const statblock first = playerstats[0];
    std::memset(&playerstats[0], 0, sizeof playerstats[0]);
    ASSERT_TRUE(readplayerstats(10));
    EXPECT_EQ(std::memcmp(&playerstats[0], &first, sizeof first), 0);
}

// The traded statistics file reaches the disk whole when it is closed: a
// program ended while it is open leaves the file as it was.
TEST_F(Services, TradedFileChangesReachTheDiskWholeOnClose) {
    UseSample();
    const std::string file = path("stats", "2026DM.TRD");
    EXPECT_FALSE(openclosetradedstats(0)) << "no file yet";
    ASSERT_TRUE(openclosetradedstats(1));
    int16_t count = 0;
    ASSERT_TRUE(IO_SI(rstatsf, &count, 2));
    ASSERT_TRUE(openclosetradedstats(4));
    EXPECT_EQ(read_whole(file), std::string("\0\0", 2));

    ASSERT_TRUE(openclosetradedstats(3));
    uint8_t record[96] = {};
    record[9] = 1;
    ASSERT_EQ(std::fwrite(record, 1, sizeof record, rstatsf), sizeof record);
    std::fflush(rstatsf);
    EXPECT_EQ(read_whole(file).size(), 2u) << "not on the file until closed";
    ASSERT_TRUE(openclosetradedstats(4));
    EXPECT_EQ(read_whole(file).size(), 98u);

    ASSERT_TRUE(openclosetradedstats(2));
    count = 1;
    ASSERT_EQ(std::fseek(rstatsf, 0, SEEK_SET), 0);
    ASSERT_TRUE(IO_SI(rstatsf, &count, 2));
    // Opening anew drops what was not closed.
    ASSERT_TRUE(openclosetradedstats(0));
    EXPECT_TRUE(IO_SI(rstatsf, &count, 0));
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(openclosetradedstats(4));
    EXPECT_FALSE(openclosetradedstats(4)) << "already closed";
    for (const auto& name : names_in(root_ + "/stats")) EXPECT_NE(name.rfind(".dvtmp", 0), 0u) << name;
}

}  // namespace

}  // namespace services_test
