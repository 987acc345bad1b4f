/*
 * Puts up three modal dialogs over the schedule editor: one shows and edits a matchup grid, one
 * collects a playoff series, and one appends a line score record. The constructors lay the
 * controls out in dialog units inside a provisional frame and then size the window around them.
 * Run holds its own reference to the shared result, enters the modal loop and returns the value
 * that DoCommand or Append left there, so it needs nothing from the dialog once the loop has
 * ended. The grid is edited in place and the series choice is written through the caller's
 * pointer, so both must outlive the loop.
 */
#include "ui/league/schedule_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "host/text_forms.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

namespace {

// The accepting buttons of the three dialogs share id 1 and the refusing ones id 2. Each DoCommand
// gives them its own meaning.
constexpr long kScheduleOk = 1, kScheduleCancel = 2;
constexpr long kGridClick = 6000, kSeriesChanged = 6001;

// Copies one text field of a club's record out of leagueinfo. A slot outside the league, such as
// the -1 of an unset club, gives an empty text instead of an index before the first record. The
// buffer starts zeroed and is larger than the 16 and 4 character fields read below.
std::string scheduleclubtext(int club, size_t at, size_t size) {
    if (club < 0 || club >= league::kMaxTeams) return {};
    char out[24] = {};
    le::gettext(leagueinfo.team(club)->b, at, size, out, sizeof out);
    return out;
}
std::string scheduleclubname(int club) { return scheduleclubtext(club, team_entry::kName, 16); }
std::string scheduleclubabbrev(int club) { return scheduleclubtext(club, team_entry::kAbbrev, 4); }

}  // namespace

// ------------------------------------------------------------ create schedule

PWR_DEFINE_TYPE(UCreateScheduleDialog, &UTabModalWindow::TypeInfo())

UCreateScheduleDialog::UCreateScheduleDialog(PWR_CDocument* parent, uint8_t (*grid)[schedgen::kPositions],
                                             const schedteams* teams)
    : UTabModalWindow(dialogowner(parent), centeredrect(2048, 2048), "Create Schedule", UMODAL_ATTRIBUTES, 1),
      itsGrid(grid),
      itsTeams(teams) {
    const float uh = hdialogunit, uv = vdialogunit;
    // Above 15 teams a small screen gets just the first 15 rows and columns. This limits what is
    // shown and can be clicked; the check behind "Yes" still runs over all n teams.
    itsShown = teams->n > 15 && screensmaller(640, 442) ? 15 : teams->n;
    const PWR_CFont fixed("fixed", 0, 8);
    itsText = new UText(this, PWR_CPoint(7 * uh, 7 * uv), GridText().c_str(), &fixed);
    itsText->SetCommand(kGridClick);
    const float below = itsText->GetFrame().Bottom() + 6 * uv;
    auto* ask = new PWR_CText(this, PWR_CPoint(7 * uh, below), "Create this schedule?");
    auto* hint = new PWR_CText(this, PWR_CPoint(7 * uh, below + 10 * uv), "(Click a number to edit it)");
    const float by = below + 22 * uv;
    new PWR_NButton(this, PWR_CRect(7 * uh, by, 47 * uh, by + 14 * uv), "Yes", kScheduleOk, true);
    new PWR_NButton(this, PWR_CRect(53 * uh, by, 93 * uh, by + 14 * uv), "No", kScheduleCancel);
    const float right = std::max({itsText->GetFrame().Right(), ask->GetFrame().Right(), hint->GetFrame().Right(),
                                  93 * uh});
    // The frame could not be known before the text was laid out, so the window is sized last, to
    // the widest of the grid, the two captions and the button row.
    Size(centeredrect(int(right + 7 * uh), int(by + 21 * uv)));
}

UCreateScheduleDialog::~UCreateScheduleDialog() = default;

