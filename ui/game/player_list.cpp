// The player list panel of the game screen: the lineup, bench or bullpen
// of either team, with each player's balance against the man he faces.
// Both users see the same list: a list command runs on the opponent's
// screen first, then on this one; each copy builds its own rows.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/rw/rwbitvec.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwordered.h"
#include "ui/game/game_screen.h"
#include "ui/kit/list_box.h"
#include "ui/kit/notebook_window.h"
#include "ui/resources/menus.h"

namespace {

// The list state of this copy: the side shown, the last list command and
// the card number of the player on each row (row 0, the heading, has none).
int g_sideShown = 0;
// Stays 0 until a list has been asked for. It keeps the at-bat command itself, not the side that
// command led to, so repeating it follows the half inning.
long g_lastListCommand = 0;
// Runs parallel to the rows of the list box: index n is the player on row n. It must be rebuilt
// whenever the rows are, or a click would open the wrong player.
std::vector<int> g_rowCards;

// Initial, point and last name, cut or padded to exactly 11 characters so that the columns after
// it line up. "J.Smith" gets four blanks; a last name keeps at most nine letters.
std::string namepart(const newplayer& card) {
    char first[17] = "", last[17] = "", out[40];
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    std::snprintf(out, sizeof out, "%c.%s", first[0] ? first[0] : ' ', last);
    std::string s = out;
    s.resize(11, ' ');
    return s;
}

char handof(const newplayer& card) {
    unsigned b = card.bats();
    return b == 3 ? 'S' : b == 2 ? 'L' : 'R';
}

std::string balancetext(int balance, int flag) {
    char text[kDisplayTextMax] = "";
    formatbalance(text, balance, flag);
    return text;
}

// The average as three digits (an average of 5 shows as 005), or the
// clutch figure in its place while the "Cl" box is checked.
std::string averagedigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%3d", value % 1000);
    for (char* p = text; *p; ++p)
        if (*p == ' ') *p = '0';
    return text;
}

}  // namespace

// The matchup balance of two players (the first of side, the second of the
// other side), as four characters with the sign next to the digits.
static std::string matchupbalancetext(int side, int firstCard, int secondCard) {
    // Both lookups deliver through rosterrec, so each card is copied out before the next findslot
    // overwrites it. A player who is not found adds 0 to the balance.
    char kind1 = 0, kind2 = 0;
    int slot2 = findslot(side ^ 1, secondCard, &kind2);
    newplayer second = rosterrec;
    int slot1 = findslot(side, firstCard, &kind1);
    newplayer first = rosterrec;

    bool secondLeft = false;
    if (slot2 >= 0) secondLeft = kind2 == 'P' ? second.throwsLeft() : second.bats() == 2;
    bool firstLeft = false;
    if (slot1 >= 0) {
        unsigned b = first.bats();
        // A switch hitter (3) takes the side opposite to the second player's; otherwise only 2
        // counts as left.
        firstLeft = b == 3 ? !secondLeft : b == 2;
    }
    auto clamp9 = [](int v) { return v < -9 ? -9 : v > 9 ? 9 : v; };
    int pitcherPart = 0, batterPart = 0;
    // Each part changes sign when the man faced is left-handed. A left-handed batter of balance +2
    // against a right-handed pitcher of balance +3 gives -3 and +2, together -1, shown as two
    // blanks and "-1".
    if (slot2 >= 0 && kind2 == 'P') pitcherPart = firstLeft ? -second.pitcherBalance() : second.pitcherBalance();
    if (slot1 >= 0 && kind1 != 'P') batterPart = secondLeft ? -first.batterBalance() : first.batterBalance();
    // Clamping each part to -9..9 keeps the sum within -18..18, so sign and digits take at most
    // three characters and the text is four wide in every case.
    double sum = double(clamp9(pitcherPart) + clamp9(batterPart));
    int rounded = int(std::lround(sum));
    char text[16];
    std::snprintf(text, sizeof text, "%+2d", rounded);
    std::string s = text;
    if (s.size() == 2) s = " " + s;
    return " " + s;
}

// Adds to the row already standing in msg, so the row must be formatted first. The text is cut at
// the end of the buffer.
void appendmatchupbalance(int side, int firstCard, int secondCard) {
    std::string t = matchupbalancetext(side, firstCard, secondCard);
    size_t n = std::strlen(msg);
    std::snprintf(msg + n, sizeof msg - n, "%s", t.c_str());
}

