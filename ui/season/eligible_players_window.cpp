/*
 * Shows a club's batters and pitchers as tick boxes and turns the ticks into status letters and a
 * list of minor-league keys. One index runs through the boxes, the names and Status, batters first
 * and pitchers after them. The boxes hold the user's choice until Ok stores it; until then a click
 * goes through BoxCommand, which mirrors it to a linked peer and has Refresh recount and decide
 * whether OK is allowed. Prepare must succeed before the window is run, as it loads the statistics
 * and makes the first count. The guard flag is shared by the windows of this class and makes
 * DoCommand drop commands while a refresh or a close is under way.
 */
#include "ui/season/eligible_players_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/card.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/le.h"
#include "host/minor_league.h"
#include "platform/pwr/document.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/command_record.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/side.h"
#include "ui/kit/tab_window.h"

namespace {

// Player i's box and name both send kFirstBox + i. With 20 batters, 6000 is the first batter and
// 6020 the first pitcher.
constexpr long kEligiblePlayersOk = 1, kEligiblePlayersCancel = 2, kRefresh = 2003, kFirstBox = 6000;
// The set-up window's commands: this side's eligible players are settled.
constexpr long kHomeSettled = 3025, kVisitorsSettled = 3022;
constexpr long kEligiblePlayersSyncWithDisplay = 28017;
constexpr long kEligiblePlayersCardColumns = 74;
constexpr int kEligiblePlayersColumns = 4;
constexpr COLOR kListBlack = 0x01000000;
constexpr COLOR kListBlue = 0x010000FF;

// Roster limits of the eligible players.
constexpr int kMinBatters = 8, kMaxBatters = 25, kMinPitchers = 1, kMaxPitchers = 15;
// Players a roster may send down at once, and the 40/25 method's limit
// before September.
constexpr int kMaxSentDown = 35, kActiveLimit = 25, kSeptember = 5;

// Dialog-unit geometry: a column's width, a row's height, the name's
// offset from its box.
constexpr float kColumnWidth = 96, kRowHeight = 10, kNameOffset = 22, kBoxWidth = 12;

// Letters other than these two, such as 'I' and 'J', start unticked.
bool ticked(char s) { return s == 'E' || s == 'G'; }

}  // namespace

// Static, so that it can still be read when RunModal returns after the window has closed. Prepare
// resets it for the next window.
int16_t UEligiblePlayersWindow::result = 0;
int16_t UEligiblePlayersWindow::guard = 0;

PWR_DEFINE_TYPE(UEligiblePlayersWindow, &UTabModalWindow::TypeInfo())