// Builds the whole grid as one fixed-pitch text. A cell holds the games of the row's team at the
// column's team, so the total at the end of a row counts road games and the bottom line counts
// home games. Two heading lines come before the first team, and EditCell turns a click back into a
// cell by that layout; a change to the headings or the cell width has to be made there too.
std::string UCreateScheduleDialog::GridText() const {
    std::string text = "Home games are across:\nTEAM";
    for (int c = 0; c < itsShown; ++c) {
        text += ' ';
        text += scheduleclubabbrev(itsTeams->team[c]).substr(0, 2);
    }
    char cell[12];  // any int
    for (int r = 0; r < itsShown; ++r) {
        text += '\n';
        text += scheduleclubabbrev(itsTeams->team[r]);
        text += ' ';
        int total = 0;
        for (int c = 0; c < itsShown; ++c) {
            if (c == r) text += "  -";
            else {
                // A count is a byte, at most 255, so three characters hold it and the columns stay
                // aligned.
                std::snprintf(cell, sizeof cell, "%3d", itsGrid[r][c]);
                text += cell;
            }
            total += itsGrid[r][c];
        }
        std::snprintf(cell, sizeof cell, "%3d", total);
        text += cell;
    }
    // Four blanks stand under a three-letter abbreviation and its space, which puts the totals
    // below their columns.
    text += "\n    ";
    for (int c = 0; c < itsShown; ++c) {
        int total = 0;
        for (int r = 0; r < itsShown; ++r) total += itsGrid[r][c];
        std::snprintf(cell, sizeof cell, "%3d", total);
        text += cell;
    }
    if (itsShown < itsTeams->n) text += "\nNote- only first 15 teams are displayed";
    return text;
}

void UCreateScheduleDialog::EditCell(int line, int position) {
    // (P - 6) / 3 rounds toward zero: positions 4 to 8 are column 0.
    const int row = line - 3, column = (position - 6) / 3;
    if (row < 0 || row >= itsShown || column < 0 || column >= itsShown || row == column) return;
    const int rt = itsTeams->team[row], ct = itsTeams->team[column];
    char prompt[128], answer[8];
    std::snprintf(prompt, sizeof prompt, "# of %s (%s) at %s (%s) games", scheduleclubname(rt).c_str(), scheduleclubabbrev(rt).c_str(),
                  scheduleclubname(ct).c_str(), scheduleclubabbrev(ct).c_str());
    std::snprintf(answer, sizeof answer, "%2d", itsGrid[row][column]);
    // A null answer means the prompt was cancelled, and the count stays as it was.
    if (!xvt_dm_post_string_prompt(prompt, answer, 3)) return;
    itsGrid[row][column] = uint8_t(std::atoi(answer));
    // The whole text is built again because one changed count also alters a row total and a column
    // total.
    itsText->SetText(GridText().c_str());
}

int UCreateScheduleDialog::Run() {
    std::shared_ptr<int> result = itsResult;
    bringtofront(this);
    RunModal(0);
    return *result;
}

void UCreateScheduleDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kScheduleOk:
            // An unbalanced grid is refused and the dialog stays open for more edits. The edits
            // went straight into the caller's grid, so they are still there after "No" as well;
            // the result alone tells the caller whether to use it.
            if (!schedulegridbalanced(itsGrid, itsTeams->n)) {
                errormessage("Grid is invalid - all teams must have same number of total home and road games");
                return;
            }
            *itsResult = 0;
            Close();
            return;
        case kScheduleCancel:
            *itsResult = 1;
            Close();
            return;
        case kGridClick: {
            int line = 0, position = 0;
            // Translates the press point into a text line and character. Both start at 0, which
            // EditCell rejects as lying above the first row.
            itsText->FitToWidth(itsText->itsPressPoint, &line, &position);
            EditCell(line, position);
            return;
        }
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

// -------------------------------------------------------- add playoff series

PWR_DEFINE_TYPE(UAddPlayoffSeriesDialog, &UTabModalWindow::TypeInfo())

