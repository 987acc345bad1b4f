// The encyclopedia windows through both copies on the Northern Circuit's
// past season: the search by name and by club, a traded player's seasons,
// the leader lists against figures worked out here from the file's own
// records, the minimum kept in the file, and Report All into a print file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sys/socket.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/encyclopedia.h"
#include "host/game_records.h"
#include "host/season_records.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"
#include "tests/ui/help_check.h"
#include "tests/ui/picture_snapshots.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/season_league.h"
#include "tests/ui/two_copies.h"
#include "ui/resources/menus.h"

namespace encyclopedia_window_test {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
    return s;
}

// A batter's season record as the host writes them.
playerst batter(int year, const char* club, char initial, const char* last, int atBats, int hits, int homeRuns,
                int partial) {
    playerst p{};
    p.set_type('B');
    p.set_year(uint16_t(year));
    p.set_abbrev(club);
    p.set_initial(uint8_t(initial));
    p.set_lastName(last);
    p.set_multiTeam(uint8_t(partial));
    p.set_games(uint8_t(std::min(atBats / 4, 162)));
    p.set_atBatsVsR(int16_t(atBats));
    p.set_hitsVsR(int16_t(hits));
    p.set_homeRunsVsR(uint8_t(homeRuns));
    return p;
}

// The encyclopedia file of the test's data root, read and written here
// while no window holds it.
class EncFile {
public:
    explicit EncFile(const fs::path& path) : file_(path.c_str()), tree_(file_, 10, 0, enc::kKeyLength) {}
    ~EncFile() { file_.Flush(); }
    bool ok() const { return file_.isValid() && tree_.isValid(); }
    void put(const std::string& key, const void* bytes, size_t n) {
        long at = tree_.findValue(key.c_str());
        if (at == RWNIL) {
            at = file_.allocate(n);
            tree_.insertKeyAndValue(key.c_str(), at);
        }
        file_.SeekTo(at);
        file_.Write(bytes, n);
    }
    void put(const playerst& p, const char* league = "NC") {
        put(host::encyclopedia_key('B', p.year(), league, p.abbrev().c_str(), char(p.initial()), p.lastName().c_str()),
            p.b, sizeof p.b);
    }
    // Every key with its value's bytes (n of them).
    std::map<std::string, std::vector<uint8_t>> all(char kind, size_t n) {
        std::map<std::string, std::vector<uint8_t>> out;
        struct Walk {
            EncFile* self;
            char kind;
            size_t n;
            std::map<std::string, std::vector<uint8_t>>* out;
        } w{this, kind, n, &out};
        tree_.apl(tree_.rootLocation(),
                  [](const char* key, RWstoredValue value, void* c) {
                      auto& w = *static_cast<Walk*>(c);
                      if (key[0] != w.kind) return;
                      std::vector<uint8_t> b(w.n);
                      w.self->file_.SeekTo(value);
                      w.self->file_.Read(b.data(), b.size());
                      (*w.out)[key] = b;
                  },
                  &w);
        return out;
    }
    int32_t setting(const char* key) {
        int32_t v = 0;
        const long at = tree_.findValue(key);
        if (at != RWNIL && file_.SeekTo(at)) file_.Read(&v, sizeof v);
        return v;
    }

private:
    RWFileManager file_;
    RWBTreeOnDisk tree_;
};

class EncyclopediaWindows : public TwoCopiesFixture<> {
protected:
    EncyclopediaWindows() : TwoCopiesFixture<>(scenes()) {}
    static TwoCopiesSetup scenes() {
        TwoCopiesSetup s;
        s.programs = TwoCopies::kScenes;
        return s;
    }