UEligiblePlayersWindow::UEligiblePlayersWindow(PWR_CDocument* document, int side, int mode, PWR_CWindow* setup)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Eligible Players", UMODAL_ATTRIBUTES, 1),
      itsSide(side == 1 ? 1 : 0),
      itsMode(mode == 1 ? 1 : 0),
      itsEditable(itsMode == 0 || currentside() == itsSide),
      itsSetup(setup) {
    const float uh = hdialogunit, uv = vdialogunit;
    // The leading run of each kind: counting stops at the first record of
    // another kind.
    while (itsBatters < kBatters && newbatter[itsSide][itsBatters].kind() == 'B') ++itsBatters;
    while (itsPitchers < kPitchers && newpitcher[itsSide][itsPitchers].kind() == 'P') ++itsPitchers;

    auto* heading = new PWR_CText(this, PWR_CPoint(7 * uh, 7 * uv),
                                  itsMode == 1 ? "Select Eligible Players, * is rest suggested"
                                               : "Select Eligible Players");
    auto* legend = new PWR_CText(this, PWR_CPoint(7 * uh, 17 * uv),
                                 itsMode == 1 ? "Players in blue are in the Minor Leagues, (n) days injured, (rest) resting"
                                              : "Players in blue are in the Minor Leagues");
    setviewforecolor(legend, kListBlue);
    float right = std::max(heading->GetFrame().Right(), legend->GetFrame().Right());

    const int n = itsBatters + itsPitchers;
    // The remainder goes to the first columns: 30 players give 7 per column with 2 left over, so
    // the columns hold 8, 8, 7 and 7.
    const int perColumn = n / kEligiblePlayersColumns, longer = n % kEligiblePlayersColumns;
    const float top = 29 * uv;
    // No column is longer than the first, so its bottom edge is enough to place the counts below
    // all of them.
    float column0Bottom = top;
    int i = 0;
    for (int column = 0; column < kEligiblePlayersColumns; ++column) {
        const int count = perColumn + (column < longer ? 1 : 0);
        const float x = (7 + kColumnWidth * float(column)) * uh;
        if (count == 0) {
            // A column of no players still shows one box, disabled.
            auto* empty = new PWR_NCheckBox(this, PWR_CRect(x, top, x + kBoxWidth * uh, top + kRowHeight * uv), "");
            empty->Disable();
            if (column == 0) column0Bottom = empty->GetFrame().Bottom();
            continue;
        }
        for (int row = 0; row < count; ++row, ++i) {
            const bool batter = i < itsBatters;
            newplayer& r = batter ? newbatter[itsSide][i] : newpitcher[itsSide][i - itsBatters];
            const char s = Status(i);
            char last[24] = {};
            r.lastName(last, sizeof last);
            char name[64];
            std::snprintf(name, sizeof name, "%c.%s", char(r.b[newplayer::at::firstName]), last);
            std::string shown = name;
            if (s == 'J') {
                // Out today: hurt for the days his statistics count, else
                // sitting by the host's rest (a starter whose turn it is
                // not, a pitcher with days to go before he pitches again).
                int injured = 0;
                const statblock& stats = playerstats[itsSide];
                // The statistics entries are not in roster order; entry k belongs to the player
                // whose key is in statcardno[side][k], so he has to be searched for. No match
                // leaves injured at 0 and the label reads (rest).
                for (int k = 0; k < stats.count() && k < 75; ++k)
                    if (statcardno[itsSide][k] == r.code()) {
                        injured = int(stats.entry(k)->injuryDays());
                        break;
                    }
                char out[16];
                if (injured > 0) std::snprintf(out, sizeof out, " (%d)", injured);
                else std::snprintf(out, sizeof out, " (rest)");
                shown += out;
            } else if (itsMode == 1) {
                // The usage figure is at bats for a batter and innings for a pitcher, and the type
                // argument passed with it changes to match.
                const int usage = batter ? r.atBats() : le::u16(r.b, newplayer::at::innings);
                if (utilization(itsSide, batter ? 3 : 1, r.code(), usage) == 1) shown = "* " + shown;
            }
            const float y = top + kRowHeight * float(row) * uv;
            auto* box = new PWR_NCheckBox(this, PWR_CRect(x, y, x + kBoxWidth * uh, y + kRowHeight * uv), "",
                                          ticked(s));
            // Ticking and unticking send the same command; the handler reads the new state from
            // the box itself.
            box->SetSelectCommand(kFirstBox + i);
            box->SetDeselectCommand(kFirstBox + i);
            auto* text = new PWR_CText(this, PWR_CPoint(x + kNameOffset * uh, y), shown.c_str());
            text->SetCommand(kFirstBox + i);
            if (!itsEditable) {
                box->Disable();
                text->Disable();
            }
            // The disabled box is more than a look: Refresh leaves it out of the sent-down count,
            // and Ok tells 'J' from 'I' by it.
            if (s == 'J') box->Disable();
            itsBoxes.push_back(box);
            itsNames.push_back(text);
            // Starts at 1 so that the first Refresh colours every name; afterwards BoxCommand sets
            // it for the clicked player alone.
            itsRecolour.push_back(1);
            right = std::max(right, text->GetFrame().Right());
            if (column == 0) column0Bottom = box->GetFrame().Bottom();
        }
    }
    const float countsTop = column0Bottom + 4 * uv;
    itsBatterCount = new PWR_CText(this, PWR_CRect(7 * uh, countsTop, 95 * uh, countsTop + 10 * uv), "");
    itsPitcherCount = new PWR_CText(this, PWR_CRect(103 * uh, countsTop, 191 * uh, countsTop + 10 * uv), "");
    PWR_CFont fixed("fixed", 0, 9);
    itsCard = new UCardTextBox(this, PWR_CPoint(7 * uh, countsTop + 14 * uv), kEligiblePlayersCardColumns, &fixed);
    const PWR_CRect card = itsCard->GetFrame();
    float bottom;
    // On a small screen the buttons go to the right of the card box, which saves the height of a
    // button row beneath it.
    if (screensmaller(640, 442)) {
        // Beside the card box.
        const float x = card.Right() + 6 * uh;
        itsOk = new PWR_NButton(this, PWR_CRect(x, card.Top(), x + 40 * uh, card.Top() + 14 * uv), "OK", kEligiblePlayersOk, true);
        itsCancel = new PWR_NButton(this, PWR_CRect(x, card.Top() + 18 * uv, x + 40 * uh, card.Top() + 32 * uv),
                                    "Cancel", kEligiblePlayersCancel);
        right = std::max(right, x + 40 * uh);
        bottom = std::max(card.Bottom(), card.Top() + 32 * uv);
    } else {
        right = std::max(right, card.Right());
        const float y = card.Bottom() + 6 * uv;
        // OK ends flush with the widest content. Cancel spans right - 86 to right - 46, leaving 6
        // units between the two.
        itsOk = new PWR_NButton(this, PWR_CRect(right - 40 * uh, y, right, y + 14 * uv), "OK", kEligiblePlayersOk, true);
        itsCancel = new PWR_NButton(this, PWR_CRect(right - 86 * uh, y, right - 46 * uh, y + 14 * uv), "Cancel",
                                    kEligiblePlayersCancel);
        bottom = y + 14 * uv;
    }
    if (!itsEditable) {
        itsOk->Disable();
        itsCancel->Disable();
    }
    // The frame was created at a provisional 2048 by 2048; the real size is known only now that
    // the contents have been measured.
    Size(centeredrect(int(right + 7 * uh), int(bottom + 7 * uv)));
}