UAddPlayoffSeriesDialog::UAddPlayoffSeriesDialog(PWR_CWindow* parent, const std::vector<std::string>& teams,
                                                 const std::vector<std::string>& days)
    : UTabModalWindow(dialogowner(parent ? parent->GetDocument() : nullptr), centeredrect(2048, 2048),
                      "Add Playoff Series", UMODAL_ATTRIBUTES, 1) {
    const float uh = hdialogunit, uv = vdialogunit;
    // The order of these lists is a contract: DoCommand reads them by index, the series types are
    // numbered as the editor's round names, and the formats as its table of game offsets.
    const std::vector<std::string> entries[5] = {
        teams,
        teams,
        {"Playoff Round 1", "Playoff Round 2", "NL Div Series", "AL Div Series", "NL Champion Series",
         "AL Champion Series", "World Series"},
        {"Best of 5 (2-3)", "Best of 5 (2-2-1)", "Best of 7 (2-3-2)"},
        days,
    };
    static const char* const kCaptions[5] = {"Visiting Team", "Home Team", "Series Type", "Hm-Rd-Hm",
                                             "Starting Date"};
    float y = 7;
    for (int i = 0; i < 5; ++i) {
        new PWR_CText(this, PWR_CPoint(7 * uh, (y + 2) * uv), kCaptions[i]);
        // Row 0 is preselected in a list that has rows. Both team lists therefore start on the
        // same club, and "Create" stays disabled until one of them changes.
        itsLists[i] = new UListButton(this, PWR_CRect(64 * uh, y * uv, 184 * uh, (y + 90) * uv),
                                      stringcollection(entries[i]), entries[i].empty() ? -1 : 0, kSeriesChanged);
        y += 16;
    }
    // Five rows of 16 units bring y from 7 to 87, so the buttons span 91 to 105 and the window is
    // 112 units high.
    itsCreate = new PWR_NButton(this, PWR_CRect(7 * uh, (y + 4) * uv, 57 * uh, (y + 18) * uv), "Create", kScheduleOk, true);
    new PWR_NButton(this, PWR_CRect(63 * uh, (y + 4) * uv, 113 * uh, (y + 18) * uv), "Cancel", kScheduleCancel);
    Size(centeredrect(int(191 * uh), int((y + 25) * uv)));
}

UAddPlayoffSeriesDialog::~UAddPlayoffSeriesDialog() = default;

// The choice is kept as a plain pointer and filled by "Create" before the window closes. The
// button state is worked out once here, from the preselected rows, and after that on every change
// of a list.
int UAddPlayoffSeriesDialog::Run(SeriesChoice* choice) {
    linkhelp(this, 692);
    std::shared_ptr<int> result = itsResult;
    itsChoice = choice;
    UpdateCreateButton();
    bringtofront(this);
    SetKeyFocus(itsLists[0]);
    RunModal(0);
    return *result;
}

// A series needs two different clubs and a series type. The format and the starting date are not
// tested, since DoCommand takes a missing selection there as row 0.
void UAddPlayoffSeriesDialog::UpdateCreateButton() {
    const int v = itsLists[0]->GetSelectPosition(), h = itsLists[1]->GetSelectPosition(),
              r = itsLists[2]->GetSelectPosition();
    if (v >= 0 && h >= 0 && r >= 0 && v != h) itsCreate->Enable();
    else itsCreate->Disable();
}

void UAddPlayoffSeriesDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kScheduleOk: {
            const int v = itsLists[0]->GetSelectPosition(), h = itsLists[1]->GetSelectPosition();
            // "Create" stands disabled on the same club twice; a key that
            // reaches it is refused the same way.
            if (v < 0 || h < 0 || v == h || itsLists[2]->GetSelectPosition() < 0) return;
            if (itsChoice) {
                itsChoice->visitorRow = v;
                itsChoice->homeRow = h;
                itsChoice->round = itsLists[2]->GetSelectPosition();
                itsChoice->format = std::max(itsLists[3]->GetSelectPosition(), 0);
                itsChoice->startDay = std::max(itsLists[4]->GetSelectPosition(), 0);
            }
            *itsResult = 1;
            Close();
            return;
        }
        // The result keeps its initial 0, which tells the editor that nothing was chosen.
        case kScheduleCancel: Close(); return;
        case kSeriesChanged: UpdateCreateButton(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

void UAddPlayoffSeriesDialog::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command != UCMD_NULL) UTabModalWindow::DoMenuCommand(command, shift, control);
}

// --------------------------------------------------------------- report score