// Turns a list command into the rows of the player list. The copy where the command starts passes
// it on with fromPeer set, which keeps the other copy from sending it back. With the list option
// off, nothing is shown or forwarded.
void UGameScreen::DoListCommand(long command, int16_t fromPeer) {
    if (layout.option(park_layout::kListRows) == 0) return;
    if (!fromPeer) {
        if (UGameScreenPeer* peer = PeerScreenByApplication()) peer->DoListCommand(command, 1);
    }
    if (command == SCREEN_LIST_CLUTCH) {
        // Only the receiving copy flips its box here. Its commands are cleared meanwhile so that
        // the flip does not send another clutch command, and are put back afterwards.
        if (fromPeer && clutchCheck) {
            clutchCheck->SetSelectCommand(0);
            clutchCheck->SetDeselectCommand(0);
            if (clutchCheck->IsSelected()) clutchCheck->Deselect();
            else clutchCheck->Select();
            clutchCheck->SetSelectCommand(SCREEN_LIST_CLUTCH);
            clutchCheck->SetDeselectCommand(SCREEN_LIST_CLUTCH);
        }
        // The clutch box changes figures, not the list, so the last list is built again; when
        // there has been none, the list of the side at bat is used.
        command = g_lastListCommand >= SCREEN_LIST_ROW && g_lastListCommand <= SCREEN_LIST_AT_BAT ? g_lastListCommand
                                                                                                  : long(SCREEN_LIST_AT_BAT);
    }
    // A click on a row must not replace the remembered list, or the clutch box would have nothing
    // to rebuild.
    if (command != SCREEN_LIST_ROW) g_lastListCommand = command;
    if (command == SCREEN_LIST_AT_BAT) command = half == 0 ? SCREEN_LIST_VISITOR_LINEUP : SCREEN_LIST_HOME_LINEUP;
    if (command == SCREEN_LIST_ROW) {
        // The notebook opens on the clicking user's screen only, for a row
        // that names a player this copy listed.
        if (!fromPeer) OpenPlayerNotebook();
        return;
    }
    if (command < SCREEN_LIST_HOME_BULLPEN || command > SCREEN_LIST_VISITOR_LINEUP || !playerList) return;

    // Side and kind come from the command's distance to the home bullpen, so the six tags must
    // stay consecutive, home before visitor, in the order bullpen, bench, lineup. The visitor
    // bench is at distance 4: side 1, and 4 % 3 = 1 for bench.
    const int side = command <= SCREEN_LIST_HOME_LINEUP ? 0 : 1, other = side ^ 1;
    const int kind = (command - SCREEN_LIST_HOME_BULLPEN) % 3;  // 0 bullpen, 1 bench, 2 lineup
    g_sideShown = side;
    g_rowCards.assign(1, 0);
    const bool clutch = option.word(opts::kClutch) && clutchCheck && clutchCheck->IsSelected();
    char abbrev[8] = "";
    battlers[side].abbrev(abbrev, sizeof abbrev);

    RWOrdered rows;
    static const char* const kHeadings[3] = {"%s Bullpen  ERA Sv T Balance", "%s Bench    AVG HR B Balance",
                                             "%s Lineup   AVG HR B Balance"};
    std::snprintf(msg, sizeof msg, kHeadings[kind], abbrev);
    rows.append(new RWCollectableString(msg));
    int redRow = -1;
    // The text and the card number are added together, which keeps g_rowCards in step with the
    // rows. It takes whatever msg holds, so the row must be complete by then.
    auto addrow = [&](int code) {
        rows.append(new RWCollectableString(msg));
        g_rowCards.push_back(code);
    };
    // Starts msg afresh with a batter's figures. The index is his place in the side's batter
    // table, which the clutch count needs, not his place in the lineup.
    auto batterrow = [&](const newplayer& card, int index) {
        int value = clutch ? countclutch(side, index) : card.average();
        std::snprintf(msg, sizeof msg, "%s .%s %2d %c ", namepart(card).c_str(), averagedigits(value).c_str(),
                      int(card.b[card::kHomeRuns]), handof(card));
        std::string tail = balancetext(card.batterBalance(), 0);
        size_t n = std::strlen(msg);
        std::snprintf(msg + n, sizeof msg - n, "%s", tail.c_str());
    };

    if (kind == 0) {
        // Relievers are measured against the batter the other side has due up; bench and lineup
        // are measured against the other side's current pitcher.
        int facing = gamelineup[other][batterup[other] % 9];
        for (int j = 0; j < kPitchers; ++j) {
            const newplayer& card = newpitcher[side][j];
            if (pitchstatus[side][j] != 'E' || card.reliefEndurance() == 0) continue;
            // The earned run average is held in hundredths: 345 shows as 3.45.
            std::snprintf(msg, sizeof msg, "%s %4.2f %2d %c ", namepart(card).c_str(), card.era() / 100.0,
                          int(card.b[card::kSaves]), card.throwsLeft() ? 'L' : 'R');
            std::string tail = balancetext(card.pitcherBalance(), 1);
            size_t n = std::strlen(msg);
            std::snprintf(msg + n, sizeof msg - n, "%s", tail.c_str());
            appendmatchupbalance(side, card.code(), facing);
            addrow(card.code());
        }
    } else if (kind == 1) {
        for (int j = 0; j < kBatters; ++j) {
            const newplayer& card = newbatter[side][j];
            if (batstatus[side][j] != 'E') continue;
            batterrow(card, j);
            appendmatchupbalance(side, card.code(), currentpitcher[other]);
            addrow(card.code());
        }
    } else {
        for (int place = 0; place < 9; ++place) {
            int code = gamelineup[side][place];
            char k = 0;
            int slot = findslot(side, code, &k);
            // A place whose player is not found gives no row, so row and place can differ: with
            // place 0 skipped, place 2 lands on row 2 instead of 3.
            if (slot < 0) continue;
            // A copy, because the matchup balance below looks up players again and overwrites
            // rosterrec.
            newplayer card = rosterrec;
            if (k == 'B') {
                batterrow(card, slot);
            } else {
                // A man from the pitcher table has no batting figures here; blanks fill their
                // columns before the matchup balance.
                std::snprintf(msg, sizeof msg, "%s%13s", namepart(card).c_str(), "");
            }
            appendmatchupbalance(side, code, currentpitcher[other]);
            // The mark follows the row this place actually gave.
            if (place == batterup[side] % 9) redRow = int(rows.entries());
            addrow(code);
        }
    }

    // Sized only now that the number of rows is final. The heading is blue, and no row is red when
    // the man due up was not listed.
    RWBitVec blue(rows.entries()), red(rows.entries());
    blue.setBit(0);
    if (redRow > 0) red.setBit(size_t(redRow));
    playerList->SetBlueRows(blue);
    playerList->SetRedRows(red);
    playerList->SetRows(&rows);
    // The collection holds pointers to strings made with new, so they are deleted explicitly,
    // after the list box has been given the rows.
    rows.clearAndDestroy();
}