    void Prepare() override {
        SeasonLeagueRows rows;
        ASSERT_NO_FATAL_FAILURE(readleaguerows(t, 1, rows));
        northern = rows.northern;
        // Three players whose last names begin with SM, one of them traded
        // in 2025 (his two parts and the year total the rebuild makes).
        EncFile f(encyclopedia());
        ASSERT_TRUE(f.ok());
        f.put(batter(2024, "RDC", 'J', "SMITH", 500, 150, 58, 0));
        f.put(batter(2025, "RDC", 'J', "SMITH", 200, 50, 5, 1));
        f.put(batter(2025, "FHV", 'J', "SMITH", 300, 90, 9, 1));
        playerst total = batter(2025, "~~~", 'J', "SMITH", 500, 140, 14, 0);
        total.set_status('A');
        f.put(host::encyclopedia_key('B', 2025, "~~", "~~~", 'J', "SMITH"), total.b, sizeof total.b);
        f.put(batter(2025, "RDC", 'B', "SMITH", 120, 30, 2, 0));
        f.put(batter(2023, "FHV", 'A', "SMITHERS", 400, 100, 61, 0));
    }

    hs::Screen& screen() { return t.display().screen(); }
    fs::path data(const char* folder) const { return fs::path(t.root()) / "data" / folder; }
    fs::path encyclopedia() const { return data("stats") / "Circuit.enc"; }

    // The remote user opens the encyclopedia of the Northern Circuit.
    WINDOW Open() {
        for (int side : {0, 1}) EXPECT_TRUE(scene(side, "manager_select", std::to_string(northern) + " - - leagues").ok());
        EXPECT_TRUE(settle());
        EXPECT_TRUE(screen().choose_menu(screen().find_window("Manager"), CMD_ENCYCLOPEDIA));
        WINDOW w = t.display().wait_window("Encyclopedia", TwoCopies::kWaitMs);
        EXPECT_TRUE(settle());
        return w;
    }
    WINDOW Child(WINDOW w, int type, int n = 0) {
        if (const hs::Window* win = screen().find(w))
            for (WINDOW c : win->children)
                if (const hs::Window* k = screen().find(c); k && k->type == type && n-- == 0) return c;
        return NULL_WIN;
    }
    void Click(WINDOW w, const std::string& control) {
        WINDOW c = ready_control(t, w, control);
        ASSERT_NE(c, NULL_WIN) << control;
        ASSERT_TRUE(screen().click(c));
        ASSERT_TRUE(settle());
    }
    // The edit's text replaced by the user's typing (all of it selected
    // first, as the user would).
    void Retype(WINDOW edit, const std::string& text) {
        ASSERT_NE(edit, NULL_WIN);
        ASSERT_TRUE(screen().click(edit));
        screen().set_text_sel(edit, 0, -1);
        ASSERT_TRUE(screen().type(text.empty() ? std::string("\b") : text) || text.empty());
        ASSERT_TRUE(settle());
    }
    bool Enabled(WINDOW w, const std::string& control) {
        const hs::Window* c = screen().find(screen().find_control(w, control));
        return c && c->enabled;
    }
    // Types the search text and searches: the rows listed.
    std::vector<std::string> Search(WINDOW w, const std::string& text) {
        Retype(Child(w, WC_EDIT), text);
        Click(w, "Search");
        return Rows(w);
    }
    // The texts the window shows in its list's column.
    std::vector<std::string> Rows(WINDOW w) {
        std::vector<std::string> out;
        for (const std::string& s : t.display().shown_texts(w))
            if (s.size() > 1 && (s[1] == '.' || s.size() == 3) && s != "Pos" && s != "Ks") out.push_back(s);
        return out;
    }
    // The statistics window's report as the remote user's Save delivers it.
    std::vector<std::string> Saved(WINDOW stats) {
        fs::remove(fs::path(t.downloads()) / "Report.prt");
        Click(stats, "Save...");
        return lines_of(fs::path(t.downloads()) / "Report.prt");
    }
    void Close(WINDOW w, const char* button) { Click(w, button); }
    // The remote user was told the text: in a message box answered at once,
    // or an "Error" window clicked away.
    bool Told(size_t postedBefore, const std::string& text) {
        bool said = false;
        auto told = [&] {
            for (size_t i = postedBefore; i < screen().posted().size(); ++i)
                if (screen().posted()[i].text.find(text) != std::string::npos) said = true;
            return said || screen().find_window("Error") != NULL_WIN;
        };
        if (!t.display().pump_until(told, TwoCopies::kWaitMs)) return false;
        if (WINDOW box = screen().find_window("Error")) {
            for (const std::string& l : t.display().shown_texts(box)) said = said || l.find(text) != std::string::npos;
            WINDOW ok = ready_control(t, box, "OK");
            if (!ok || !screen().click(ok)) return false;
        }
        return said && settle();
    }