namespace {

// The fifteen fields, in the order of the rows that make them.
enum ScoreField : int {
    kVisitorRuns, kVisitorHits, kVisitorErrors, kHomeRuns, kHomeHits, kHomeErrors, kInnings, kWinner, kWinnerWins,
    kWinnerLosses, kSaver, kSaves, kLoser, kLoserWins, kLoserLosses, kScheduleFieldCount
};

DialogRow schedulelabel(const char* text, float x, float y) {
    return DialogRow{DialogControl::Label, text, 0, DialogPlace{x, y, 0, 10}};
}
// A field of up to two digits. The mask keeps signs and letters out, so the atoi in Append sees
// digits or an empty text.
DialogRow schedulenumber(float x, float y) {
    DialogRow r{DialogControl::Edit, "", 0, DialogPlace{x, y, 16, 11}};
    r.maxLength = 2;
    r.mask = "[0-9]*";
    return r;
}
DialogRow name(float x, float y) {
    DialogRow r{DialogControl::Edit, "", 0, DialogPlace{x, y, 56, 11}};
    r.maxLength = 12;
    r.mask = nullptr;
    return r;
}

}  // namespace

PWR_DEFINE_TYPE(UReportScoreDialog, &UTabModalWindow::TypeInfo())

UReportScoreDialog::UReportScoreDialog(PWR_CDocument* owner, int visitors, int home)
    : UTabModalWindow(dialogowner(owner), centeredrect(2048, 2048), "Report Score", UMODAL_ATTRIBUTES, 1),
      itsVisitors(visitors),
      itsHome(home) {
    // Static storage keeps the characters behind the c_str pointers alive after the constructor
    // returns, as the rows stay in the member itsRows.
    static std::string boxTitles[2];
    boxTitles[0] = scheduleclubname(visitors);
    boxTitles[1] = scheduleclubname(home);
    // Two boxes of runs, hits and errors; under the home box one field a
    // row, aligned under its "Hits:" field.
    std::vector<DialogRow> fields, labels;
    // The visiting box is at y 7 and the home box at y 37. Runs, hits and errors are pushed in
    // that order in both, which makes them fields 0 to 5 of ScoreField.
    for (int box = 0; box < 2; ++box) {
        const float y = 7 + 30 * float(box);
        labels.push_back(DialogRow{DialogControl::Group, boxTitles[box].c_str(), 0, DialogPlace{7, y, 160, 26}});
        const float fy = y + 10;
        labels.push_back(schedulelabel("Runs:", 11, fy + 1));
        fields.push_back(schedulenumber(33, fy));
        labels.push_back(schedulelabel("Hits:", 57, fy + 1));
        fields.push_back(schedulenumber(79, fy));
        labels.push_back(schedulelabel("Errors:", 103, fy + 1));
        fields.push_back(schedulenumber(133, fy));
    }
    // One row under the boxes. The seven rows make nine fields, because each record row has two
    // (wins, then losses); with the six above that is fifteen. A new or moved row needs the same
    // change in ScoreField.
    struct Line {
        const char* caption;
        int kind;  // 0 a number, 1 a name, 2 two numbers
    } const lines[] = {{"Innings:", 0},   {"Winner:", 1}, {"Winner's Record:", 2}, {"Saved By:", 1},
                       {"Saves:", 0},     {"Loser:", 1},  {"Loser's Record:", 2}};
    float y = 72;
    for (const Line& l : lines) {
        labels.push_back(schedulelabel(l.caption, 11, y + 1));
        fields.push_back(l.kind == 1 ? name(79, y) : schedulenumber(79, y));
        if (l.kind == 2) fields.push_back(schedulenumber(99, y));
        y += 14;
    }
    itsRows = fields;
    // The fields go in before the labels and buttons, so that a ScoreField value is also the index
    // of its control in itsViews.views.
    itsRows.insert(itsRows.end(), labels.begin(), labels.end());
    DialogRow ok{DialogControl::DefaultButton, "OK", kScheduleOk, DialogPlace{40, y + 4, 40, 14}};
    DialogRow cancel{DialogControl::Button, "Cancel", kScheduleCancel, DialogPlace{86, y + 4, 40, 14}};
    itsRows.push_back(ok);
    itsRows.push_back(cancel);
    itsViews = builddialog(this, itsRows, 7 * vdialogunit);
    Size(centeredrect(int(174 * hdialogunit), int((y + 25) * vdialogunit)));
}

UReportScoreDialog::~UReportScoreDialog() = default;

int UReportScoreDialog::Run() {
    linkhelp(this, 306);
    std::shared_ptr<int> result = itsResult;
    *result = -1;
    bringtofront(this);
    if (auto* first = static_cast<UEdit*>(itsViews.views[kVisitorRuns])) {
        first->Activate();
        SetKeyFocus(first);
    }
    RunModal(0);
    return *result;
}

