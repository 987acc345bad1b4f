// The undo manager on a folder of its own: the bytes of the files after
// each undo and redo, and the files left in the folder.
#include "ui/kit/undo_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/shared_state.h"


namespace {

namespace fs = std::filesystem;

// Checks that undo and redo put league files back byte for byte, in a temporary folder made for
// each test. The first tests call the manager directly: Begin opens an operation, SaveFile must
// come before the file is changed, and Undo then switches between the old and the new state on
// successive calls. A later test lets the host's own write, rename and delete functions feed the
// manager. The last fixture gives two sides a manager each and checks when one user's undo is
// carried out, refused but kept, or refused and forgotten.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array,
        // not a string literal.
        char tmpl[] = "/tmp/kv_undo_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        std::snprintf(dir_.path, sizeof dir_.path, "%s", root_.c_str());
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& bytes) {
        // The unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before the next step reads or backs it up.
        std::ofstream(root_ + "/" + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) {
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        // A marker instead of an empty string, so that a missing file and an empty one compare
        // differently.
        if (!in) return "<none>";
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    }
    // Directory order is unspecified. The set sorts the names, which lets a test compare the whole
    // folder at once.
    std::set<std::string> files() {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(root_)) out.insert(e.path().filename().string());
        return out;
    }

    std::string root_;
    s_dir dir_{};
};

TEST_F(UndoTest, UndoRestoresChangedAndCreatedFilesAndRedoBringsThemBack) {
    write("league.dat", "old league");
    UUndoManager m;
    EXPECT_EQ(std::string(m.GetMenuText()), "Can't Undo");
    m.Begin("Update League");
    ASSERT_TRUE(m.SaveFile(&dir_, "league.dat", 0));
    write("league.dat", "new league");
    // The first backup must stand. Were it replaced here, the undo below would bring back "new
    // league" instead of "old league".
    ASSERT_TRUE(m.SaveFile(&dir_, "league.dat", 0)) << "a second save of the same file";
    write("league.dat", "newer league");
    // The file does not exist yet, so there are no bytes to keep: its absence is what gets
    // recorded, and undo answers by removing it.
    ASSERT_TRUE(m.SaveFile(&dir_, "trade.dat", 1)) << "a file the command creates";
    write("trade.dat", "trade");
    EXPECT_EQ(m.itsActions->entries(), 2u) << "one backup per file";
    EXPECT_EQ(std::string(m.GetMenuText()), "Undo Update League");

    m.Undo();
    EXPECT_EQ(read("league.dat"), "old league");
    EXPECT_EQ(read("trade.dat"), "<none>");
    EXPECT_EQ(std::string(m.GetMenuText()), "Redo Update League");
    // The same call now redoes. It brings back "newer league", the bytes found when the undo ran,
    // not those present at the second SaveFile.
    m.Undo();
    EXPECT_EQ(read("league.dat"), "newer league");
    EXPECT_EQ(read("trade.dat"), "trade");
    EXPECT_TRUE(m.IsDone());

    // The next operation forgets this one: no backup is left behind.
    m.Begin("");
    EXPECT_EQ(files(), (std::set<std::string>{"league.dat", "trade.dat"}));
    EXPECT_FALSE(m.CanUndo());
    EXPECT_EQ(std::string(m.GetMenuText()), "Can't Undo");
}

TEST_F(UndoTest, FailedBackupsAndNamesOutsideTheFolderAreRefused) {
    UUndoManager m;
    // Before Begin there is no operation to protect, so SaveFile reports success even for a
    // missing file and the caller may go on with its write.
    EXPECT_TRUE(m.SaveFile(&dir_, "missing.dat", 0)) << "not recording: nothing to do";
    m.Begin("Trade");
    // A name that leads out of the folder is turned down whichever flag is given, and a refused
    // save leaves no step behind, as the CanUndo check shows.
    EXPECT_FALSE(m.SaveFile(&dir_, "../x.dat", 0));
    EXPECT_FALSE(m.SaveFile(&dir_, "..", 1));
    EXPECT_FALSE(m.CanUndo());
    // A file not there yet is recorded as absent, whichever the flag.
    EXPECT_TRUE(m.SaveFile(&dir_, "missing.dat", 0));
    EXPECT_TRUE(files().empty()) << "no temporary file left";
    write("missing.dat", "made by the command");
    m.Undo();
    EXPECT_EQ(read("missing.dat"), "<none>") << "undo removes what the command made";
}