    int northern = -1;
};

// Batters whose last names begin with SM, as the file has them: sorted by
// last name, then initial; each once.
TEST_F(EncyclopediaWindows, SearchListsEachNameOnceByLastNameThenInitialAndClubsByAbbreviation) {
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    EXPECT_FALSE(Enabled(w, "Report All")) << "nothing listed yet";
    std::vector<std::string> rows = Search(w, "sm");
    auto at = [&](const std::string& name) { return std::find(rows.begin(), rows.end(), name) - rows.begin(); };
    ASSERT_EQ(std::count(rows.begin(), rows.end(), "J.Smith"), 1) << "four keys, one row";
    ASSERT_EQ(std::count(rows.begin(), rows.end(), "B.Smith"), 1);
    ASSERT_EQ(std::count(rows.begin(), rows.end(), "A.Smithers"), 1);
    EXPECT_LT(at("B.Smith"), at("J.Smith"));
    EXPECT_LT(at("J.Smith"), at("A.Smithers")) << "last name before initial";
    for (const std::string& r : rows) EXPECT_EQ(r.substr(2, 2), "Sm") << r;
    EXPECT_TRUE(Enabled(w, "Report All"));
    EXPECT_FALSE(Enabled(w, "Report")) << "no row chosen";
    EXPECT_TRUE(screen().snapshot(w, picture_snapshot("encyclopedia_search")));

    // Teams: the category change empties the list; the clubs of the past
    // season whose abbreviation begins with the text.
    Click(w, "Teams");
    EXPECT_TRUE(Rows(w).empty());
    rows = Search(w, "f");
    EXPECT_EQ(rows, std::vector<std::string>{"FHV"});
    rows = Search(w, "");
    EXPECT_EQ(rows.size(), 6u) << "every club of the past season, once";
    EXPECT_FALSE(Enabled(w, "Report All")) << "clubs print no Report All";
    Close(w, "Done");
}

