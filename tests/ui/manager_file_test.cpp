// The computer manager file through the host user's copy of the main
// window: the export written byte for byte from the club's records, an
// import that brings the manager back into the club's roster file, and
// the refusals (another club, another league, a file too long or cut
// short, rosters that differ and the warning refused) that change no file.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "host/game_records.h"
#include "host/league_records.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace manager_file_test {

namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;
using testfiles::bytes_of;
using testfiles::write_bytes;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Where the file's parts begin.
constexpr size_t kTeamAt = 4209;
constexpr size_t kControlAt = kTeamAt + 1;
constexpr size_t kManagerAt = kControlAt + 251;
constexpr size_t kCardsAt = kManagerAt + 2041;
constexpr size_t kCard = 251;

class ManagerFile : public TwoCopiesFixture<> {
protected:
    ManagerFile() : TwoCopiesFixture<>(TwoCopiesSetup{.programs = TwoCopies::kScenes}) {}
    void Prepare() override {
        ASSERT_TRUE(settle());
        SceneValues v = scene(0, "manager_select", "- - - leagues");
        ASSERT_TRUE(v.ok()) << v.reply;
        const std::string names = v["names"];
        size_t row = 0, at = 0;
        for (;; ++row) {
            const size_t bar = names.find('|', at);
            if (names.substr(at, bar - at) == "2026_Demo") break;
            ASSERT_NE(bar, std::string::npos) << names;
            at = bar + 1;
        }
        demo = int(row);
        Said();
    }

    fs::path rosters() const { return fs::path(t.root()) / "data" / "rosters"; }
    fs::path game() const { return fs::path(t.root()) / "data" / "game"; }
    std::map<std::string, Bytes> files() {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::directory_iterator(rosters()))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.') out[e.path().filename().string()] = bytes_of(e.path());
        return out;
    }
    std::string Said() {
        std::string said = t.scene(0, "option_said").reply.substr(3);
        std::replace(said.begin(), said.end(), '_', ' ');
        return said;
    }
    // Club row `club` of the Demo league chosen on the host user's copy.
    void Club(int club) {
        ASSERT_TRUE(scene(0, "manager_select", std::to_string(demo) + " " + std::to_string(club) + " - teams").ok());
        ASSERT_TRUE(settle());
    }
    // The host user exports his chosen club under name.
    void Export(const std::string& name) {
        ASSERT_EQ(t.host("answer-text " + name), "ok answer-text");
        ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_EXPORT_MANAGER)).reply, "ok ran");
    }
    // The host user imports name; with warning, his answer to the final
    // warning ("Yes" or "No").
    void Import(const std::string& name, const std::string& warning = "") {
        ASSERT_EQ(t.host("answer-text " + name), "ok answer-text");
        if (warning.empty()) {
            ASSERT_EQ(t.scene(0, "manager_menu", std::to_string(CMD_IMPORT_MANAGER)).reply, "ok ran");
            return;
        }
        ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_IMPORT_MANAGER)));
        ASSERT_EQ(t.host("wait-enabled \"FINAL WARNING\""), "");
        ASSERT_EQ(t.host("click \"FINAL WARNING\" " + warning), "ok click");
        ASSERT_EQ(t.host_reply(), "ok ran");
    }
    std::string Posted() { return t.host("posted"); }
    // The host user runs tag, and his copy's error box comes up: he
    // closes it.
    void RunRefused(MENU_TAG tag) {
        ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(tag)));
        ASSERT_EQ(t.host("wait-enabled Error"), "");
        ASSERT_EQ(t.host("click Error OK"), "ok click");
        ASSERT_EQ(t.host_reply(), "ok ran");
    }

    int demo = -1;
};