TEST_F(UndoTest, BackupsGoWithTheManagerAndLongPathsWork) {
    std::string deep = root_;
    // Six folder names of 120 letters, each with its slash, add 726 characters to the 19 of the
    // root: 745 in all. Each name alone stays below the usual limit of 255 for one component.
    for (int i = 0; i < 6; ++i) deep += "/" + std::string(120, char('a' + i));
    fs::create_directories(deep);
    s_dir d{};
    // Strictly less, to leave room for the terminator. Otherwise snprintf would cut the path and
    // the manager would work in another folder.
    ASSERT_LT(deep.size(), sizeof d.path);
    std::snprintf(d.path, sizeof d.path, "%s", deep.c_str());
    std::ofstream(deep + "/roster.dat") << "before";
    {
        // The manager lives in the inner block so that its destructor has run before the folder is
        // counted the second time. The count falls from two, the roster and its backup, to one.
        UUndoManager m;
        m.Begin("Roster");
        ASSERT_TRUE(m.SaveFile(&d, "roster.dat", 0));
        std::ofstream(deep + "/roster.dat") << "after";
        EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 2);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 1) << "the backup is deleted";
}

TEST_F(UndoTest, UndoFlushesButKeepsTheStreamsOpen) {
    write("league.dat", "old");
    FILE* log = std::fopen((root_ + "/log.txt").c_str(), "w");
    ASSERT_NE(log, nullptr);
    // The text is still in the stream's own buffer at this point. The separate read after the undo
    // finds it in the file once the stream has been flushed.
    std::fputs("first ", log);
    UUndoManager m;
    m.Begin("League");
    ASSERT_TRUE(m.SaveFile(&dir_, "league.dat", 0));
    m.Undo();
    EXPECT_EQ(read("log.txt"), "first ") << "flushed";
    // Undo must leave the caller's FILE pointer valid: the log goes on where it stopped, and the
    // file ends as "first second".
    EXPECT_GE(std::fputs("second", log), 0) << "still open";
    std::fclose(log);
    EXPECT_EQ(read("log.txt"), "first second");
}

// The host tells the manager before it writes, renames or deletes a
// league file, so an undo puts every file back byte for byte, and a redo
// brings the operation's bytes back.
TEST_F(UndoTest, HostWritesRenamesAndDeletesAreUndoneByteForByte) {
    const std::string data = root_ + "/data";
    ASSERT_TRUE(host_set_data_root(data.c_str()));
    ASSERT_TRUE(host_make_sample());
    // Seven bytes: the six characters of the league name and the terminator.
    std::memcpy(currentleague, "2026DM", 7);
    ASSERT_TRUE(readleague(1));
    currentteam[0] = 1;
    ASSERT_TRUE(readroster(0));
    const std::string rosters = data + "/rosters", exports = data + "/export";
    auto bytes = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        if (!in) return std::string("<none>");
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    };
    // One path for each kind of change: the league and roster files are rewritten, the note is
    // created, the .FRE file is erased, and the schedule appears twice, as the source and the
    // target of a move.
    const std::vector<std::string> watched = {rosters + "/2026DM.LEG", rosters + "/2026DM.T1",
                                              rosters + "/2026DMb.NOT", rosters + "/2026DM.FRE",
                                              rosters + "/2026DM.sch", exports + "/2026DM.sch"};
    std::vector<std::string> before, after;
    for (const auto& p : watched) before.push_back(bytes(p));
    // The note has to be missing at the start, or its undo would test a rewrite instead of a
    // removal.
    ASSERT_EQ(before[2], "<none>");

    UUndoManager m;
    m.Begin("Update League");
    // Exclusive-or with a non-zero value changes the byte whatever it held, so the write is sure
    // to alter the file.
    leagueinfo.b[4] ^= 1;
    ASSERT_TRUE(writeleague(1));
    newbatter[0][0].b[30] ^= 0x55;
    ASSERT_TRUE(writeroster(0));
    FILE* notes = dfopen(&RosterDirectory, "2026DMb.NOT", "wb");
    ASSERT_NE(notes, nullptr);
    std::fputs("a note", notes);
    // Closed before the snapshot below, so that the note's text is in the file when its bytes are
    // read.
    std::fclose(notes);
    ASSERT_TRUE(erasefiles("2026DM.FRE", &RosterDirectory));
    ASSERT_TRUE(MoveFile("2026DM.sch", &RosterDirectory, &ExportDirectory));
    for (const auto& p : watched) after.push_back(bytes(p));
    // Guards the test itself: a file the operation had left alone would pass the undo check
    // without proving anything.
    for (size_t i = 0; i < watched.size(); ++i) ASSERT_NE(before[i], after[i]) << watched[i];

    m.Undo();
    for (size_t i = 0; i < watched.size(); ++i) EXPECT_EQ(bytes(watched[i]), before[i]) << "undo: " << watched[i];
    m.Undo();
    for (size_t i = 0; i < watched.size(); ++i) EXPECT_EQ(bytes(watched[i]), after[i]) << "redo: " << watched[i];

    // An operation that cannot be undone records nothing of the host's writes.
    m.Begin("");
    ASSERT_TRUE(writeleague(1));
    EXPECT_FALSE(m.CanUndo());
    // rfind with position 0 looks at the start of the name alone, so it returns 0 exactly when the
    // name begins with the prefix.
    for (const auto& e : fs::directory_iterator(rosters))
        EXPECT_NE(e.path().filename().string().rfind(".undo-", 0), 0u) << "backups deleted";
}

}  // namespace