// A traded season shows its year once, both clubs and the year total; the
// single-season home run leaders are the file's best figures.
TEST_F(EncyclopediaWindows, ReportAndLeadersMatchTheFilesRecords) {
    {
        // The careers and year totals, as the key editor's rebuild leaves
        // them.
        enc::File e(encyclopedia().string());
        ASSERT_TRUE(e.ok());
        ASSERT_EQ(encyclopediarebuild(&e.file, &e.tree), 1);
        ASSERT_TRUE(e.file.Flush());
    }
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Search(w, "smith");
    ASSERT_TRUE(t.display().click_text(w, "J.Smith"));
    ASSERT_TRUE(settle());
    Click(w, "Report");
    WINDOW stats = t.display().wait_window("Stats", TwoCopies::kWaitMs);
    ASSERT_NE(stats, NULL_WIN);
    ASSERT_TRUE(settle());
    std::vector<std::string> report = Saved(stats);
    // The batters' lines: a year or blanks, the club, then the figures.
    std::vector<std::string> labels;
    const std::regex season("^(\\d{4}|    ) (\\w{2,3}|~~~) +\\d.*");
    for (const std::string& l : report)
        if (std::regex_match(l, season)) labels.push_back(trimmed(l.substr(0, 8)));
    EXPECT_EQ(labels, (std::vector<std::string>{"2024 RDC", "2025 FHV", "RDC", "Yr"})) << "year once, total last";
    EXPECT_TRUE(screen().snapshot(stats, picture_snapshot("encyclopedia_player")));
    Close(stats, "Done");

    Click(w, "Leaders");
    stats = t.display().wait_window("Stats", TwoCopies::kWaitMs);
    ASSERT_NE(stats, NULL_WIN);
    ASSERT_TRUE(settle());
    const std::vector<std::string> careers = Saved(stats);
    EXPECT_TRUE(screen().snapshot(stats, picture_snapshot("encyclopedia_career_leaders")));
    // Min PA 400, then the single-season batting lists.
    Retype(Child(stats, WC_EDIT, 0), "400");
    WINDOW list = Child(stats, WC_LISTBUTTON);
    ASSERT_TRUE(screen().select_row(list, 2));
    ASSERT_TRUE(settle());
    report = Saved(stats);
    EXPECT_TRUE(screen().snapshot(stats, picture_snapshot("encyclopedia_leaders")));
    Close(stats, "Done");

    // A club's seasons: the all-seasons line of FHV.
    Click(w, "Teams");
    Search(w, "FHV");
    ASSERT_TRUE(t.display().click_text(w, "FHV"));
    ASSERT_TRUE(settle());
    Click(w, "Report");
    stats = t.display().wait_window("Stats", TwoCopies::kWaitMs);
    ASSERT_NE(stats, NULL_WIN);
    ASSERT_TRUE(settle());
    const std::vector<std::string> club = Saved(stats);
    EXPECT_TRUE(screen().snapshot(stats, picture_snapshot("encyclopedia_club")));
    Close(stats, "Done");
    Close(w, "Done");

    // The figures from the file: home runs of every full season or year
    // total, and batting averages of those with 400 plate appearances.
    EncFile f(encyclopedia());
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.setting("MINPA"), 400) << "the minimum is kept in the file";
    std::vector<int> homeRuns;
    std::vector<double> averages;
    for (const auto& [key, b] : f.all('B', 96)) {
        playerst p;
        std::memcpy(p.b, b.data(), 96);
        if (p.multiTeam()) continue;
        homeRuns.push_back(p.homeRuns());
        const int pa = p.atBats() + p.walks() + p.sacFlies() + p.sacHits() + p.hitByPitch() + p.catchersInterference();
        if (pa >= 400 && p.atBats() > 0 && p.hits() > 0) averages.push_back(double(p.hits()) / p.atBats());
    }
    std::sort(homeRuns.rbegin(), homeRuns.rend());
    std::sort(averages.rbegin(), averages.rend());
    auto figures = [&](const char* title) {
        std::vector<double> got;
        auto at = std::find_if(report.begin(), report.end(), [&](const std::string& l) { return trimmed(l) == title; });
        EXPECT_NE(at, report.end()) << title;
        for (++at; at != report.end() && !trimmed(*at).empty() && got.size() < 14; ++at) got.push_back(std::atof(at->c_str()));
        return got;
    };
    // Career home runs: each name's seasons summed (a year total is no
    // season of its own).
    std::map<std::string, int> career;
    for (const auto& [key, b] : f.all('B', 96)) {
        if (enc::isyeartotal(key)) continue;
        playerst p;
        std::memcpy(p.b, b.data(), 96);
        career[key.substr(10)] += p.homeRuns();
    }
    std::vector<int> careerHomeRuns;
    for (const auto& [name, n] : career) careerHomeRuns.push_back(n);
    std::sort(careerHomeRuns.rbegin(), careerHomeRuns.rend());
    {
        std::vector<std::string> keep = report;
        report = careers;
        const std::vector<double> got = figures("HOMERUNS");
        ASSERT_FALSE(got.empty());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], careerHomeRuns[i]) << "career " << i;
        report = keep;
    }
    auto smithCareer = std::find_if(careers.begin(), careers.end(), [](const std::string& l) {
        return l.find("J.SMITH ") != std::string::npos && l.find("2 seasons") != std::string::npos;
    });
    EXPECT_NE(smithCareer, careers.end()) << "a traded season counts once";
    const std::vector<double> hr = figures("HOMERUNS");
    ASSERT_FALSE(hr.empty());
    EXPECT_EQ(hr[0], 61) << "A.Smithers' 2023 season leads";
    for (size_t i = 0; i < hr.size(); ++i) EXPECT_EQ(hr[i], homeRuns[i]) << i;
    const std::vector<double> avg = figures("BATTING AVERAGE");
    ASSERT_FALSE(avg.empty());
    // Printed to three places: half a thousandth either way (.3125 prints
    // as .312).
    for (size_t i = 0; i < avg.size() && i < averages.size(); ++i) EXPECT_NEAR(avg[i], averages[i], 0.0005 + 1e-9) << i;
    auto smithers = std::find_if(report.begin(), report.end(),
                                 [](const std::string& l) { return l.find("A.SMITHERS") != std::string::npos; });
    ASSERT_NE(smithers, report.end());
    EXPECT_NE(smithers->find("2023NC FHV"), std::string::npos) << *smithers;

    // The club's line: its wins and losses of 2025 as the file has them.
    const auto clubs = f.all('T', 245);
    const auto fhv = clubs.find("T2025NCFHV");
    ASSERT_NE(fhv, clubs.end());
    teamst team;
    std::memcpy(team.b, fhv->second.data(), 245);
    auto line = std::find_if(club.begin(), club.end(), [](const std::string& l) { return l.rfind("FHV 2025NC", 0) == 0; });
    ASSERT_NE(line, club.end());
    std::istringstream figuresOf(line->substr(10));
    int won = -1, lost = -1;
    figuresOf >> won >> lost;
    EXPECT_EQ(won, team.won());
    EXPECT_EQ(lost, team.lost());
    // The club's batting average (after the won, lost, percentage, runs,
    // runs allowed and difference columns) is a rate with its leading 0.
    ASSERT_GE(line->size(), 52u) << *line;
    EXPECT_TRUE(std::regex_match(line->substr(46, 6), std::regex(R"( 0\.[0-9]{3})"))) << *line;
    EXPECT_NE(std::find_if(club.begin(), club.end(), [](const std::string& l) { return l.rfind("TOTALS", 0) == 0; }),
              club.end());
}

