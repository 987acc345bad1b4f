/*
 * Builds a new league by copying one league's structure and then replacing its players, by name,
 * with those of a second league. The constructor lays out two league lists and a name field, Run
 * fills the lists and waits modally, and DoCommand starts CreateLeague when Create is pressed.
 * CreateLeague works through globals: setleague picks the key and setslot the club, and only then
 * do the read and write calls move league records and rosters. The data league's players pass
 * through the new league's free agents file before they are matched. A failed step gives 0, and
 * DoCommand then calls for the undo.
 */
#include "ui/league/model_league_dialog.h"
#include "host/clubs.h"
#include "host/report_lines.h"
#include "ui/kit/colours.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/card.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_copy.h"
#include "host/lists.h"
#include "host/shared_state.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/rw/rwregexp.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/new_league_name.h"
#include "ui/resources/menus.h"

namespace {

using newleague::setleague;

// kChanged is sent by both lists and by the name field, so a change in one of the three leads to
// UpdateCreateButton.
constexpr long kCreate = 1, kModelLeagueCancel = 2, kChanged = 6001;
// The team control record's bytes a model league's club starts without
// (its presets and settings).
constexpr struct {
    // Both ends are inclusive, which is why the clearing adds 1 to the length: {7, 150} wipes 144
    // bytes and {241, 241} a single one.
    size_t from, to;
} kControlCleared[] = {{7, 150}, {153, 235}, {241, 241}, {244, 244}, {249, 250}};

// Returns false so that a caller can report, restore the cursor and leave in one statement; in
// CreateLeague that false becomes the result 0. Without a message nothing is shown here.
bool modelfail(const char* message = nullptr) {
    if (message) errormessage(message);
    CursorArrow();
    return false;
}

// Reads up to kNameSize characters whatever field stands at the offset, so a caller after a
// shorter field has to cut the text itself, as the "OLD" test does with substr.
std::string cardtext(const newplayer& c, size_t at) {
    char out[card::kNameSize + 1] = {};
    le::gettext(c.b, at, card::kNameSize, out, sizeof out);
    return out;
}

// Both names must agree, letter case ignored; the first names are compared only when the last
// names match.
bool samename(const newplayer& a, const newplayer& b) {
    return strcasecmp(cardtext(a, newplayer::at::lastName).c_str(), cardtext(b, newplayer::at::lastName).c_str()) == 0 &&
           strcasecmp(cardtext(a, newplayer::at::firstName).c_str(), cardtext(b, newplayer::at::firstName).c_str()) == 0;
}

// 'B' and 'T' are the two kinds of a batter, on a club and among the free agents, as 'P' and 'U'
// are for a pitcher. Matching by these pairs lets a free agent's 'T' card meet a club's 'B' card.
bool isbatter(char k) { return k == 'B' || k == 'T'; }
bool ispitcherkind(char k) { return k == 'P' || k == 'U'; }

// The free agents of league key, in file order; false (told) when its file
// cannot be read.
bool freeagentsof(const std::string& key, std::vector<newplayer>* cards, const char* fault) {
    // The first call passes no buffer and only gets the count. The second must then deliver
    // exactly that many cards, otherwise the read counts as failed. A count of 0 leaves an empty
    // vector and is a success.
    const int count = readfreeagents(key.c_str(), nullptr, 0);
    if (count < 0) return modelfail(fault);
    cards->assign(size_t(count), newplayer{});
    if (count > 0 && readfreeagents(key.c_str(), cards->data(), count) != count) return modelfail(fault);
    return true;
}

// The cards join league key's free agents after those it has (batters'
// kind 'B' becomes 'T', pitchers' 'P' becomes 'U').
bool appendfreeagents(const std::string& key, const std::vector<newplayer>& cards) {
    // With nothing to add, the file is neither read nor written.
    if (cards.empty()) return true;
    std::vector<newplayer> all;
    if (!freeagentsof(key, &all, "ERROR: opening free agents file!")) return false;
    // Each card is taken by value, so the change of kind does not reach the caller's vector.
    for (newplayer card : cards) {
        const char kind = char(card.b[newplayer::at::kind]);
        if (kind == 'B') card.b[newplayer::at::kind] = 'T';
        if (kind == 'P') card.b[newplayer::at::kind] = 'U';
        all.push_back(card);
    }
    // The file is written as a whole, old cards first, so the list read above must be complete or
    // the earlier free agents would be lost.
    if (!writefreeagents(key.c_str(), all.data(), int(all.size())))
        return modelfail("ERROR: re-opening free agents file!");
    return true;
}

bool emptyfreeagents(const std::string& key) {
    freeagents = 0;
    if (!writefreeagents(key.c_str(), nullptr, 0)) return modelfail("ERROR: creating new free agents file!");
    return true;
}

// The two globals are set together before a club's roster is read or written, since readroster and
// writeroster are not told the slot by their argument here.
void setslot(int slot) {
    currentteam[0] = uint8_t(slot);
    currentballpark = int16_t(slot);
}

}  // namespace

