/*
 * Lets the user search the league's file for batters, pitchers or clubs and opens reports, key
 * editing or leader lists for what was found. Search and FillSeasons both walk the whole index
 * with encyclopediamatchkey, and the match member tells it whether to collect names or the seasons
 * of one entry. RunRow fills the season table for a row, loads the shared player records or passes
 * the club in msg, and then starts the command. The child windows borrow the open file, so it has
 * to outlive them.
 */
#include "ui/stats/encyclopedia/encyclopedia_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "host/encyclopedia.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/headlines.h"
#include "host/report_printers.h"
#include "host/text_forms.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/stats/encyclopedia/encyclopedia_keys_dialog.h"
#include "ui/stats/encyclopedia/encyclopedia_stats_window.h"
#include "ui/stats/print_file_viewer.h"

namespace {

// This array, kCategoryNames and the radio buttons share one order, as Category() indexes all of
// them.
constexpr char kEncyclopediaKinds[] = {'B', 'P', 'T'};
constexpr const char* kCategoryNames[] = {"Batter", "Pitcher", "Team"};
constexpr int kPrintFileLines = 50000;
constexpr int kPrintNameChars = 8;

// An empty head matches everything, so a search without text lists each name of the category.
bool startswith(const std::string& s, const std::string& head) {
    return head.size() <= s.size() && s.compare(0, head.size(), head) == 0;
}

}  // namespace

// Called for each key of the index walk. The first character of the search text is the kind and
// must equal that of the key, which also passes over the settings and the career keys that begin
// with "1" or "2". With names set it collects names; otherwise it adds to the season table.
void encyclopediamatchkey(const char* rawKey, RWstoredValue value, void* context) {
    auto& m = *static_cast<UEncyclopediaWindow::MatchContext*>(context);
    if (!rawKey || m.search.empty()) return;
    const std::string key = rawKey;
    const char kind = key.empty() ? 0 : key[0];
    if ((kind != 'B' && kind != 'P' && kind != 'T') || kind != m.search[0]) return;
    if (m.names) {
        // Search: the names that begin with the text typed.
        const std::string rest = m.search.substr(1);
        std::string entry;
        if (kind == 'T') {
            const std::string club = enckey::part(key, 7, 3);
            if (!startswith(club, rest)) return;
            entry = club;
            entry.resize(3, ' ');
        } else {
            // In "B2025NCABCJSMITHERS" the initial is character 10 and the last name starts at 11,
            // so "SMI" finds it and the entry reads "J.Smithers". The length test must come before
            // key[10] is read.
            const std::string last = enckey::part(key, 11);
            if (key.size() < 11 || !startswith(last, rest)) return;
            entry = std::string(1, key[10]) + "." + enckey::nameuplow(last);
        }
        // A player or club has a key for each season but gets one row. The list takes over a
        // string it inserts; a duplicate is deleted here.
        auto* s = new UPlayerNameString(entry.c_str());
        if (m.names->contains(s)) delete s;
        else m.names->insert(s);
        return;
    }
    // Fill: the seasons of the chosen entry.
    if (!m.seasons) return;
    // The search text is now the kind followed by the row's text, such as "TABC" or "BJ.SMITHERS":
    // the initial is at 1, the dot at 2 and the last name from 3 on.
    if (kind == 'T') {
        if (enckey::part(key, 7, 3) != enckey::part(m.search, 1, 3)) return;
    } else {
        if (key.size() < 11 || m.search.size() < 3 || key[10] != m.search[1]) return;
        if (strcasecmp(enckey::part(key, 11).c_str(), m.search.substr(3).c_str()) != 0) return;
        // Year totals are left out of the table for the keys dialog only; the reports keep them.
        if (m.command == UEncyclopediaWindow::kKeys && enc::isyeartotal(key)) return;
    }
    m.seasons->Add(key, value);
}

PWR_DEFINE_TYPE(UEncyclopediaWindow, &UTabModalWindow::TypeInfo())