// Fills the global linescore from the fields, then writes the old file plus this record to a
// temporary file and swaps it in. The month and day come from the globals mm and dd, which must
// hold the game's date by then. An empty number field counts as 0.
bool UReportScoreDialog::Append() {
    auto text = [&](int field) {
        auto* edit = static_cast<UEdit*>(itsViews.views[size_t(field)]);
        return std::string(edit->GetText().data());
    };
    auto value = [&](int field) { return int16_t(std::atoi(text(field).c_str())); };
    // The name is cut to 12 characters, so the zeroed 13-byte buffer keeps its terminator.
    auto setname = [&](auto setter, int field) {
        std::string n = text(field).substr(0, 12);
        n = trimmedright(n);
        char buf[13] = {};
        std::memcpy(buf, n.data(), n.size());
        setter(buf);
    };
    lsc& r = linescore;
    r.set_month(0, mm);
    r.set_day(0, dd);
    r.set_innings(0, value(kInnings));
    r.set_home(0, int16_t(itsHome));
    r.set_visitors(0, int16_t(itsVisitors));
    r.set_homeRuns(0, value(kHomeRuns));
    r.set_visitorRuns(0, value(kVisitorRuns));
    r.set_homeHits(0, value(kHomeHits));
    r.set_visitorHits(0, value(kVisitorHits));
    r.set_homeErrors(0, value(kHomeErrors));
    r.set_visitorErrors(0, value(kVisitorErrors));
    setname([&](const char* s) { r.set_winner(0, s); }, kWinner);
    r.set_winnerWins(0, value(kWinnerWins));
    r.set_winnerLosses(0, value(kWinnerLosses));
    setname([&](const char* s) { r.set_saver(0, s); }, kSaver);
    r.set_saves(0, value(kSaves));
    setname([&](const char* s) { r.set_loser(0, s); }, kLoser);
    r.set_loserWins(0, value(kLoserWins));
    r.set_loserLosses(0, value(kLoserLosses));

    // The file is written whole beside the old one and takes its place,
    // so that a write that fails leaves the old file as it was.
    const std::string file = std::string(currentleague) + ".LSC", temp = file + ".new";
    // The record size serves both to trim the old file and to number the new record. With 60-byte
    // records, an old file of 150 bytes is cut to 120, the new one ends at 180, and the result is
    // 180 / 60 = 3.
    const size_t size = size_t(IO_lsc(nullptr, nullptr, IO_SIZE));
    std::vector<uint8_t> old;
    // A file that cannot be opened leaves old empty, and this game becomes record 1.
    if (FILE* in = dfopen(&StatsDirectory, file.c_str(), "rb")) {
        uint8_t buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) old.insert(old.end(), buf, buf + n);
        std::fclose(in);
    }
    // A torn record at the end (a write cut short) is dropped.
    old.resize(old.size() - old.size() % size);
    lnscrf = dfopen(&StatsDirectory, temp.c_str(), "wb");
    if (!lnscrf) {
        errormessage(" Cannot open linescore file! ");
        return false;
    }
    // The flush brings a write error out here, while it can still stop the swap.
    bool written = std::fwrite(old.data(), 1, old.size(), lnscrf) == old.size() &&
                   IO_lsc(lnscrf, &linescore, IO_WRITE) && std::fflush(lnscrf) == 0;
    // The end position is taken while the stream is open, as the record number is worked out from
    // it. In the next statement fclose stands before the && so that the stream is closed even when
    // the writing has already failed.
    const long end = std::ftell(lnscrf);
    written = std::fclose(lnscrf) == 0 && written;
    lnscrf = nullptr;
    if (!written || end < 0 || !replacefile(&StatsDirectory, temp.c_str(), file.c_str())) {
        // On failure the temporary file is removed, the result stays -1 and false keeps the dialog
        // open with the typed values.
        erasefiles(temp.c_str(), &StatsDirectory);
        errormessage(" Cannot open linescore file! ");
        return false;
    }
    *itsResult = int(size_t(end) / size);
    return true;
}

void UReportScoreDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kScheduleOk:
            if (Append()) Close();
            return;
        case kScheduleCancel: Close(); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}
