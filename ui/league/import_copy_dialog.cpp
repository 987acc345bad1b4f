/*
 * Lets the user pick a source and a destination club, each by league and then team, and copies
 * either a ballpark or bullpen logic between them. A league choice fills that side's team list, a
 * team choice loads the club to prove it can be read, and UpdateControls enables OK once both
 * sides have a club. OK runs the copy for the mode, which loads both clubs again, source first,
 * because the host's current league and club are shared globals. A copy that fails is undone.
 */
#include "ui/league/import_copy_dialog.h"

#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/compmgr_records.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/lists.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/radio_group.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/tab_window.h"
#include "ui/league/league_operation.h"

namespace {

constexpr long kImportCopyOk = 1, kImportCopyCancel = 2;
constexpr COLOR kPlainGrey = 0x808080;
// The bytes mode 2 copies: the fifteen order names (376..690), then the
// fifty bullpen lines (691..1040), one block.
constexpr size_t kCopyFrom = tobrik_rec::kOrderNames;
// One past the last byte copied. With the offsets above, 50 lines of 7 bytes from 691 end at 1041,
// so the block is 1041 - 376 = 665 bytes.
constexpr size_t kCopyEnd = tobrik_rec::kBullpenLines + size_t(tobrik_rec::kLines) * tobrik_rec::kLineSize;
// The single block copy is right only while the bullpen lines follow the order names without a
// gap: 376 + 15 * 21 = 691.
static_assert(kCopyFrom + size_t(tobrik_rec::kOrders) * tobrik_rec::kOrderNameSize == tobrik_rec::kBullpenLines);

}  // namespace

PWR_DEFINE_TYPE(UImportCopyDialog, &UTabModalWindow::TypeInfo())

UImportCopyDialog::UImportCopyDialog(PWR_CDocument* owner, const char* title, int mode)
    : UTabModalWindow(dialogowner(owner), centeredrect(2048, 2048), title ? title : "", UMODAL_ATTRIBUTES, 1),
      itsMode(mode),
      itsLeagues(std::make_unique<ULeagueList>()),
      itsDone(std::make_shared<int>(0)) {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    const char* captions[2] = {mode == ImportBallpark ? "Import From" : "Copy From", "Copy To"};
    const long commands[2][2] = {{kSourceLeague, kSourceTeam}, {kDestinationLeague, kDestinationTeam}};
    for (int s = 0; s < 2; ++s) {
        Side& side = itsSides[s];
        // The second side stands 142 units to the right of the first: boxes 135 wide start at 7
        // and 149, with 7 units between them.
        const float x = (7 + 142 * s) * uh, y = 7 * uv;
        side.box = new URadioGroup(this, PWR_CRect(x, y, x + 135 * uh, y + 80 * uv), 0, captions[s]);
        side.leagueLabel = new PWR_CText(this, PWR_CPoint(x + 7 * uh, y + 12 * uv), "League");
        side.leagues = new UListButton(this, PWR_CRect(x + 7 * uh, y + 22 * uv, x + 128 * uh, y + 122 * uv), {}, -1,
                                       commands[s][0]);
        side.teamLabel = new PWR_CText(this, PWR_CPoint(x + 7 * uh, y + 40 * uv), "Team");
        side.teams = new UListButton(this, PWR_CRect(x + 7 * uh, y + 50 * uv, x + 128 * uh, y + 150 * uv), {}, -1,
                                     commands[s][1]);
        // The box ends 15 units below the top of its team list.
        PWR_CRect box = side.box->GetFrame();
        side.box->Size(PWR_CRect(box.Left(), box.Top(), box.Right(), side.teams->GetFrame().Top() + 15 * uv));
    }
    const PWR_CRect to = itsSides[1].box->GetFrame();
    const float bw = 40 * uh, bh = 14 * uv, top = to.Bottom() + 7 * uv;
    itsOk = new PWR_NButton(this, PWR_CRect(to.Right() - bw, top, to.Right(), top + bh),
                            mode == ImportBallpark ? "Import" : "Copy", kImportCopyOk, true);
    itsCancel = new PWR_NButton(this, PWR_CRect(to.Right() - 2 * bw - 4 * uh, top, to.Right() - bw - 4 * uh, top + bh),
                                "Cancel", kImportCopyCancel);
    Size(centeredrect(int(to.Right() + 7 * uh), int(top + bh + 7 * uv)));
}