// Gives -1 for the heading, for no selection and for a row past the end; testing row > 0 first
// keeps a negative number from becoming a huge index.
int listrowcard(int row) { return row > 0 && size_t(row) < g_rowCards.size() ? g_rowCards[size_t(row)] : -1; }
int listsideshown() { return g_sideShown; }

void UGameScreen::OpenPlayerNotebook() {
    if (!playerList) return;
    const int row = playerList->GetFirstSelected();
    const int code = listrowcard(row);
    if (row <= 0 || code <= 0) return;
    const int side = g_sideShown & 1;
    char kind = 0;
    // This lookup also loads rosterrec, from which the title, statistics and request below are
    // filled. Another findslot before the notebook is opened would change the player.
    if (findslot(side, code, &kind) < 0) return;
    char first[20] = {}, last[20] = {}, team[8] = {};
    rosterrec.firstName(first, sizeof first);
    rosterrec.lastName(last, sizeof last);
    rosterrec.team(team, sizeof team);
    char title[160];
    std::snprintf(title, sizeof title, "%s %s from %s %d", first, last, team, int(rosterrec.year()));
    PlayerNotebookRequest request;
    request.parent = this;
    request.title = title;
    request.card = &rosterrec;
    // Season statistics are looked up only in a league game; otherwise the request carries null.
    request.stats = option.byte(opts::kLeagueGame) ? FindStats(side, rosterrec.code()) : nullptr;
    request.batter = rosterrec.isBatter() ? 1 : 0;
    request.team = currentteam[side];
    openplayernotebook(request);
}