TEST_F(ManagerFile, ExportWritesTheClubsRecordsAndAnImportBringsChangedManagerBytesIntoItsRoster) {
    Club(1);
    Export("Club.mgr");
    EXPECT_TRUE(has(Posted(), "Computer manager successfully exported.")) << Posted();
    const Bytes exported = bytes_of(game() / "Club.mgr");
    ASSERT_GT(exported.size(), kCardsAt);
    ASSERT_EQ((exported.size() - kCardsAt) % kCard, 0u) << "whole cards only";
    // Batters ('B') first, then pitchers ('P'), each with its key.
    bool pitchers = false;
    for (size_t at = kCardsAt; at < exported.size(); at += kCard) {
        const char kind = exported[at + 8];
        ASSERT_TRUE(kind == 'B' || kind == 'P') << at;
        if (kind == 'P') pitchers = true;
        EXPECT_FALSE(pitchers && kind == 'B') << "a batter after the pitchers";
        EXPECT_NE(exported[at + 7], 0);
    }
    // Exported again unchanged, the same bytes but the flag byte 244 the
    // first export cleared in memory (the club is read afresh from its
    // roster file on each command, which still has it).
    Export("Again.mgr");
    EXPECT_EQ(bytes_of(game() / "Again.mgr"), exported);

    // The manager changed in the file: a tendency, a batter's and a
    // pitcher's manager bytes, the bench positions out of range.
    Bytes changed = exported;
    changed[kControlAt + 237] = 3;
    changed[kControlAt + 249] = 1;
    changed[kControlAt + 250] = 10;
    changed[kManagerAt + 5] = 42;
    changed[kCardsAt + 40] = 7;
    size_t pitcher = kCardsAt;
    while (changed[pitcher + 8] != 'P') pitcher += kCard;
    changed[pitcher + 24] = 9;
    changed[pitcher + 50] = char(changed[pitcher + 50] ^ 0x80);
    write_bytes(game() / "Changed.mgr", changed);
    const std::map<std::string, Bytes> before = files();
    Import("Changed.mgr");
    EXPECT_EQ(Said(), "");
    EXPECT_TRUE(has(Posted(), "Computer manager successfully imported.")) << Posted();
    EXPECT_TRUE(files() != before);

    // The roster file now holds them: exported afresh, the file as
    // changed, the bench positions out of range arriving as 0.
    Export("After.mgr");
    Bytes want = changed;
    want[kControlAt + 249] = want[kControlAt + 250] = 0;
    EXPECT_EQ(bytes_of(game() / "After.mgr"), want);
}

TEST_F(ManagerFile, ExportNeverWritesOverAFileOfAnotherKind) {
    Club(1);
    write_bytes(game() / "notes.txt", Bytes{'k', 'e', 'e', 'p'});
    Export("notes.txt");
    EXPECT_EQ(bytes_of(game() / "notes.txt"), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(fs::exists(game() / "notes.txt.mgr"));
    // A name with a folder in it writes nothing.
    ASSERT_EQ(t.host("answer-text ../rosters/x.mgr"), "ok answer-text");
    RunRefused(CMD_EXPORT_MANAGER);
    EXPECT_FALSE(fs::exists(rosters() / "x.mgr"));
    EXPECT_TRUE(has(Said(), "Cannot create"));
}

// What a refused import file is made from the exported one.
struct Refusal {
    const char* name;
    void (*spoil)(Bytes&);
    int club;  // the club row chosen for the import
    const char* said;
};

const Refusal kRefusals[] = {
        {"another club", [](Bytes&) {}, 2, "Error - You are attempting to import a computer manager to the wrong team!"},
        {"another league's table",
         [](Bytes& b) { b[league::kTeams + 41 * 2 + team_entry::kWins] ^= 1; }, 1,
         "Error - league structure does not match, cannot import this computer manager!"},
        {"a card cut short", [](Bytes& b) { b.resize(b.size() - 10); }, 1, "Disk error occured reading roster file!"},
        {"more batters than a club holds",
         [](Bytes& b) {
             Bytes batter(b.begin() + long(kCardsAt), b.begin() + long(kCardsAt + kCard));
             for (int k = 0; k < 40; ++k) {
                 batter[7] = char(200 + k);
                 b.insert(b.end(), batter.begin(), batter.end());
             }
         },
         1, "Disk error occured reading roster file!"},
        {"one key twice",
         [](Bytes& b) { b.insert(b.end(), b.begin() + long(kCardsAt), b.begin() + long(kCardsAt + kCard)); }, 1,
         "Disk error occured reading roster file!"},
        {"a card without a key", [](Bytes& b) { b[kCardsAt + 7] = 0; }, 1, "Disk error occured reading roster file!"},
};

TEST_F(ManagerFile, RefusedImportsSayWhyAndLeaveTheRosterAlone) {
    Club(1);
    Export("Club.mgr");
    const Bytes exported = bytes_of(game() / "Club.mgr");
    const std::map<std::string, Bytes> before = files();
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        Bytes spoilt = exported;
        r.spoil(spoilt);
        write_bytes(game() / "Spoilt.mgr", spoilt);
        Club(r.club);
        ASSERT_EQ(t.host("answer-text Spoilt.mgr"), "ok answer-text");
        RunRefused(CMD_IMPORT_MANAGER);
        EXPECT_TRUE(has(Said(), r.said));
        EXPECT_TRUE(files() == before);
    }
    // The scratch side as it was: the file as exported still imports.
    Club(1);
    Import("Club.mgr");
    EXPECT_EQ(Said(), "");
    EXPECT_TRUE(has(Posted(), "Computer manager successfully imported.")) << Posted();
}

