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
#include "ui/stats/notebook_pages.h"
#include "ui/stats/notes_file.h"

PWR_DEFINE_TYPE(UTeamNotebook, &UNotebookWindow::TypeInfo())

using namespace notebook;

namespace {

// Shared by the copy's club notebooks, apart from the player notebooks'.
int16_t g_teamKeyGuard = 0;

void openteam(PWR_CWindow* parent, const std::string& title, int teamIndex) {
    auto* book = new UTeamNotebook(parent, PWR_CStringRW(title.c_str()), teamIndex);
    book->BuildPages();
}

const bool registered = registerteamnotebookopener(openteam);

}  // namespace

std::string clubfilename(char letter, int club) {
    char name[40];
    std::snprintf(name, sizeof name, "%s.%c%d", currentleague, letter, club);
    return name;
}

UTeamNotebook::UTeamNotebook(PWR_CWindow* parent, const PWR_CStringRW& title, int index)
    : UNotebookWindow(parent ? parent->GetDocument() : nullptr, centeredrect(640, 442), title), teamIndex(index) {}

UTeamNotebook::~UTeamNotebook() = default;

int UTeamNotebook::Club() const { return currentteam[teamIndex & 1] % league::kMaxTeams; }

void UTeamNotebook::BuildPages() {
    const WINDOW w = GetXVTWindow();
    SetFont(notebookpagefont(w));
    BuildBallparkPages();
    BuildGuidePage(AddPageFrame("NOTES"));
    BuildNotesPage(AddPageFrame(""));
    // The season and career tabs come with the statistics pages.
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
    text[0] = 0;
    if (division >= 1 && division <= 10)
        le::gettext(leagueinfo.b, league::kDivisionNames + 11 * size_t(division - 1), 10, text, sizeof text);
    AddTextField(page, "Division", text, kBlue, kRed);
    const int won = entry->b[team_entry::kWins], lost = entry->b[team_entry::kLosses];
    if (won) {
        std::snprintf(text, sizeof text, "%d-%d", won, lost);
        AddTextField(page, "Record", text, kBlue, kRed);
    }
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
    itsNotesTab = (pageCount - 1) / 2;
    const PWR_CRect frame = page->GetFrame();
    notesEditor = new PWR_NScrollText(page, PWR_CRect(frame.Left(), frame.Top(), frame.Left() + 251, frame.Top() + 406),
                                      false, 30000);
    std::snprintf(fileName, sizeof fileName, "%s", notesfilename().c_str());
    char abbrev[8] = {};
    leagueinfo.team(Club())->abbrev(abbrev, sizeof abbrev);
    itsKey = teamnoteskey(abbrev);
    std::snprintf(notesKey, sizeof notesKey, "%s", itsKey.c_str());
    std::string note;
    long offset = -1;
    itsLoadedNote = loadnote(itsKey, &note, &offset) ? note : kTeamNotesDefault;
    notesOffset = int32_t(offset);
    notesEditor->SetText(PWR_CStringRW(itsLoadedNote.c_str()));
}

void UTeamNotebook::DoKey(const PWR_CKey& key) {
    if (g_teamKeyGuard) return;
    int c = key.GetCharacter();
    // Enter starts a new line of the notes instead of acting on a button.
    if (c == 3 || c == 13) c = 10;
    if (NotesKey(key, c)) return;
    if (c == 10) return;
    g_teamKeyGuard = 1;
    UTabModalWindow::DoKey(key);
    g_teamKeyGuard = 0;
}

void UTeamNotebook::Close() {
    if (!itsSaved && notesEditor && !itsKey.empty()) {
        itsSaved = true;
        // Only a note this user changed is written (see the player
        // notebook).
        const std::string text = editortext(notesEditor);
        if (text != itsLoadedNote) savenote(itsKey, text, kTeamNotesDefault);
    }
    UNotebookWindow::Close();
}

void UTeamNotebook::DoCommand(long command, void* data) {
    // Only a turn of the tabs: any other command may close (and end) the
    // window.
    long turned = command;
    if (command == UCMD_FORWARDED && data) turned = static_cast<UCommandRecord*>(data)->itsCommand;
    const bool tab = turned >= kFirstTab && turned <= kLastTab;
    UNotebookWindow::DoCommand(command, data);
    if (tab) PlaceEditor();
}

void UTeamNotebook::PlaceEditor() {
    if (!notesEditor || itsNotesTab < 0 || size_t(2 * itsNotesTab + 1) >= pageFrames.size()) return;
    const PWR_CRect page = pageFrames[size_t(2 * itsNotesTab + 1)]->GetFrame();
    if (currentTab == itsNotesTab) {
        notesEditor->Size(PWR_CRect(page.Left(), page.Top(), page.Left() + 251, page.Top() + 406));
        // On its page the notes take what the user types.
        if (notesEditor->GetTextEdit()) xvt_tx_set_active(notesEditor->GetTextEdit());
    }
    else
        notesEditor->Size(PWR_CRect(-2000, -2000, -1990, -1990));
}

bool UTeamNotebook::NotesKey(const PWR_CKey& key, int character) {
    if (!notesEditor || !notesEditor->GetTextEdit() || currentTab != itsNotesTab || key.IsControl()) return false;
    if (key.IsVirtual() && character != 10) return false;
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = int16_t(character);
    ev.v.chr.shift = key.IsShift();
    return xvt_tx_process_event(GetXVTWindow(), &ev) != FALSE;
}