UEncyclopediaWindow::UEncyclopediaWindow(PWR_CDocument* o, const char* name)
    : UTabModalWindow(dialogowner(o), centeredrect(2048, 2048), "Encyclopedia", UMODAL_ATTRIBUTES, 1),
      opener(o),
      fileName(name ? name : "") {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    seasons.Clear();
    const float uh = hdialogunit, uv = vdialogunit;
    category = new URadioGroup(this, PWR_CPoint(7 * uh, 7 * uv), "Category", 10, 3, 1);
    for (const char* c : {"Batters", "Pitchers", "Teams"}) category->AddButton(c);
    category->SetCommand(kCategoryChanged);

    const float searchTop = category->GetFrame().Bottom() + 7 * uv;
    auto* prompt = new UText(this, PWR_CPoint(7 * uh, searchTop), "Enter search string: ");
    fitlabelheight(prompt);
    searchEdit = new UEdit(this, PWR_CPoint(prompt->GetFrame().Right(), searchTop), 10, 0);
    const float bw = 40 * uh, bh = 14 * uv;
    const float sx = searchEdit->GetFrame().Left(), sy = searchEdit->GetFrame().Bottom() + 7 * uv;
    searchButton = new PWR_NButton(this, PWR_CRect(sx, sy, sx + bw, sy + bh), "Search", kSearch, true);

    const float listTop = searchButton->GetFrame().Bottom() + 4 * uv;
    results = new UListBox(this, PWR_CRect(7 * uh, listTop, 7 * uh + 88 * uh + 4, listTop + 112 * uv + 4), 0);
    results->IListBox(nullptr, 0, 1, 1, UCMD_NULL, kReport, 1, 0);

    const float bx = results->GetFrame().Right() + 7 * uh;
    float by = listTop;
    for (auto [title, command, button] :
         {std::tuple{"Report", kReport, &reportButton}, {"Report All", kReportAll, &reportAllButton},
          {"Keys", kKeys, &keysButton}, {"Leaders", kLeaders, &leadersButton}}) {
        *button = new PWR_NButton(this, PWR_CRect(bx, by, bx + bw, by + bh), title, command);
        by += bh + 4 * uv;
    }
    const float bottom = results->GetFrame().Bottom();
    doneButton = new PWR_NButton(this, PWR_CRect(bx, bottom - bh, bx + bw, bottom), "Done", kDone);

    // Report All needs a report box as its target while it writes the print file, and this one is
    // never shown.
    hiddenBox = new UReportBox(this, PWR_CRect(0, 0, 8, 8));
    hiddenBox->IReportBox(nullptr, 0, 0, 0, UCMD_NULL, UCMD_NULL, 0, 0, 0);
    hiddenBox->Hide();
    Size(centerwindowrect(doneButton, results, 0));

    // A file that fails to open gives no message: IsOpen is false, and a search then finds
    // nothing.
    file = std::make_unique<UEncyclopediaFile>(fileName);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

UEncyclopediaWindow::~UEncyclopediaWindow() {
    // No later report line may reach the hidden box.
    setreportbox(nullptr);
    file.reset();
}

short UEncyclopediaWindow::Run() {
    linkhelp(this, kHelpTopic);
    // The category is set before UpdateButtons, which reads it.
    category->SetSelectedButton(0);
    UpdateButtons();
    bringtofront(this);
    SetKeyFocus(category);
    RunModal(0);
    return 1;
}

// The clamp keeps the result a valid index even when no button is selected.
int UEncyclopediaWindow::Category() const { return std::clamp(category->GetSelectedButton(), 0, 2); }

void UEncyclopediaWindow::UpdateButtons() {
    const bool chosen = results->GetSelectedCount() > 0;
    // Report and Keys work on a chosen row. Report All needs only rows in the list, but is not
    // offered for clubs.
    for (PWR_NButton* b : {reportButton, keysButton}) chosen ? b->Enable() : b->Disable();
    if (results->GetRowCount() > 0 && Category() < 2) reportAllButton->Enable();
    else reportAllButton->Disable();
}

void UEncyclopediaWindow::Search() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    match = MatchContext{};
    // For batters, "smi" becomes "BSMI"; the keys are compared in upper case.
    match.search = enckey::upper(std::string(1, kEncyclopediaKinds[Category()]) + searchEdit->GetText().data());
    results->ClearRows();
    RWSortedVector names;
    match.names = &names;
    match.command = kSearch;
    if (file->IsOpen()) file->Tree()->apl(file->Tree()->rootLocation(), encyclopediamatchkey, &match);
    for (size_t i = 0; i < names.entries(); ++i) results->AddRow(static_cast<UPlayerNameString*>(names.at(i))->data());
    // The strings are released only after the rows are made from them, and match must not keep a
    // pointer to the local list.
    names.clearAndDestroy();
    match.names = nullptr;
    results->UpdateExtent(0);
    results->Invalidate();
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

void UEncyclopediaWindow::FillSeasons(int row, long command) {
    match = MatchContext{};
    match.search = enckey::upper(std::string(1, kEncyclopediaKinds[Category()]) + results->GetRowText(row).data());
    match.command = command;
    match.seasons = &seasons;
    seasons.Clear();
    if (file->IsOpen()) file->Tree()->apl(file->Tree()->rootLocation(), encyclopediamatchkey, &match);
    // The walk goes in key order, and LoadPlayer relies on equal years standing next to each
    // other.
    seasons.Sort();
    match.seasons = nullptr;
}

void UEncyclopediaWindow::LoadPlayer(int row) {
    statblock& block = playerstats[0];
    std::memset(block.b, 0, sizeof block.b);
    // The count grows only after a good read, so a season that can't be read leaves no gap: the
    // next one takes its place in the block.
    int n = 0;
    for (int i = 0; i < UEncyclopediaSeasons::kEntries && n < statblock::kPlayers && seasons.entries[i].year(); ++i)
        if (file->ReadAt(seasons.entries[i].offset(), block.entry(n)->b, kEncPlayerRecord)) ++n;
    block.setCount(n);
    // A year total is marked "Yr", and a year shows on its first line only.
    int previous = 0;
    // The year is read before it may be set to 0, so a third line of the same year is blanked too:
    // 2024, 2025, 2025, 2025 becomes 2024, 2025, 0, 0.
    for (int i = 0; i < n; ++i) {
        playerst& p = *block.entry(i);
        const int year = p.year();
        if (p.abbrev().rfind('~', 0) == 0) p.set_abbrev("Yr");
        if (i > 0 && year == previous) p.set_year(0);
        previous = year;
    }
    std::string name = results->GetRowText(row).data();
    // The career key has no dot: "J.Smithers" gives "1JSMITHERS" for a batter and "2JSMITHERS" for
    // a pitcher.
    name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
    const std::string key = enckey::upper((Category() == 0 ? "1" : "2") + name);
    // The career value is the team record followed by the extra block, split here between
    // workstatt and workstatx. When the key is absent both become zero, so no totals of the player
    // before remain.
    uint8_t career[kEncCareerRecord];
    file->Read(key.c_str(), career, sizeof career);
    std::memcpy(workstatt.b, career, sizeof workstatt.b);
    std::memcpy(workstatx.b, career + sizeof workstatt.b, sizeof workstatx.b);
}

void UEncyclopediaWindow::RunRow(int row, long command) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    FillSeasons(row, command);
    // The window is disabled while a child window runs and enabled again after it. Report All
    // opens no child for a row, so it leaves the window as it is.
    if (command != kReportAll) Disable();
    if (command == kKeys) {
        RunKeys(row);
        return;
    }
    // The statistics window takes the club from msg in its constructor, so nothing may write to
    // msg in between.
    if (Category() == 2) std::snprintf(msg, sizeof msg, "%s", results->GetRowText(row).data());
    else LoadPlayer(row);
    if (command == kReport) {
        auto* stats = new UEncyclopediaStatsWindow(opener, Category(), file.get());
        wret = stats->Run();
        Enable();
        bringtofront(this);
        SetKeyFocus(results);
        xvt_win_set_cursor(win, CURSOR_ARROW);
        return;
    }
    // Report All: this player's report into the print file.
    if (Category() < 2) {
        playerreport(1, Category() + 2);
        printit(3, 1, nullptr, 0, 0);
    }
}