TEST_F(ManagerFile, RostersThatDifferAskFirstAndARefusalChangesNothing) {
    Club(1);
    Export("Club.mgr");
    Bytes other = bytes_of(game() / "Club.mgr");
    // The first batter renamed: the same counts, another player.
    other[kCardsAt + 25] = 'Q';
    write_bytes(game() / "Other.mgr", other);
    const std::map<std::string, Bytes> before = files();
    Import("Other.mgr", "No");
    EXPECT_TRUE(files() == before);
    // A name differing only in case is the same player: no warning.
    Bytes lower = bytes_of(game() / "Club.mgr");
    lower[kCardsAt + 26] = char(std::toupper(lower[kCardsAt + 26]));
    write_bytes(game() / "Lower.mgr", lower);
    Import("Lower.mgr");
    EXPECT_TRUE(has(Posted(), "Computer manager successfully imported.")) << Posted();
    // Consent puts the imported players on the club.
    Import("Other.mgr", "Yes");
    Export("After.mgr");
    EXPECT_EQ(bytes_of(game() / "After.mgr")[kCardsAt + 25], 'Q');
}

// The imported club has one batter fewer: on consent the roster holds the
// imported cards with their count, so it reads back as the file was.
TEST_F(ManagerFile, AnImportThatChangesTheRosterSizeLeavesTheImportedRoster) {
    Club(1);
    Export("Club.mgr");
    Bytes fewer = bytes_of(game() / "Club.mgr");
    size_t last = kCardsAt;
    for (size_t at = kCardsAt; at < fewer.size(); at += kCard)
        if (fewer[at + 8] == 'B') last = at;
    fewer.erase(fewer.begin() + long(last), fewer.begin() + long(last + kCard));
    write_bytes(game() / "Fewer.mgr", fewer);
    Import("Fewer.mgr", "Yes");
    EXPECT_EQ(Said(), "");
    EXPECT_TRUE(has(Posted(), "Computer manager successfully imported.")) << Posted();
    // Chosen afresh, the club is read from its roster file.
    Club(1);
    EXPECT_EQ(Said(), "");
    Export("After.mgr");
    EXPECT_EQ(bytes_of(game() / "After.mgr"), fewer);
}

