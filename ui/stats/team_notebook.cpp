/*
 * Puts the club notebook together and opens it. An opener registered during static initialisation
 * creates the window and calls BuildPages, which adds the pages, the tabs and the notes editor and
 * then starts the modal run. The guide page prints names out of itsInfo, which is read with the
 * ballpark pages, so those have to be built first.
 */
#include "ui/stats/team_notebook.h"

#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "platform/xvt/api/tx.h"
#include "ui/kit/command_record.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/career_pages.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/notes_file.h"

PWR_DEFINE_TYPE(UTeamNotebook, &UNotesNotebook::TypeInfo())


namespace {

// Shared by the copy's club notebooks, apart from the player notebooks'.
int16_t g_teamKeyGuard = 0;

void openteam(PWR_CWindow* parent, const std::string& title, int teamIndex) {
    // The notebook is not deleted here: BuildPages starts it without waiting, so the window is
    // still open when this call returns.
    auto* book = new UTeamNotebook(parent, PWR_CStringRW(title.c_str()), teamIndex);
    book->BuildPages();
}

const bool teamNotebookRegistered = registerteamnotebookopener(openteam);

}  // namespace

// With league "ABC", letter 'B' and club 7 the result is "ABC.B7"; anything longer than 39
// characters is cut.
std::string clubfilename(char letter, int club) {
    char name[40];
    std::snprintf(name, sizeof name, "%s.%c%d", currentleague, letter, club);
    return name;
}

UTeamNotebook::UTeamNotebook(PWR_CWindow* parent, const PWR_CStringRW& title, int index)
    : UNotesNotebook(parent ? parent->GetDocument() : nullptr, centeredrect(640, 442), title, &g_teamKeyGuard,
                     kTeamNotesDefault),
      teamIndex(index) {}

UTeamNotebook::~UTeamNotebook() = default;

// The low bit of teamIndex picks one of the two current clubs, and the remainder keeps the slot
// inside the league's table: kMaxTeams + 3 becomes 3.
int UTeamNotebook::Club() const { return currentteam[teamIndex & 1] % league::kMaxTeams; }

void UTeamNotebook::BuildPages() {
    const WINDOW w = GetXVTWindow();
    SetFont(notebookpagefont(w));
    BuildBallparkPages();
    BuildGuidePage(AddPageFrame("NOTES"));
    BuildNotesPage(AddPageFrame(""));
    // The season, once the league has statistics and the club a game.
    if (leagueinfo.started() && (teamstats[teamIndex & 1].won() || teamstats[teamIndex & 1].lost())) BuildStatsPages();
    buildteamcareerpages(*this);
    ShowTabs();
    PlaceEditor();
    bringtofront(this);
    xvt_win_set_cursor(w, CURSOR_ARROW);
    RunModal(1);
}

void UTeamNotebook::BuildGuidePage(PWR_CSubview* page) {
    pagetext(page, 10, 5, "Team Guide", nullptr, kRed);
    lineNumber = 0;
    const TEAMINFO* entry = leagueinfo.team(Club());
    char text[64] = {};
    AddTextField(page, "Year", int(entry->year()), kBlue, kRed);
    entry->name(text, sizeof text);
    AddTextField(page, "City", text, kBlue, kRed);
    entry->nickname(text, sizeof text);
    AddTextField(page, "Nickname", text, kBlue, kRed);
    entry->abbrev(text, sizeof text);
    AddTextField(page, "Abbreviation", text, kBlue, kRed);
    const int division = entry->division();
    // Emptied first, because text still holds the abbreviation, which would show as the division
    // when the number is outside 1 to 10. Division 3 takes the name at index 2.
    text[0] = 0;
    if (division >= 1 && division <= 10)
        le::gettext(leagueinfo.b, league::divisionNameAt(division - 1), 10, text, sizeof text);
    AddTextField(page, "Division", text, kBlue, kRed);
    const int won = entry->b[team_entry::kWins], lost = entry->b[team_entry::kLosses];
    if (won) {
        std::snprintf(text, sizeof text, "%d-%d", won, lost);
        AddTextField(page, "Record", text, kBlue, kRed);
    }
    // Each "at" is the offset handed to itsInfo.person. The rows follow the order on the page, not
    // the offsets: Trainer at 168 comes before Grounds at 148.
    static const struct {
        const char* label;
        size_t at;
    } kPeople[] = {{"Manager", 8},   {"1B Coach", 28},  {"3B Coach", 48},     {"Pit Coach", 68}, {"Hitting", 88},
                   {"Bullpen", 108}, {"Bench", 128},    {"Trainer", 168},     {"Owner", 208},    {"GM", 228},
                   {"Play By Play", 268}, {"Color", 288}, {"Grounds", 148},   {"Scorer", 248},   {"Doctor", 188}};
    for (const auto& person : kPeople) {
        itsInfo.person(person.at, text, sizeof text);
        AddTextField(page, person.label, text, kBlue, kRed);
    }
}

void UTeamNotebook::BuildNotesPage(PWR_CSubview* page) {
    std::snprintf(fileName, sizeof fileName, "%s", notesfilename().c_str());
    char abbrev[8] = {};
    leagueinfo.team(Club())->abbrev(abbrev, sizeof abbrev);
    // The key is made from the club's abbreviation, not from its slot number.
    const std::string key = teamnoteskey(abbrev);
    std::snprintf(notesKey, sizeof notesKey, "%s", key.c_str());
    notesOffset = BuildNotes(page, key);
}