namespace {

// Two users' undo operations over the same league, each user's manager
// hooked to his side. One user changes the league record and then undoes
// (or undoes and redoes) while the other user changed the record meanwhile,
// changed another file of the league, holds the league with an operation of
// his, or did nothing. An undo never takes back the other user's change:
// it is refused (the user told why) while the other user holds the league
// and goes ahead once he lets it go; it is refused and forgotten once its
// file was changed after it.
class TwoUsersUndo : public UndoTest {
protected:
    // The base class goes first because the data folder is made under its root_. The league's
    // bytes are kept in original_, from which the test restores the file before each case.
    void SetUp() override {
        UndoTest::SetUp();
        const std::string data = root_ + "/data";
        ASSERT_TRUE(host_set_data_root(data.c_str()));
        ASSERT_TRUE(host_make_sample());
        std::memcpy(currentleague, "2026DM", 7);
        league_ = data + "/rosters/2026DM.LEG";
        roster_ = data + "/rosters/2026DM.T1";
        original_ = bytes(league_);
        for (int s : {0, 1}) {
            // The side's string travels as the context pointer, since a lambda used as a plain
            // function pointer can capture nothing. Messages are appended, so several in a row
            // would all be seen.
            hooks_[s] = HostMessageHooks{&said_[s], [](void* c, const char* t) { *static_cast<std::string*>(c) += t; },
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
            old_hooks_[s] = host_set_message_hooks(s, &hooks_[s]);
        }
        old_side_ = host_acting_side();
    }
    // Order matters. Each manager drops its step while its own side is acting and the folder still
    // exists, then the earlier hooks and side come back, and the base class removes the folder
    // last.
    void TearDown() override {
        for (int s : {0, 1}) {
            act(s);
            m_[s].Begin("");
            host_set_message_hooks(s, old_hooks_[s]);
        }
        host_set_acting_side(old_side_);
        UndoTest::TearDown();
    }

    // Takes a full path, unlike read() in the base class, and gives an empty string for a missing
    // file.
    static std::string bytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream o;
        o << in.rdbuf();
        return o.str();
    }
    static void act(int side) { host_set_acting_side(side); }
    // The side's handler changes a byte of the league record.
    static void change_league(int side, size_t at) {
        act(side);
        // Reads the file again before changing it. After an undo, for example, the record in
        // memory still has the undone byte flipped, and writing it would carry that change back
        // into the file. Callers use offsets 4, 5 and 6, so the changes of different steps stay
        // apart.
        ASSERT_TRUE(readleague(1));
        leagueinfo.b[at] ^= 1;
        ASSERT_TRUE(writeleague(1));
    }

