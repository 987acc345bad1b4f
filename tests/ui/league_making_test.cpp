// A league being made belongs to the user making it. The remote user makes
// a league through each of the commands that make or restart one, and
// whenever one of the command's prompts, error boxes, dialogs or questions
// stands, the host user clicks another league and one of its clubs in his
// main window. No file of another league changes, and the league written
// holds the record its maker asked for: its title, type, divisions and
// clubs. The remote user's prompts stand on his display as a person's box
// he answers; a click the host user makes while one stands is carried out
// once the remote copy's wait lets the host's events through again. (The
// other way round, the remote user's input is blocked while the host user's
// boxes stand: his clicks do not reach his copy then.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/league_records.h"
#include "tests/ui/edit_change.h"
#include "tests/ui/file_bytes.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace league_making_test {
namespace {

namespace fs = std::filesystem;
using testfiles::Bytes;

constexpr size_t kTag = 4;  // the league file's leading tag

// What stands while the host user clicks, and how the remote user answers it.
enum class Stands {
    kPrompt,      // a prompt on the remote user's display: the text typed
    kBox,         // a window of the remote copy: the button clicked
    kFileDialog,  // the remote user's file dialog: the file chosen
    kHostBox,     // a question on the host user's screen: the button he clicks
};

struct Step {
    Stands what;
    std::string title;
    std::string answer;
    std::string said = "";                                    // a text the box shows
    std::vector<std::pair<size_t, std::string>> fields = {};  // edit fields typed into first
    std::vector<std::pair<size_t, std::string>> lists = {};   // list buttons: the row holding the text
    std::string ready = "";                                   // the control it takes input on (the answer's)
    bool stays = false;  // it stands on after its answer (until a later step's)
};

// A league record as its file holds it: the parts the maker chose.
struct Record {
    std::string title;
    int type = 0;
    int divisions = 0;
    std::vector<std::string> clubs;  // the club names of the slots in use, in slot order
    Bytes more = {};                 // the second record (officials, umpires, addresses)
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r) {
    out << "\"" << r.title << "\" type " << r.type << ", " << r.divisions << " divisions, clubs";
    for (const std::string& c : r.clubs) out << " \"" << c << "\"";
    out << ", second record of " << r.more.size() << " bytes, "
        << std::count(r.more.begin(), r.more.end(), '\0') << " of them 0";
    return out;
}

struct Making {
    const char* name;
    MENU_TAG tag;
    const char* league;  // the remote user's league row (a part of its name)
    const char* teams;   // his club rows ("-": none)
    const char* other;   // the league whose row and first club the host user clicks
    std::vector<Step> steps;
    const char* written;  // the key of the league written ("": none)
    Record record = {};   // what it must hold
};

class LeagueMaking : public TwoCopiesTest {
protected:
    LeagueMaking() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}

    void Prepare() override {
        // The season league beside Demo, two days of its season played.
        ASSERT_EQ(scene(0, "manager_season", "2").reply, "ok");
        for (int side : {0, 1}) ASSERT_EQ(scene(side, "manager_reload").reply, "ok");
        ASSERT_TRUE(settle());
        screen().set_person_pump([this] { return AnswerPrompt(); });
    }
    void TearDown() override {
        screen().set_person_pump(nullptr);
        TwoCopiesTest::TearDown();
    }

    hs::Screen& screen() { return t.display().screen(); }
    fs::path Data() { return fs::path(t.root()) / "data"; }

    Record RecordOf(const std::string& key) {
        const Bytes file = testfiles::bytes_of(Data() / "rosters" / (key + ".LEG"));
        Record r;
        if (file.size() < kTag + sizeof(leaguei)) return r;
        const char* b = file.data() + kTag;
        r.title = std::string(b + league::kName);
        r.type = uint8_t(b[league::kType]);
        r.divisions = uint8_t(b[league::kDivisions]);
        for (size_t slot = 0; slot < league::kMaxTeams; ++slot) {
            const char* e = b + league::kTeams + 41 * slot;
            if (e[team_entry::kDivision]) r.clubs.emplace_back(e + team_entry::kName);
        }
        r.more.assign(file.begin() + long(kTag + sizeof(leaguei)), file.end());
        return r;
    }