// Report All: every listed batter's report into one print file, which the
// remote user receives; a name that is no plain file name is refused.
TEST_F(EncyclopediaWindows, ReportAllWritesEveryListedPlayerIntoOnePrintFile) {
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    const std::vector<std::string> rows = Search(w, "smith");
    ASSERT_EQ(rows.size(), 3u);
    const size_t postedBefore = screen().posted().size();
    screen().answer_next_text("../x");
    Click(w, "Report All");
    EXPECT_TRUE(Told(postedBefore, "Invalid PRT file name"));
    EXPECT_FALSE(fs::exists(fs::path(t.downloads()) / "x.prt"));
    EXPECT_FALSE(fs::exists(data("print") / "x.prt"));
    screen().answer_next_text("SMITHS");
    Click(w, "Report All");
    ASSERT_TRUE(t.display().pump_until([&] { return fs::exists(fs::path(t.downloads()) / "SMITHS.prt"); },
                                       TwoCopies::kWaitMs));
    ASSERT_TRUE(settle());
    const std::vector<std::string> lines = lines_of(fs::path(t.downloads()) / "SMITHS.prt");
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("CIRCUIT Batter Encyclopedia") != std::string::npos; }),
              lines.end());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Primary Statistics") != std::string::npos; }),
              3)
            << "one report a listed player";
    EXPECT_EQ(t.display().wait_window("Stats", TwoCopies::kWaitMs) != NULL_WIN, true) << "the print-file viewer";
    EXPECT_EQ(screen().find_window("Encyclopedia"), NULL_WIN) << "the window closed";
}

}  // namespace