// The remote user's commands ask in his file dialog, which lists the host
// machine's game folder: his export writes the file he names there from the
// club he chose, his import reads the file he picks into that club, and a
// refusal is said on his screen.
TEST_F(ManagerFile, TheRemoteUsersExportAndImportUseTheHostsGameFolderThroughHisFileDialog) {
    hs::Screen& s = t.display().screen();
    const WINDOW manager = s.find_window("Manager");
    ASSERT_NE(manager, NULL_WIN);
    auto club = [&](int row) {
        ASSERT_TRUE(scene(1, "manager_select", std::to_string(demo) + " " + std::to_string(row) + " - teams").ok());
        ASSERT_TRUE(settle());
    };
    enum : int16_t { kName = 1, kFiles = 4, kConfirm = 7 };
    // The command's dialog answered with a name typed (save) or a file
    // picked from the list (open).
    auto run = [&](MENU_TAG tag, const char* prompt, const std::string& name, bool pick) {
        ASSERT_TRUE(s.choose_menu(manager, tag));
        const WINDOW d = t.display().wait_window(prompt, TwoCopies::kWaitMs);
        ASSERT_NE(d, NULL_WIN) << prompt;
        ASSERT_TRUE(settle());
        if (pick) {
            ASSERT_TRUE(s.select_row(s.control(d, kFiles), name)) << name;
            ASSERT_TRUE(settle());
        } else {
            EXPECT_EQ(s.title(s.control(d, kName)), "Name.mgr");
            s.set_title(s.control(d, kName), name);
        }
        ASSERT_TRUE(s.click(s.control(d, kConfirm)));
        ASSERT_TRUE(settle());
    };
    auto noted = [&] { return s.posted().empty() ? std::string() : s.posted().back().kind + ": " + s.posted().back().text; };

    // The host user's export of the club is the reference.
    Club(1);
    Export("Host.mgr");
    const std::string hostPosted = Posted();
    club(1);
    run(CMD_EXPORT_MANAGER, "Save computer manager as:", "Remote.mgr", false);
    EXPECT_EQ(noted(), "note: Computer manager successfully exported.");
    EXPECT_EQ(bytes_of(game() / "Remote.mgr"), bytes_of(game() / "Host.mgr"));
    EXPECT_EQ(Posted(), hostPosted) << "nothing on the host user's screen";

    // A tendency and a batter's manager byte changed in the file: read into
    // the club, which the host user's export then holds.
    Bytes changed = bytes_of(game() / "Remote.mgr");
    ASSERT_GT(changed.size(), kCardsAt + 40);
    changed[kControlAt + 237] = char(changed[kControlAt + 237] ^ 1);
    changed[kCardsAt + 40] = char(changed[kCardsAt + 40] + 1);
    write_bytes(game() / "Changed.mgr", changed);
    const std::map<std::string, Bytes> before = files();
    run(CMD_IMPORT_MANAGER, "Select computer manager to import:", "Changed.mgr", true);
    EXPECT_EQ(noted(), "note: Computer manager successfully imported.");
    EXPECT_TRUE(files() != before);
    Club(1);
    Export("After.mgr");
    EXPECT_EQ(bytes_of(game() / "After.mgr"), changed);

    // Into another club: refused on the remote screen, no file changed.
    const std::map<std::string, Bytes> now = files();
    club(2);
    ASSERT_TRUE(s.choose_menu(manager, CMD_IMPORT_MANAGER));
    const WINDOW d = t.display().wait_window("Select computer manager to import:", TwoCopies::kWaitMs);
    ASSERT_NE(d, NULL_WIN);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(s.select_row(s.control(d, kFiles), "Changed.mgr"));
    ASSERT_TRUE(settle());
    const size_t from = s.posted().size();
    ASSERT_TRUE(s.click(s.control(d, kConfirm)));
    EXPECT_TRUE(remote_told(t, "wrong team!", from));
    EXPECT_TRUE(files() == now);
}

// The free agents' row is no club: neither command touches the club loaded
// before it.
TEST_F(ManagerFile, TheFreeAgentsRowHasNoManagerToExportOrImport) {
    Club(1);
    Export("Club.mgr");
    const std::string posted = Posted();
    Club(0);
    Export("Free.mgr");
    EXPECT_FALSE(fs::exists(game() / "Free.mgr"));
    const std::map<std::string, Bytes> before = files();
    Import("Club.mgr");
    EXPECT_TRUE(files() == before);
    EXPECT_EQ(Posted(), posted);
    EXPECT_EQ(Said(), "");
}

}  // namespace

}  // namespace manager_file_test