PWR_DEFINE_TYPE(UModelLeagueDialog, &UTabModalWindow::TypeInfo())

UModelLeagueDialog::UModelLeagueDialog(PWR_CDocument* document)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Model League", UMODAL_ATTRIBUTES, 1),
      itsLeagues(std::make_unique<ULeagueList>()) {
    // The window opens with a provisional 2048 by 2048 rectangle. The controls are placed from the
    // top down with y as the running position, and the real size is set at the end from where the
    // last ones landed.
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    const float x = 7 * uh, w = 120 * uh;
    float y = 7 * uv;
    new UText(this, PWR_CPoint(x, y), "League To Model");
    y += 10 * uv;
    // The rectangle is 85 units high while the next label starts only 18 units below its top, so
    // the rectangles of the two lists overlap on purpose of layout: this one spans 17 to 102 and
    // the label stands at 35.
    itsModel = new UListButton(this, PWR_CRect(x, y, x + w, y + 85 * uv), PWR_CStringCollection{}, -1, kChanged);
    y += 18 * uv;
    new UText(this, PWR_CPoint(x, y), "League With Data");
    y += 10 * uv;
    itsData = new UListButton(this, PWR_CRect(x, y, x + w, y + 85 * uv), PWR_CStringCollection{}, -1, kChanged);
    y += 18 * uv;
    auto* nameLabel = new UText(this, PWR_CPoint(x, y + 2 * uv), "New League Name");
    itsWait = new UText(this, PWR_CPoint(x + 70 * uh, y + 2 * uv), "Please wait...");
    setviewforecolor(itsWait, kRed);
    itsWait->Hide();
    y = nameLabel->GetFrame().Bottom() + 3 * uv;
    itsName = new UEdit(this, PWR_CPoint(x, y), 6, short(0));
    itsName->SetMask(RWCRegexp("[0-z]*"));
    itsName->SetTextCommand(kChanged);
    // The report output goes to a box of the dialog's own, never shown.
    itsReportBox = new UReportBox(this, PWR_CRect(x, y, x + 10, y + 10));
    itsReportBox->Hide();
    setreportbox(itsReportBox);
    // The buttons are measured back from the right edge at 7 + 120 = 127 units: Create covers 87
    // to 127 and Cancel 42 to 82, leaving 5 between them. The window then becomes 134 units wide.
    const float by = itsName->GetFrame().Bottom() + 10 * uv, bw = 40 * uh, bh = 14 * uv, right = x + w;
    itsCreate = new PWR_NButton(this, PWR_CRect(right - bw, by, right, by + bh), "Create", kCreate, true);
    new PWR_NButton(this, PWR_CRect(right - 2 * bw - 5 * uh, by, right - bw - 5 * uh, by + bh), "Cancel", kModelLeagueCancel);
    Size(centeredrect(int(right + 7 * uh), int(by + bh + 7 * uv)));
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// The registered report box belongs to this window, so the registration is dropped before the
// window goes.
UModelLeagueDialog::~UModelLeagueDialog() { setreportbox(nullptr); }

int UModelLeagueDialog::Run() {
    linkhelp(this, 641);
    // A second owner of the result is taken before the modal loop. Closing may do away with the
    // dialog, so after RunModal only this local copy is read, not the member.
    std::shared_ptr<int> result = itsResult;
    PWR_CStringCollection names;
    // Both lists get the same names in the order of itsLeagues, because CreateLeague turns a
    // selected position back into a name through that same object. The -1 starts them without a
    // selection, which keeps Create disabled.
    for (const std::string& n : itsLeagues->GetNames()) names.Add(n.c_str());
    itsModel->IListButton(names, -1);
    itsData->IListButton(names, -1);
    UpdateCreateButton();
    bringtofront(this);
    itsModel->Activate();
    SetKeyFocus(itsModel);
    RunModal(0);
    return *result;
}

void UModelLeagueDialog::UpdateCreateButton() {
    // A position below 0 means nothing is chosen. The name must have exactly 6 characters, so
    // "1995A" keeps the button off and "1995AB" allows it; whether the first four make a valid
    // year is left to namefault.
    const bool ready = itsModel->GetSelectPosition() >= 0 && itsData->GetSelectPosition() >= 0 &&
                       itsName->GetText().length() == 6;
    ready ? itsCreate->Enable() : itsCreate->Disable();
}

int UModelLeagueDialog::CreateLeague() {
    char model[kLeagueNameSize] = {}, data[kLeagueNameSize] = {};
    // A position that gives no name ends the creation without a message.
    if (!itsLeagues->GetLeagueName(itsModel->GetSelectPosition(), model) ||
        !itsLeagues->GetLeagueName(itsData->GetSelectPosition(), data))
        return modelfail();
    const std::string M = model, D = data, N = itsName->GetText().data();
    // 1. The year and the abbreviation.
    if (const char* fault = newleague::namefault(N)) return modelfail(fault);
    // The name was checked before this, while the current league was still untouched. From here
    // on, failures go through modelfail, directly or in a helper, which puts the arrow cursor
    // back.
    CursorWait();
    // 2. The model's record under the new key.
    setleague(M);
    if (!readleague(1)) return modelfail();
    // Only the record in memory is renamed; the model's record had to be read first, since reading
    // it afterwards would bring the old key back.
    newleague::stampname(N);
    // Read after stampname, so this is the new league's year and not the model's: for "1995AB" it
    // is 1995, which then goes into firstYear and into the clubs below.
    const uint16_t year = le::u16(leagueinfo.b, leaguei::at::year);
    le::put16(leagueinfo.b, leaguei::at::firstYear, year);
    setleague(N);
    // A club slot whose year is 0 keeps its 0; the others take the new year.
    for (int slot = 0; slot < league::kMaxTeams; ++slot)
        if (leagueinfo.team(slot)->year() != 0) le::put16(leagueinfo.team(slot)->b, TEAMINFO::at::year, uint16_t(year));
    // 3. Nothing is written over a league of that key.
    if (const std::string fault = newleague::existsfault(N); !fault.empty()) return modelfail(fault.c_str());
    // 4. to 6. The record, the rosters and the ballparks, the schedule (or
    // a new one) and the free agents (or none), copied by the host whole.
    switch (copyleague(M.c_str(), N.c_str(),
                       COPY_LEAGUE_SCHEDULE | COPY_LEAGUE_NEW_SCHEDULE | COPY_LEAGUE_FREE_AGENTS |
                           COPY_LEAGUE_EMPTY_FREE_AGENTS,
                       nullptr)) {
        case COPY_LEAGUE_DONE: break;
        case COPY_LEAGUE_EXISTS: return modelfail(newleague::existsfault(N).c_str());
        case COPY_LEAGUE_FREE_AGENTS_EXIST: return modelfail("ERROR: cannot create free agent file - it already exists!");
        case COPY_LEAGUE_FREE_AGENTS_UNWRITTEN: return modelfail("ERROR: creating new free agents file!");
        // Other results stop the creation with no message from here.
        default: return modelfail();
    }
    // 7. The data league's players join the free agents.
    setleague(D);
    // The league record in memory is now the data league's and no longer the new one's, which is
    // why step 8 has to read the new league again.
    if (!readleague(1)) return modelfail();
    std::vector<newplayer> joining;
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueclubinuse(slot)) continue;
        setslot(slot);
        setleague(D);
        if (!readroster(0)) return modelfail();
        // Cards of another kind are passed over. The cards are copied, because the next readroster
        // fills the same global arrays.
        for (const newplayer& c : newbatter[0])
            if (c.b[newplayer::at::kind] == 'B') joining.push_back(c);
        for (const newplayer& c : newpitcher[0])
            if (c.b[newplayer::at::kind] == 'P') joining.push_back(c);
    }
    // The joining cards are stored behind the free agents already in the file, with their kinds
    // turned to 'T' and 'U'.
    if (!appendfreeagents(N, joining)) return false;
    // 8. The new league restarted.
    setleague(N);
    if (!readleague(1) || !restartleague(0, 0)) return modelfail();
    // 9. Its free agents set aside, an empty file in their place.
    LastDirectory = nullptr;
    SelectDirectory(&RosterDirectory);
    std::vector<newplayer> held;
    if (!freeagentsof(N, &held, "ERROR: opening free agents file!")) return false;
    // The held cards now live only in memory. The file must be emptied because step 11 appends the
    // unmatched ones to whatever it contains; otherwise they would be there twice.
    if (!emptyfreeagents(N)) return false;
    // 10. Every model player is marked until a data player takes his place.
    if (!readleague(1)) return modelfail();
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueclubinuse(slot)) continue;
        setslot(slot);
        if (!readroster(0)) return modelfail();
        // The mark sits in the team field. A data player's card replaces the whole model card
        // later, team included, so a card that still says "OLD" in step 12 found no counterpart.
        for (newplayer& c : newbatter[0])
            if (c.b[newplayer::at::kind] == 'B') le::puttext(c.b, newplayer::at::team, 4, "OLD");
        for (newplayer& c : newpitcher[0])
            if (c.b[newplayer::at::kind] == 'P') le::puttext(c.b, newplayer::at::team, 4, "OLD");
        if (!writeroster(0)) return modelfail();
    }
    // 11. Each held player takes the place of the first model player of his
    // name and sort, or stays a free agent. The clubs' cards are matched in
    // memory; each club changed is written once, after the matching.
    struct Club {
        int slot;
        std::vector<newplayer> bat, pit;
        bool changed = false;
    };
    std::vector<Club> clubs;
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueclubinuse(slot)) continue;
        setslot(slot);
        if (!readroster(0)) return modelfail();
        // The copies take 35 batters and 25 pitchers, the same extents that are copied back into
        // the global arrays after the matching.
        clubs.push_back(Club{slot, std::vector<newplayer>(newbatter[0], newbatter[0] + 35),
                             std::vector<newplayer>(newpitcher[0], newpitcher[0] + 25)});
    }
    std::vector<newplayer> unmatched;
    for (const newplayer& R : held) {
        const char kind = char(R.b[newplayer::at::kind]);
        bool placed = false;
        for (Club& club : clubs) {
            // A held card of some other kind gets no roster, so the loop below ends at once for
            // each club and the card goes to unmatched.
            std::vector<newplayer>* roster = isbatter(kind) ? &club.bat : ispitcherkind(kind) ? &club.pit : nullptr;
            for (size_t s = 0; roster && s < roster->size(); ++s) {
                newplayer& S = (*roster)[s];
                const char sk = char(S.b[newplayer::at::kind]);
                if (!(isbatter(kind) ? isbatter(sk) : ispitcherkind(sk)) || !samename(S, R)) continue;
                // The code of the place is kept from the model's card; the rest comes from the
                // held player. His kind is set back from 'T' or 'U' to 'B' or 'P', which the
                // report's tests look for.
                const uint8_t code = S.b[newplayer::at::code];
                S = R;
                S.b[newplayer::at::code] = code;
                S.b[newplayer::at::kind] = isbatter(kind) ? 'B' : 'P';
                club.changed = placed = true;
                break;
            }
            // The inner break only leaves the roster; this one stops the search at the first club
            // with a match, in slot order.
            if (placed) break;
        }
        if (!placed) unmatched.push_back(R);
    }
    for (const Club& club : clubs) {
        if (!club.changed) continue;
        setslot(club.slot);
        // The club is read again so that writeroster has its other data in memory, the control
        // record among them, and only the two sets of cards differ.
        if (!readroster(0)) return modelfail();
        std::copy(club.bat.begin(), club.bat.end(), newbatter[0]);
        std::copy(club.pit.begin(), club.pit.end(), newpitcher[0]);
        if (!writeroster(0)) return modelfail();
    }
    if (!appendfreeagents(N, unmatched)) return false;
    // 12. and 13. The report of the model players not found.
    char file[32];
    // For "1995AB" the report is named "1995ABmd.prt".
    std::snprintf(file, sizeof file, "%smd.prt", N.c_str());
    // Once this has opened the report, the failure exits in the loop below close it with
    // printit(6, ...) before they return.
    if (printit(5, 2, file, 20000, -1) != 0) return modelfail();
    reportline(N + " LEAGUE CREATION REPORT");
    reportline("Model league structure: " + M + "   Get data from league: " + D);
    printit(3, 1, nullptr, 0, 0);
    reportline("List of players not found in data league:");
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueclubinuse(slot)) continue;
        setslot(slot);
        if (!readroster(0)) {
            printit(6, 0, nullptr, 0, 0);
            return modelfail();
        }
        char abbrev[8] = {};
        leagueinfo.team(slot)->abbrev(abbrev, sizeof abbrev);
        // Lists a card only if it has the given kind and still carries "OLD", and then sets its
        // kind to 'X', so that it no longer counts as a batter or pitcher in the tests of this
        // code. The change reaches the disk with the writeroster at the end of the club's turn.
        auto mark = [&](newplayer& c, char kind, const char* what) {
            if (char(c.b[newplayer::at::kind]) != kind || strcasecmp(cardtext(c, newplayer::at::team).substr(0, 3).c_str(), "OLD") != 0)
                return;
            reportline(std::string(abbrev) + what + cardtext(c, newplayer::at::firstName) + " " + cardtext(c, newplayer::at::lastName));
            c.b[newplayer::at::kind] = 'X';
        };
        for (newplayer& c : newbatter[0]) mark(c, 'B', " Batter  ");
        for (newplayer& c : newpitcher[0]) mark(c, 'P', " Pitcher ");
        for (const auto& range : kControlCleared)
            std::memset(teamctrl[0].b + range.from, 0, range.to - range.from + 1);
        // The two names are written after the clearing, so that no cleared range can wipe them.
        le::puttext(teamctrl[0].b, newteamctrl::at::presetNamesAt(0), 15, "vs.left");
        le::puttext(teamctrl[0].b, newteamctrl::at::presetNamesAt(1), 15, "vs.right");
        if (!writeroster(0)) {
            printit(6, 0, nullptr, 0, 0);
            return modelfail();
        }
    }
    // 14. The report closed, the league restarted once more, and the report
    // shown.
    printit(6, 0, nullptr, 0, 0);
    setleague(N);
    if (!restartleague(0, 0)) return modelfail();
    // For "1995AB" the pattern is "1995AB.c*", looked up in the roster directory.
    erasefiles((N + ".c*").c_str(), &RosterDirectory);
    CursorArrow();
    // Showing the report is optional: with another kind of document, or no opener for the command,
    // the league still counts as made and 1 is returned.
    if (auto* document = dynamic_cast<UDocumentBase*>(GetDocument()))
        if (WindowOpener open = windowopener(CMD_OPEN_PRINT_FILE)) {
            WindowRequest request;
            request.tag = CMD_OPEN_PRINT_FILE;
            request.directory = CurrentPrintDirectory.path;
            request.file = file;
            open(document, request);
        }
    return 1;
}

void UModelLeagueDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kChanged: UpdateCreateButton(); return;
        case kCreate: {
            // The operation is begun before CreateLeague writes anything. CreateLeague does not
            // clean up after a step that fails half way; that is left to undo_failure, called for
            // a result of 0.
            leagueop::begin("Model League");
            itsWait->Show();
            itsWait->Invalidate();
            const int done = CreateLeague();
            if (!done) leagueop::undo_failure();
            *itsResult = done;
            Close();
            return;
        }
        // The result keeps its initial 0, the same value a failed creation gives.
        case kModelLeagueCancel: Close(); return;
        case UEDIT_TEXT_COMMAND: UpdateCreateButton(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

void UModelLeagueDialog::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == UCMD_NULL) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}

namespace {

// The dialog is made with new and not deleted here; Run hands back a value from its own copy of
// the result.
long openmodel(UDocumentBase* document, const WindowRequest&) { return (new UModelLeagueDialog(document))->Run(); }

// The initializer does the registration at program start; the constant itself only gives it a
// place to run.
const bool modelLeagueRegistered = registerwindowopener(CMD_MODEL_LEAGUE, openmodel);

}  // namespace