// Lets the peer forget this window, so that it does not forward clicks to a deleted one.
UEligiblePlayersWindow::~UEligiblePlayersWindow() {
    if (itsPeer) itsPeer->Unlink(this);
}

// Returns a reference into the global status arrays, so an assignment through it stores the letter
// at once. With 20 batters, index 22 is pitchstatus[side][2].
char& UEligiblePlayersWindow::Status(int i) const {
    return i < itsBatters ? batstatus[itsSide][i] : pitchstatus[itsSide][i - itsBatters];
}

// False means that the statistics could not be read; itsStarted then stays unset, which is how the
// opener learns that the window must be closed again.
bool UEligiblePlayersWindow::Prepare() {
    // The statistics the injuries and the card text show (the side's
    // statistics block read keeps its entries' keys in statcardno).
    if (leagueinfo.started()) {
        if (!readleaguestats(0)) return false;
        if (!readplayerstats(itsSide)) return false;
    }
    DoCommand(kRefresh);
    if (!itsEditable) xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    if (!itsBoxes.empty()) {
        itsBoxes.front()->Activate();
        SetKeyFocus(itsBoxes.front());
    }
    // Clears what an earlier window may have left, since the value is shared by the class.
    result = 0;
    itsStarted = true;
    return true;
}

short UEligiblePlayersWindow::Run() {
    linkhelp(this, 321);
    if (!Prepare()) return 0;
    RunModal(1);
    return result;
}

// Returns 1 when Ok had something to store and 0 after Cancel or a failed start. The opener writes
// the roster on a nonzero result.
short UEligiblePlayersWindow::RunAndWait() {
    linkhelp(this, 321);
    if (!Prepare()) {
        // Nothing was shown: the window goes as it came.
        Close();
        return 0;
    }
    bringtofront(this);
    RunModal(0);
    return result;
}