namespace {

int count_children(hs::Screen& s, WINDOW w, int type) {
    int n = 0;
    if (const hs::Window* win = s.find(w))
        for (WINDOW c : win->children)
            if (const hs::Window* k = s.find(c); k && k->type == type) ++n;
    return n;
}

// The key editor: names that do not fit a key and keys in use are refused
// with nothing lost; a changed name moves its season; a club's season
// takes its players' seasons with it.
TEST_F(EncyclopediaWindows, KeyEditorRefusesWhatDoesNotFitAndMovesSeasonsToTheirNewKeys) {
    WINDOW w = Open();
    ASSERT_NE(w, NULL_WIN);
    Search(w, "smith");
    ASSERT_TRUE(t.display().click_text(w, "J.Smith"));
    ASSERT_TRUE(settle());
    Click(w, "Keys");
    WINDOW keys = t.display().wait_window("J.Smith", TwoCopies::kWaitMs);
    ASSERT_NE(keys, NULL_WIN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(count_children(screen(), keys, WC_EDIT), 3) << "2024 RDC, 2025 FHV, 2025 RDC; no year total";
    EXPECT_TRUE(screen().snapshot(keys, picture_snapshot("encyclopedia_keys")));
    EXPECT_TRUE(remotehelpshows(t, keys, "Encyclopedia Keys"));
    struct Refused {
        int field;
        const char* text;
        const char* told;
    } refused[] = {
            {0, "JSMITH", "Player keys must have a period following the first initial"},
            {0, "J.ABCDEFGHIJKLMNO", "Player keys must not exceed 16 characters in length!"},
            {0, "J.", "Player keys must be at least 3 characters long!"},
            {2, "B.Smith", "already in use"},
    };
    for (const Refused& r : refused) {
        const size_t before = screen().posted().size();
        Retype(Child(keys, WC_EDIT, r.field), r.text);
        Click(keys, "OK");
        EXPECT_TRUE(Told(before, r.told)) << r.text;
        ASSERT_NE(screen().find_window("J.Smith"), NULL_WIN) << "the editor stays open";
        Retype(Child(keys, WC_EDIT, r.field), "J.Smith");
    }
    // Only the case changes on the first field; the second moves.
    Retype(Child(keys, WC_EDIT, 0), "J.SMITH");
    Retype(Child(keys, WC_EDIT, 1), "J.Smythe");
    Click(keys, "OK");
    ASSERT_TRUE(t.display().pump_until([&] { return screen().find_window("J.Smith") == NULL_WIN; },
                                       TwoCopies::kWaitMs));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Rows(w).empty()) << "the list is emptied after a change";

    // A club season: FHV of 2025 (the second of its seasons) becomes FHX,
    // with its players; its 2024 season stays.
    Click(w, "Teams");
    Search(w, "FHV");
    ASSERT_TRUE(t.display().click_text(w, "FHV"));
    ASSERT_TRUE(settle());
    Click(w, "Keys");
    keys = t.display().wait_window("FHV", TwoCopies::kWaitMs);
    ASSERT_NE(keys, NULL_WIN);
    ASSERT_TRUE(settle());
    EXPECT_EQ(count_children(screen(), keys, WC_EDIT), 2) << "FHV of 2024 and of 2025";
    const size_t before = screen().posted().size();
    Retype(Child(keys, WC_EDIT, 1), "FHVX");
    Click(keys, "OK");
    EXPECT_TRUE(Told(before, "Team keys must be 3 characters long!"));
    Retype(Child(keys, WC_EDIT, 1), "FHX");
    Click(keys, "OK");
    ASSERT_TRUE(t.display().pump_until([&] { return screen().find_window("FHV") == NULL_WIN; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(settle());
    Click(w, "Done");

    EncFile f(encyclopedia());
    ASSERT_TRUE(f.ok());
    const auto batters = f.all('B', 96);
    auto atBats = [&](const std::string& key) {
        auto it = batters.find(key);
        if (it == batters.end()) return -1;
        playerst p;
        std::memcpy(p.b, it->second.data(), 96);
        return p.atBats();
    };
    EXPECT_EQ(atBats("B2024NCRDCJSMITH"), 500) << "a change of case only moves nothing";
    EXPECT_EQ(atBats("B2025NCRDCJSMITH"), 200) << "refused onto B.Smith's key: kept";
    EXPECT_EQ(atBats("B2025NCRDCBSMITH"), 120) << "and B.Smith's season is not lost";
    EXPECT_EQ(atBats("B2025NCFHVJSMITH"), -1);
    EXPECT_EQ(atBats("B2025NCFHXJSMYTHE"), 300) << "moved, then with its club";
    // The rebuild that followed: J.Smith's 2025 year total now holds only
    // the part still under his name.
    EXPECT_EQ(atBats("B2025~~~~~JSMITH"), 200);
    EXPECT_EQ(atBats("B2025~~~~~JSMYTHE"), 300);
    size_t fai = 0, fax = 0, earlier = 0;
    for (char kind : {'B', 'P', 'T'})
        for (const auto& [key, bytes] : f.all(kind, 1)) {
            fai += key.find("2025NCFHV") != std::string::npos;
            fax += key.find("2025NCFHX") != std::string::npos;
            earlier += key.find("2024NCFHV") != std::string::npos;
        }
    EXPECT_EQ(fai, 0u) << "no season of 2025 FHV is left behind";
    EXPECT_GT(fax, 30u) << "the club and its players";
    EXPECT_GT(earlier, 30u) << "the club's other season and its players stay";
}

}  // namespace

namespace {

// The host user's copy: the window on the host user's screen only, and
// Report All of every batter into the print folder, then the viewer.
TEST_F(EncyclopediaWindows, TheHostUsersCopyWritesReportAllIntoThePrintFolder) {
    ASSERT_TRUE(scene(0, "manager_select", std::to_string(northern) + " - - leagues").ok());
    std::set<std::string> names;
    {
        EncFile f(encyclopedia());
        ASSERT_TRUE(f.ok());
        for (const auto& [key, b] : f.all('B', 1)) names.insert(key.substr(10));
    }
    ASSERT_TRUE(t.send_scene(0, "manager_menu", std::to_string(CMD_ENCYCLOPEDIA)));
    ASSERT_EQ(t.host("wait-enabled Encyclopedia"), "");
    EXPECT_EQ(screen().find_window("Encyclopedia"), NULL_WIN) << "nothing on the remote user's screen";
    EXPECT_EQ(t.host("click Encyclopedia Search"), "ok click");
    EXPECT_EQ(t.host("answer-text HOSTALL"), "ok answer-text");
    EXPECT_EQ(t.host("click Encyclopedia \"Report All\""), "ok click");
    EXPECT_EQ(t.host_reply(), "ok ran") << "the window closed";
    ASSERT_EQ(t.host("wait-window Stats"), "");
    const std::string viewer = t.host("describe Stats");
    EXPECT_NE(viewer.find("*\"HOSTALL.prt\""), std::string::npos) << viewer;
    const std::vector<std::string> lines = lines_of(data("print") / "HOSTALL.prt");
    EXPECT_EQ(size_t(std::count_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("Primary Statistics") != std::string::npos; })),
              names.size())
            << "one report for each batter's name";
    EXPECT_EQ(t.host("close Stats"), "ok close");
}

}  // namespace

}  // namespace encyclopedia_window_test