    // A copy's league list row whose name holds part.
    int Row(int side, const std::string& part) {
        std::string names = scene(side, "manager_lists")["names"];
        std::string want = part;
        std::replace(want.begin(), want.end(), ' ', '_');
        int row = 0;
        for (size_t at = 0; at <= names.size(); ++row) {
            const size_t bar = names.find('|', at);
            if (names.substr(at, bar - at).find(want) != std::string::npos) return row;
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        return -1;
    }

    std::vector<WINDOW> Controls(WINDOW w, int16_t type) {
        std::vector<WINDOW> out, todo{w};
        while (!todo.empty()) {
            const hs::Window* win = screen().find(todo.front());
            todo.erase(todo.begin());
            if (!win) continue;
            for (WINDOW c : win->children) {
                const hs::Window* k = screen().find(c);
                if (!k) continue;
                if (k->type == type && k->visible) out.push_back(c);
                todo.push_back(c);
            }
        }
        return out;
    }

    // The host user clicks the other league's row and its first club in
    // his main window.
    void HostClicks() {
        Drain();
        const std::string reply = t.host(ClickLine());
        EXPECT_TRUE(Clicked(reply)) << reply;
        ++clicks;
    }
    std::string ClickLine() const {
        return TwoCopies::scene_line(0, "manager_select", std::to_string(otherRow) + " 1 - teams");
    }
    static bool Clicked(const std::string& reply) {
        const std::map<std::string, std::string> v = words(reply);
        return reply.rfind("ok", 0) == 0 && v.count("teams") && v.at("teams") != "0";
    }
    // The host user's clicks made while a prompt of the remote user's
    // stood, carried out by now: the remote copy's wait for a prompt's
    // answer lets none of the host's events through, so each runs at the
    // next wait of the command that does (a box, a question) or after it.
    void Drain() {
        for (; unanswered > 0; --unanswered) {
            const std::string reply = t.host_reply();
            EXPECT_TRUE(Clicked(reply)) << reply;
        }
    }

    // The remote user's prompt stands as a person's box on his display: the
    // host user clicks, then the next answer is typed and given.
    bool AnswerPrompt() {
        const WINDOW box = screen().find_window("Question");
        const std::vector<WINDOW> edits = box ? Controls(box, WC_EDIT) : std::vector<WINDOW>{};
        const WINDOW ok = box ? screen().find_control(box, "OK") : NULL_WIN;
        if (typed.empty() || edits.empty() || !ok) return false;
        EXPECT_TRUE(t.send_scene(0, "manager_select", std::to_string(otherRow) + " 1 - teams"));
        ++unanswered;
        ++clicks;
        ++prompted;
        post_edit_change(screen(), edits[0], typed.front(), int(typed.front().size()));
        typed.pop_front();
        screen().click(ok);
        screen().dispatch();
        return true;
    }

    void Stand(const Step& s) {
        SCOPED_TRACE(s.title);
        if (s.what == Stands::kHostBox) {
            Drain();
            ASSERT_EQ(t.host("wait-enabled \"" + s.title + "\""), "");
            HostClicks();
            ASSERT_EQ(t.host("click \"" + s.title + "\" \"" + s.answer + "\""), "ok click");
            return;
        }
        const WINDOW w = t.display().wait_window(s.title, TwoCopies::kWaitMs);
        ASSERT_NE(w, NULL_WIN);
        if (s.what == Stands::kFileDialog) {
            ASSERT_TRUE(settle());
        } else {
            const std::string ready = s.ready.empty() ? s.answer : s.ready;
            ASSERT_NE(ready_control(t, w, ready), NULL_WIN) << ready;
        }
        if (!s.said.empty()) {
            // The box's text is drawn once it stands.
            auto shows = [&] {
                for (const std::string& l : t.display().shown_texts(w))
                    if (l.find(s.said) != std::string::npos) return true;
                return false;
            };
            EXPECT_TRUE(t.display().pump_until(shows, TwoCopies::kWaitMs)) << s.said;
        }
        HostClicks();
        ASSERT_TRUE(settle());
        for (const auto& [n, part] : s.lists) {
            const std::vector<WINDOW> lists = Controls(w, WC_LISTBUTTON);
            ASSERT_LT(n, lists.size());
            int row = -1;
            for (int r = 0; r < screen().list_count(lists[n]) && row < 0; ++r)
                if (screen().list_row(lists[n], r)->find(part) != std::string::npos) row = r;
            ASSERT_TRUE(screen().select_row(lists[n], row)) << part;
            ASSERT_TRUE(settle());
        }
        for (const auto& [n, text] : s.fields) {
            const std::vector<WINDOW> edits = Controls(w, WC_EDIT);
            ASSERT_LT(n, edits.size());
            ASSERT_TRUE(post_edit_change(screen(), edits[n], text, int(text.size())));
            ASSERT_TRUE(settle());
        }
        if (s.what == Stands::kFileDialog) {
            enum : int16_t { kFiles = 4, kConfirm = 7 };
            ASSERT_TRUE(screen().select_row(screen().control(w, kFiles), s.answer));
            ASSERT_TRUE(settle());
            ASSERT_TRUE(screen().click(screen().control(w, kConfirm)));
            return;
        }
        ASSERT_TRUE(screen().click(screen().find_control(w, s.answer)));
        // Gone before the next step looks for its window (another box of
        // the same title, say).
        if (!s.stays) { ASSERT_TRUE(t.display().pump_until([&] { return !screen().find(w); }, TwoCopies::kWaitMs)); }
    }

    void Run(const Making& m) {
        SCOPED_TRACE(m.name);
        const int row = Row(1, m.league);
        ASSERT_GE(row, 0) << m.league;
        const bool clubs = std::string(m.teams) != "-";
        ASSERT_TRUE(scene(1, "manager_select", std::to_string(row) + " " + m.teams + " - " + (clubs ? "teams" : "leagues"))
                        .ok());
        otherRow = Row(0, m.other);
        ASSERT_GE(otherRow, 0) << m.other;
        ASSERT_TRUE(settle());
        const auto before = testfiles::league_files(Data());
        clicks = prompted = unanswered = 0;
        int boxes = 0, prompts = 0;
        for (const Step& s : m.steps) {
            if (s.what == Stands::kPrompt) {
                typed.push_back(s.answer);
                ++prompts;
            } else {
                ++boxes;
            }
        }

        ASSERT_TRUE(screen().choose_menu(screen().find_window("Manager"), m.tag));
        for (const Step& s : m.steps) {
            if (s.what != Stands::kPrompt) { ASSERT_NO_FATAL_FAILURE(Stand(s)); }
        }
        t.display().pump_until([&] { return typed.empty(); }, TwoCopies::kWaitMs);
        Drain();
        ASSERT_TRUE(settle());
        EXPECT_EQ(prompted, prompts) << "prompts answered";
        EXPECT_TRUE(typed.empty());
        EXPECT_EQ(clicks, boxes + prompts) << "the host user clicked while each stood";

        const std::string written = m.written;
        const auto after = testfiles::league_files(Data());
        auto ofwritten = [&](const std::string& file) {
            return !written.empty() && file.compare(file.find('/') + 1, written.size(), written) == 0;
        };
        for (const auto& [file, bytes] : before) {
            if (ofwritten(file)) continue;
            ASSERT_TRUE(after.count(file)) << file << " was removed";
            EXPECT_TRUE(after.at(file) == bytes) << file << " changed";
        }
        for (const auto& [file, bytes] : after)
            if (!before.count(file)) { EXPECT_TRUE(ofwritten(file)) << file << " is new"; }
        if (!written.empty()) { EXPECT_EQ(RecordOf(written), m.record); }
        // The host user's copy keeps no selection of his into the next row.
        ASSERT_TRUE(scene(0, "manager_select", "- - - leagues").ok());
    }

    std::deque<std::string> typed;  // the remote user's answers to his prompts, in turn
    int otherRow = -1;              // the host user's row of the other league
    int clicks = 0;                 // the host user's clicks while something stood
    int prompted = 0;               // the prompts that stood and were answered
    int unanswered = 0;             // the host user's clicks whose reply is to come
};

TEST_F(LeagueMaking, EachCommandWritesTheLeagueItsMakerAskedForWhileTheOtherUserClicksAnother) {
    const Record demo = RecordOf("2026DM"), northern = RecordOf("2026NC");
    ASSERT_FALSE(demo.clubs.empty());
    ASSERT_GE(northern.clubs.size(), 2u);
    ASSERT_NE(demo.clubs, northern.clubs);
    // The playoff league of the Northern Circuit's first two clubs.
    Record playoff = northern;
    while (!playoff.title.empty() && playoff.title.back() == ' ') playoff.title.pop_back();
    playoff.title = playoff.title.substr(0, 12) + " Playoff";
    playoff.type = 'P';
    playoff.divisions = 1;
    playoff.clubs.resize(2);
    ASSERT_NE(std::count(northern.more.begin(), northern.more.end(), '\0'), long(northern.more.size()))
        << "the Northern Circuit names its officials";
    const std::string created = "Create New League";
    const Making cases[] = {
        {"create league", CMD_CREATE_LEAGUE, "Demo", "-", "Northern",
         {{Stands::kBox, created, "OK", "", {{0, "999"}, {1, "qx"}, {2, "Test League"}, {3, "120"}}, {}, "", true},
          {Stands::kBox, "Error", "OK", "League Year must be 4 characters long!"},
          {Stands::kBox, created, "OK", "", {{0, "2030"}}}},
         "2030QX", {"Test League", 0, 1, {}, Bytes(demo.more.size(), '\0')}},
        {"create playoff league", CMD_PLAYOFF_LEAGUE, "Northern", "1,2", "Demo",
         {{Stands::kPrompt, "", "2026nc"},
          {Stands::kBox, "Error", "OK", "League name must be different from original league name"},
          {Stands::kPrompt, "", "2026PO"},
          {Stands::kPrompt, "", "13/02/2026"},
          {Stands::kBox, "Error", "OK", "Invalid date - must use MM/DD/YYYY format"},
          {Stands::kPrompt, "", "10/02/2026"},
          {Stands::kHostBox, "Days Off", "1 Day Off"},
          {Stands::kHostBox, "Days Off", "2 Days Off"}},
         "2026PO", playoff},
        // The host user clicks the league the playoff league is made from:
        // refused, his click changes nothing of the league being made.
        {"create playoff league, the other user clicking its own league", CMD_PLAYOFF_LEAGUE, "Northern", "1,2",
         "Northern",
         {{Stands::kPrompt, "", "2026PR"},
          {Stands::kPrompt, "", "13/02/2026"},
          {Stands::kBox, "Error", "OK", "Invalid date - must use MM/DD/YYYY format"},
          {Stands::kPrompt, "", "10/02/2026"},
          {Stands::kHostBox, "Days Off", "1 Day Off"},
          {Stands::kHostBox, "Days Off", "2 Days Off"}},
         "2026PR", playoff},
        // The Northern Circuit has started: its duplicate is offered a restart.
        {"duplicate league", CMD_DUPLICATE_LEAGUE, "Northern", "-", "Demo",
         {{Stands::kFileDialog, "Select league to duplicate:", "2026NC.LEG"},
          {Stands::kPrompt, "", "99NC"},
          {Stands::kBox, "Error", "OK", "Year must be at least 1000!"},
          {Stands::kPrompt, "", "2027NC"},
          {Stands::kBox, "Restart Duplicate League", "OK", "", {}, {}, "", true},
          {Stands::kHostBox, "FINAL WARNING", "Yes"}},
         "2027NC", northern},
        // A refused name closes the dialog: nothing is written anywhere.
        {"model league refused", CMD_MODEL_LEAGUE, "Demo", "-", "Northern",
         {{Stands::kBox, "Model League", "Create", "", {{0, "0999MD"}}, {{0, "2026 Demo"}, {1, "Northern"}}, "Cancel", true},
          {Stands::kBox, "Error", "OK", "Year must be at least 1000!"}},
         ""},
        {"model league", CMD_MODEL_LEAGUE, "Demo", "-", "Northern",
         {{Stands::kBox, "Model League", "Create", "", {{0, "2030MD"}}, {{0, "2026 Demo"}, {1, "Northern"}}, "Cancel"}},
         "2030MD", demo},
        {"restart league", CMD_RESTART_LEAGUE, "Demo", "-", "Northern",
         {{Stands::kBox, "Restart 2026DM League", "OK", "", {}, {}, "", true}, {Stands::kHostBox, "FINAL WARNING", "Yes"}}, "2026DM", demo},
        {"batch change", CMD_BATCH_CHANGE, "Demo", "-", "Northern",
         {{Stands::kBox, "Batch Change 2026DM League", "OK", "", {}, {}, "", true}, {Stands::kHostBox, "FINAL WARNING", "Yes"}}, "2026DM",
         demo},
    };
    for (const Making& m : cases) ASSERT_NO_FATAL_FAILURE(Run(m)) << m.name;
}

}  // namespace
}  // namespace league_making_test