UImportCopyDialog::~UImportCopyDialog() = default;

// Returns 1 after Cancel or a failed copy too. Whether the copy was done is in the shared itsDone,
// which stays 0 until it succeeds and can outlive the window.
int UImportCopyDialog::Run() {
    linkhelp(this, itsMode == ImportBallpark ? 337 : 686);
    itsLeagues->Refresh();
    const PWR_CStringCollection names = stringcollection(itsLeagues->GetNames());
    for (Side& side : itsSides) {
        side.team = -1;
        side.league = -1;
        side.leagues->IListButton(names, -1);
    }
    UpdateControls();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
    bringtofront(this);
    SetKeyFocus(itsSides[0].leagues);
    RunModal(0);
    return 1;
}

// Acts only where a side's league choice and its teamsOn flag disagree, so calling it after every
// change does not empty a team list already in use. Losing the league greys the label and empties
// and disables the list; gaining one reverses the colour and enables it.
void UImportCopyDialog::UpdateControls() {
    for (Side& side : itsSides) {
        const bool chosen = side.league >= 0;
        if (!chosen && side.teamsOn) {
            PWR_CEnvironment env = side.teamLabel->GetEnvironment();
            env.SetColor(PWR_CEnvironment::FORE, kPlainGrey);
            side.teamLabel->SetEnvironment(env);
            side.teamLabel->Invalidate();
            side.teams->IListButton({}, -1);
            side.teams->Disable();
            side.teamsOn = false;
        } else if (chosen && !side.teamsOn) {
            side.teamLabel->SetEnvironment(GetEnvironment());
            side.teamLabel->Invalidate();
            side.teams->Enable();
            side.teamsOn = true;
        }
    }
    const bool ready = itsSides[0].teamsOn && itsSides[1].teamsOn && itsSides[0].team >= 0 && itsSides[1].team >= 0;
    if (ready) itsOk->Enable();
    else itsOk->Disable();
}

void UImportCopyDialog::LeagueChosen(int s) {
    Side& side = itsSides[s];
    const int position = side.leagues->GetSelectPosition();
    // Choosing the same league again keeps the club already chosen; a different one drops it,
    // which disables OK until a new club is picked.
    if (position == side.league) return;
    side.league = position;
    side.team = -1;
    char key[kLeagueNameSize] = {};
    if (position >= 0 && itsLeagues->GetLeagueName(position, key)) side.clubs = std::make_unique<UTeamList>(key, 0);
    else side.clubs.reset();
    side.teams->IListButton(side.clubs ? stringcollection(side.clubs->GetNames()) : PWR_CStringCollection{}, -1);
    UpdateControls();
}

void UImportCopyDialog::TeamChosen(int s) {
    Side& side = itsSides[s];
    const int position = side.teams->GetSelectPosition();
    // The list position is turned into a club slot before the comparison, because side.team holds
    // a slot. The club already chosen is not loaded again.
    if (!side.clubs || position < 0 || side.clubs->ConvertIndex(position) == side.team) return;
    // The source loads onto side 1, the destination onto side 0. A club
    // that cannot be loaded is not chosen.
    const int hostSide = s == 0 ? 1 : 0;
    // The league record is read before the club is copied out of it, and the slot is taken from
    // currentteam only when both loads have worked.
    if (side.clubs->GetTeam(position, hostSide) && readleague(1)) {
        battlers[hostSide] = *leagueinfo.team(currentteam[hostSide]);
        side.team = currentteam[hostSide];
    } else {
        // Filling the list again with no selection takes the failed choice off the screen, in step
        // with side.team at -1.
        side.teams->IListButton(stringcollection(side.clubs->GetNames()), -1);
        side.team = -1;
    }
    UpdateControls();
}

void UImportCopyDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kImportCopyOk: {
            // Any mode other than ImportBallpark copies bullpen logic. Both functions begin the
            // undo operation themselves, so Cancel has nothing to undo, and the window closes
            // after a failure as well.
            const bool done = itsMode == ImportBallpark ? Import() : CopyBullpenLogic();
            if (done) *itsDone = 1;
            else leagueop::undo_failure();
            Close();
            return;
        }
        case kImportCopyCancel: Close(); return;
        case kSourceLeague: LeagueChosen(0); return;
        case kDestinationLeague: LeagueChosen(1); return;
        case kSourceTeam: TeamChosen(0); return;
        case kDestinationTeam: TeamChosen(1); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

bool UImportCopyDialog::Import() {
    leagueop::begin("Import Ballpark");
    Side& from = itsSides[0];
    Side& to = itsSides[1];
    if (!from.clubs || !to.clubs) return false;
    // The sides remember slots, while GetTeam takes list rows, so each slot is turned back into
    // its row.
    const int fromRow = from.clubs->ReverseIndex(from.team), toRow = to.clubs->ReverseIndex(to.team);
    // The league is selected before its club is loaded. Here the source goes onto host side 0 and
    // the destination onto side 1, the reverse of TeamChosen, so nothing may rely on what that
    // method loaded.
    if (!itsLeagues->GetLeague(from.league) || !from.clubs->GetTeam(fromRow, 0)) return false;
    currentballpark = int16_t(currentteam[0]);
    if (!readballpark()) return false;
    // The park read is written as the destination's, whole: its name and
    // code come along.
    const bpark park = ballpark;
    if (!itsLeagues->GetLeague(to.league) || !to.clubs->GetTeam(toRow, 1)) return false;
    // The global is set again from the local copy after the destination is loaded, so that
    // whatever the loading left in it is not what gets written.
    ballpark = park;
    currentballpark = int16_t(currentteam[1]);
    return writeballpark() != 0;
}

bool UImportCopyDialog::CopyBullpenLogic() {
    leagueop::begin("Copy Super Tobrik Bullpen Logic");
    Side& from = itsSides[0];
    Side& to = itsSides[1];
    if (!from.clubs || !to.clubs) return false;
    const int fromRow = from.clubs->ReverseIndex(from.team), toRow = to.clubs->ReverseIndex(to.team);
    if (!itsLeagues->GetLeague(from.league) || !from.clubs->GetTeam(fromRow, 0)) return false;
    battlers[0] = *leagueinfo.team(currentteam[0]);
    // A lock on either club stops the copy before any data is changed; the source's is checked
    // before the destination is loaded.
    if (managerlock(0, 1)) {
        errormessage("Cannot copy Bullpen Lines because source Computer Manager is locked!");
        return false;
    }
    if (!itsLeagues->GetLeague(to.league) || !to.clubs->GetTeam(toRow, 1)) return false;
    battlers[1] = *leagueinfo.team(currentteam[1]);
    if (managerlock(1, 1)) {
        errormessage("Cannot copy Bullpen Lines because destination Computer Manager is locked!");
        return false;
    }
    // Both clubs must be loaded by now, on different sides. The bytes keep their offsets, and the
    // rest of the destination's record stays as loaded until writeroster writes side 1.
    std::memcpy(teamtobrik[1].b + kCopyFrom, teamtobrik[0].b + kCopyFrom, kCopyEnd - kCopyFrom);
    if (!writeroster(1)) return false;
    char source[20], destination[20];
    battlers[0].name(source, sizeof source);
    battlers[1].name(destination, sizeof destination);
    std::snprintf(tempmsg, sizeof tempmsg, "Super Tobrik logic successfully copied from %s to %s", source,
                  destination);
    // The host's error box also carries the success message, shown only after the roster has been
    // written.
    errormessage(tempmsg);
    return true;
}