void UEncyclopediaWindow::RunKeys(int row) {
    WINDOW win = GetXVTWindow();
    // The dialog works on the season table itself, which FillSeasons has just filled without the
    // year totals.
    auto* keys = new UEncyclopediaKeysDialog(opener, results->GetRowText(row).data(), Category(), file.get(), &seasons);
    const short changed = keys->Run();
    SetKeyFocus(results);
    bringtofront(this);
    Enable();
    if (changed) {
        // The new keys and what the rebuild derives from them reach the
        // disk in one commit.
        xvt_win_set_cursor(win, CURSOR_WAIT);
        encyclopediarebuild(file->Manager(), file->Tree());
        file->Commit();
        // The names listed may no longer match the changed keys, so the search has to be made
        // anew.
        searchEdit->SetTitle("");
        results->ClearRows();
        results->Invalidate();
    }
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

void UEncyclopediaWindow::ReportAll() {
    const int rows = int(results->GetRowCount());
    if (rows <= 0 || Category() >= 2) return;
    char prompt[96], answer[kPrintNameChars + 1] = {};
    std::snprintf(prompt, sizeof prompt, "%d %s records selected.  Enter PRT file name", rows,
                  kCategoryNames[Category()]);
    if (!xvt_dm_post_string_prompt(prompt, answer, int(sizeof answer))) return;
    std::string name = answer;
    name = trimmedright(name);
    // Only a plain name of 1 to 8 letters, digits, "_" or "-" makes a file
    // of the print folder.
    if (!reportnameok(name.c_str())) {
        errormessage("Invalid PRT file name");
        return;
    }
    // The hidden box is set before the print file is started; a result other than 0 ends the
    // command with the window still open.
    setreportbox(hiddenBox);
    if (printit(5, 2, (name + ".prt").c_str(), kPrintFileLines, -1) != 0) return;
    // A final ".enc" is dropped without regard to case: "Circuit.enc" gives the headline "CIRCUIT
    // Batter Encyclopedia".
    std::string base = fileName.substr(0, fileName.size() >= 4 && strcasecmp(fileName.c_str() + fileName.size() - 4,
                                                                               ".enc") == 0
                                                   ? fileName.size() - 4
                                                   : fileName.size());
    std::snprintf(headline1, sizeof headline1, "%s %s Encyclopedia", enckey::upper(base).c_str(),
                  kCategoryNames[Category()]);
    std::snprintf(headline2, sizeof headline2, " ");
    // Each row is selected in turn and goes through RunRow, which loads the player and adds the
    // report to the print file.
    for (int row = 0; row < rows; ++row) {
        results->ClearSelection();
        results->SelectRow(row, 1);
        RunRow(row, kReportAll);
    }
    printit(6, 0, nullptr, 0, 0);
    CursorArrow();
    // Close may destroy this window, so the opener and the file name are copied to locals first,
    // and no member is used after it. The print file is finished before the viewer opens it.
    PWR_CDocument* document = opener;
    const std::string shown = name + ".prt";
    Close();
    auto* viewer = new UPrintFileViewer(document, CurrentPrintDirectory, shown.c_str());
    viewer->UpdateMenus();
}

void UEncyclopediaWindow::DoCommand(long command, void* data) {
    const int row = results->GetFirstSelected();
    switch (command) {
        case kDone:
        case 1: Close(); return;
        case kCategoryChanged:
            // The rows belong to the old category, and FillSeasons would join their text to the
            // new kind, so they are cleared at once.
            searchEdit->SetTitle("");
            results->ClearRows();
            results->Invalidate();
            UTabModalWindow::DoCommand(command, data);
            break;
        case kSearch: Search(); break;
        case kReport:
        case kKeys:
            if (row >= 0) RunRow(row, command);
            break;
        case kReportAll: ReportAll(); return;  // the window may be gone
        case kLeaders: {
            Disable();
            auto* leaders = new UEncyclopediaStatsWindow(opener, UEncyclopediaStatsWindow::kLeaders, file.get());
            wret = leaders->Run();
            Enable();
            bringtofront(this);
            UTabModalWindow::DoCommand(command, data);
            break;
        }
        // A list notice has no work of its own here; it goes on to UpdateButtons, so the buttons
        // follow the selection.
        case UCMD_LIST_NOTICE:
        case UCMD_NULL: break;
        default: UTabModalWindow::DoCommand(command, data); return;
    }
    UpdateButtons();
}