    UUndoManager m_[2];
    std::string said_[2];
    std::string league_, roster_, original_;

private:
    HostMessageHooks hooks_[2]{};
    const HostMessageHooks* old_hooks_[2] = {};
    int old_side_ = 0;
};

TEST_F(TwoUsersUndo, AnUndoTakesBackOnlyItsOwnUsersWork) {
    enum class Between { Nothing, OtherChangesTheFile, OtherChangesAnotherFile, OtherHolds, OwnChangeAfterUndo };
    // Done means Undo returns 1. Both refusals return 0 and leave the file alone; they differ in
    // CanUndo afterwards, which stays true for a kept step and turns false for a forgotten one.
    enum class Then { Done, RefusedKept, RefusedForgotten };
    struct Case {
        const char* what;
        Between between;
        bool redo;  // undone first; the redo is what is tried
        Then then;
        const char* said;
    } const cases[] = {
        {"undo, nothing between", Between::Nothing, false, Then::Done, ""},
        {"redo, nothing between", Between::Nothing, true, Then::Done, ""},
        {"undo after the other user changed the file", Between::OtherChangesTheFile, false, Then::RefusedForgotten,
         "can no longer be undone"},
        {"redo after the other user changed the file", Between::OtherChangesTheFile, true, Then::RefusedForgotten,
         "can no longer be redone"},
        {"undo after the other user changed another file", Between::OtherChangesAnotherFile, false, Then::Done, ""},
        {"undo while the other user holds the league", Between::OtherHolds, false, Then::RefusedKept,
         "is working on the 2026DM league"},
        {"redo while the other user holds the league", Between::OtherHolds, true, Then::RefusedKept,
         "is working on the 2026DM league"},
        {"redo after the user's own change", Between::OwnChangeAfterUndo, true, Then::RefusedForgotten,
         "can no longer be redone"},
    };
    for (int user : {0, 1}) {
        const int other = 1 - user;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (user ? ", the remote user's" : ", the host user's"));
            // Drops the steps of the previous case, each under its own side, before the files are
            // put back for the next one.
            for (int s : {0, 1}) {
                act(s);
                m_[s].Begin("");
            }
            std::ofstream(league_, std::ios::binary | std::ios::trunc) << original_;
            // The roster is kept here and written back at the end of the case, because one of the
            // steps between changes it.
            const std::string roster = bytes(roster_);
            said_[0].clear();
            said_[1].clear();
            // Both users record operations; the user's changes the record.
            act(other);
            // Recording alone does not hold the league: in the first case this operation is open
            // too, and the user's undo still goes through.
            m_[other].Begin("Other Work");
            act(user);
            m_[user].Begin("Edit League");
            change_league(user, 4);
            const std::string edited = bytes(league_);
            ASSERT_NE(edited, original_);
            // A redo is tried by undoing first. The Undo call under test further down is then the
            // second one and takes the step forward again.
            if (c.redo) {
                act(user);
                ASSERT_EQ(m_[user].Undo(), 1);
                ASSERT_EQ(bytes(league_), original_);
            }
            int hold = 0;
            switch (c.between) {
                case Between::Nothing: break;
                case Between::OtherChangesTheFile: change_league(other, 5); break;
                case Between::OtherChangesAnotherFile:
                    act(other);
                    currentteam[0] = 1;
                    ASSERT_TRUE(readroster(0));
                    newbatter[0][0].b[30] ^= 0x55;
                    ASSERT_TRUE(writeroster(0));
                    break;
                case Between::OtherHolds:
                    act(other);
                    // Holding the league is separate from the manager's recording. The non-zero
                    // value returned is what closes the hold again later.
                    hold = host_open_league_operation(other);
                    ASSERT_NE(hold, 0);
                    break;
                // The file is now the original with byte 6 changed. Redoing would put back the
                // bytes with byte 4 changed and lose this newer edit, so even the user's own
                // change makes the step void.
                case Between::OwnChangeAfterUndo: change_league(user, 6); break;
            }
            // Taken after the step between, so that a refused undo is measured against the file as
            // that step left it.
            const std::string before = bytes(league_);
            // Three of the steps above leave the other side acting, so the side is set back before
            // the user's undo.
            act(user);
            const short result = m_[user].Undo();
            EXPECT_EQ(result, c.then == Then::Done ? 1 : 0);
            if (c.then == Then::Done) {
                EXPECT_EQ(bytes(league_), c.redo ? edited : original_);
            } else {
                EXPECT_EQ(bytes(league_), before) << "the file as the other work left it";
            }
            EXPECT_NE(said_[user].find(c.said), std::string::npos) << said_[user];
            // Searching for an empty text succeeds in any message, so a case that expects silence
            // needs this exact comparison.
            if (!*c.said) { EXPECT_EQ(said_[user], ""); }
            EXPECT_EQ(said_[other], "");
            // A step that was carried out also stays available, since it can be taken the other
            // way again.
            EXPECT_EQ(bool(m_[user].CanUndo()), c.then != Then::RefusedForgotten);
            if (hold) {
                // Once the other user lets the league go, the kept step is
                // taken.
                host_close_league_operation(hold);
                act(user);
                // The refusal changed nothing in the kept step: the same call, with the hold gone,
                // now reaches the result first asked for.
                EXPECT_EQ(m_[user].Undo(), 1);
                EXPECT_EQ(bytes(league_), c.redo ? edited : original_);
            }
            std::ofstream(roster_, std::ios::binary | std::ios::trunc) << roster;
        }
    }
}

}  // namespace