// The guard is tested first, so commands raised while Refresh sets up controls or Ok is closing
// are dropped. A forwarded command is then unwrapped, so the rest sees the inner command and needs
// the flag to know where it came from.
void UEligiblePlayersWindow::DoCommand(long command, void* data) {
    if (guard) return;
    bool forwarded = false;
    intptr_t extra = 0;
    if (!UnwrapForwarded(command, data, extra, forwarded)) return;
    if (command >= kFirstBox && command < kFirstBox + PlayerCount()) {
        BoxCommand(int(command - kFirstBox), forwarded, extra, data);
        return;
    }
    switch (command) {
        case kEligiblePlayersOk:
            // The other copy's window only watches: its user cannot confirm.
            if (itsEditable && !forwarded) Ok();
            return;
        case kEligiblePlayersCancel:
            if (itsEditable && !forwarded) Cancel();
            return;
        case kRefresh: Refresh(-1, forwarded, data); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

// A forwarded click sets the box to the sender's state, while a local one finds the box already
// changed. Both end in Refresh, so the two copies show the same counts and card.
void UEligiblePlayersWindow::BoxCommand(int i, bool forwarded, intptr_t extra, void* data) {
    itsRecolour[size_t(i)] = 1;
    PWR_NCheckBox* box = itsBoxes[size_t(i)];
    if (forwarded) {
        const int16_t on = extra ? *reinterpret_cast<const int16_t*>(extra) : 0;
        on ? box->Select() : box->Deselect();
    } else if (!itsEditable) {
        // A click on a name in the watching copy changes nothing.
        return;
    } else if (itsPeer) {
        // The state travels as a pointer to this local variable, which works because the peer
        // reads it during the call. The peer must be told before Refresh: the guard is shared, and
        // a command sent while it is raised would be ignored.
        const int16_t on = box->IsSelected() ? 1 : 0;
        UCommandRecord record(this, itsPeer->PeerWindow(), reinterpret_cast<intptr_t>(&on), kFirstBox + i, data);
        itsPeer->DoCommand(UCMD_FORWARDED, &record);
    }
    Refresh(i, forwarded, data);
}

// A clicked value of -1 recounts without touching the card, as at the start.
void UEligiblePlayersWindow::Refresh(int clicked, bool forwarded, void* data) {
    guard = 1;
    int b = 0, p = 0, sentDown = 0;
    for (int i = 0; i < PlayerCount(); ++i) {
        PWR_NCheckBox* box = itsBoxes[size_t(i)];
        const bool on = box->IsSelected();
        if (on) (i < itsBatters ? b : p) += 1;
        // Players who are out today have disabled boxes and do not count as sent down.
        if (!on && box->IsEnabled()) ++sentDown;
        if (itsRecolour[size_t(i)]) {
            setviewforecolor(itsNames[size_t(i)], on ? kListBlack : kListBlue);
            itsNames[size_t(i)]->Invalidate();
            itsRecolour[size_t(i)] = 0;
        }
    }
    xvt_vobj_set_attr(NULL_WIN, kEligiblePlayersSyncWithDisplay, 1);
    char text[48];
    std::snprintf(text, sizeof text, "%d Eligible Batters", b);
    itsBatterCount->SetText(text);
    itsBatterCount->Invalidate();
    std::snprintf(text, sizeof text, "%d Eligible Pitchers", p);
    itsPitcherCount->SetText(text);
    itsPitcherCount->Invalidate();
    if (clicked >= 0) {
        newplayer& r =
            clicked < itsBatters ? newbatter[itsSide][clicked] : newpitcher[itsSide][clicked - itsBatters];
        const char* card = DescribePlayer(&r, FindStats(itsSide, r.code()), ComputeGamesPlayedRatio(itsSide));
        itsCard->SetText(card ? card : "");
    }
    // This limit applies in game use for a league game under the 40/25 method before September.
    // Then 16 batters and 10 pitchers, 26 in all, bar OK although each number is within its own
    // range.
    const bool fortyTwentyFive = itsMode == 1 && option.byte(opt::at::leagueGame) == 1 &&
                                 option.byte(opt::at::rosterMode) == league::kFortyTwentyFive &&
                                 weather.b[weatherrec::at::monthClass] < kSeptember && b + p > kActiveLimit;
    const bool outside = sentDown > kMaxSentDown || b < kMinBatters || b > kMaxBatters || p < kMinPitchers ||
                         p > kMaxPitchers || fortyTwentyFive;
    // The watching copy never gets OK enabled, even when the numbers are in range.
    if (outside) itsOk->Disable();
    else if (itsEditable) itsOk->Enable();
    // A forwarded click must not move the focus in this copy.
    if (!forwarded && data) SetKeyFocus(static_cast<PWR_CView*>(data));
    guard = 0;
}

// Statuses are stored first, because the minor-league list is rebuilt from them and the roster is
// written after that. The set-up window is told last, when everything it may read is settled.
void UEligiblePlayersWindow::Ok() {
    Disable();
    guard = 1;
    for (int i = 0; i < PlayerCount(); ++i) {
        PWR_NCheckBox* box = itsBoxes[size_t(i)];
        // Ticked gives 'E', unticked but enabled 'I', and unticked and disabled 'J'.
        const char now = box->IsSelected() ? 'E' : box->IsEnabled() ? 'I' : 'J';
        char& stored = Status(i);
        // A 'G' player who stays ticked keeps his letter instead of becoming 'E'. Without a real
        // change result stays 0.
        if (stored == now || (stored == 'G' && now == 'E')) continue;
        stored = now;
        result = 1;
    }
    // With this option value the list is rebuilt even when no status changed.
    if (option.byte(itsSide == 0 ? opt::at::homeLineup : opt::at::visitorLineup) == 3) result = 1;
    if (result == 1) {
        // All slots are cleared first and then filled from the front, so a shorter new list leaves
        // no old keys behind: going from five players to three leaves slots 3 and 4 at zero.
        for (int s = 0; s < kMinorSlots; ++s) setminor(itsSide, s, 0);
        int m = 0;
        for (int i = 0; i < totbat[itsSide] && i < kBatters; ++i)
            if (batstatus[itsSide][i] == 'I') setminor(itsSide, m++, newbatter[itsSide][i].code());
        for (int i = 0; i < totpitch[itsSide] && i < kPitchers; ++i)
            if (pitchstatus[itsSide][i] == 'I') setminor(itsSide, m++, newpitcher[itsSide][i].code());
        // In roster use nothing is written here; the opener does it after RunAndWait, inside its
        // undoable operation.
        if (itsMode == 1 && option.byte(opt::at::leagueGame) != 0) writeroster(itsSide);
    }
    // The set-up window, when it is still one of the document's.
    if (itsSetup && GetDocument()) {
        const auto& windows = GetDocument()->GetWindows();
        if (std::find(windows.begin(), windows.end(), itsSetup) != windows.end())
            itsSetup->DoCommand(itsSide == 0 ? kHomeSettled : kVisitorsSettled);
    }
    xvt_app_process_pending_events();
    ClosePair();
    // The flag is static, so it can be lowered after the window has closed. It stays up until then
    // so that pending events start no new command.
    guard = 0;
}

// Stores nothing, and result keeps the 0 that Prepare gave it.
void UEligiblePlayersWindow::Cancel() {
    Disable();
    guard = 1;
    xvt_app_process_pending_events();
    ClosePair();
    guard = 0;
}

// The pointer is cleared before the peer is called, and ClosePeer clears the peer's own, so
// neither window calls back into the other while closing.
void UEligiblePlayersWindow::ClosePair() {
    if (UEligiblePlayersPeer* peer = itsPeer) {
        itsPeer = nullptr;
        peer->ClosePeer();
    }
    Close();
}

void UEligiblePlayersWindow::ClosePeer() {
    itsPeer = nullptr;
    Close();
}
