/*
 * Shows one report at a time in a single box, from a list of pages whose position is also the page
 * number. The constructor builds that list and the controls, Run fills the first page and holds
 * the modal loop, and a choice in the list comes back through DoCommand to FillPage. FillPage
 * points report output at the box and calls the page's writer, which sends its text line by line.
 * The order of the list, the page constants and the branches of FillPage must therefore agree. The
 * row builders also share the globals rosterrec and msg, so a row has to be reported before the
 * next is built.
 */
#include "ui/game/game_notebook.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/clubs.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/report_lines.h"
#include "platform/pwr/font.h"
#include "platform/pwr/select_list.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_situation.h"
#include "ui/kit/bapp.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {

constexpr XVT_HELP_TID kGameNotebookHelpTopic = 313;  // the notebook's help topic
// Lower limit for the height of the report box when the task window is small.
constexpr int kMinimumRows = 27;
constexpr int kGameNotebookButtonUnits = 40;
constexpr size_t kAccountLine = 1501;  // longest play account line read
constexpr int kHeadingColour = 1, kPlainColour = 0, kAvailableColour = 4;

// "X.Lastname" of a card.
std::string initialname(const newplayer& card) {
    // The zeroed buffers make a missing first name readable as an empty string; it then gives a
    // blank before the dot, so the result keeps its shape.
    char first[20] = {}, last[20] = {};
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    return std::string(1, first[0] ? first[0] : ' ') + "." + last;
}

// A balance capped at 9: " %d<positive> ", " %d<negative> " or "  E ".
std::string balancecolumn(int balance, char positive, char negative) {
    // All three forms are four characters wide, which keeps the columns after them aligned; the
    // cap keeps the figure to one digit. With 'L' and 'R', 3 gives " 3L ", -12 gives " 9R " and 0
    // gives "  E ".
    char text[8];
    const int magnitude = std::min(balance < 0 ? -balance : balance, 9);
    if (balance > 0) std::snprintf(text, sizeof text, " %d%c ", magnitude, positive);
    else if (balance < 0) std::snprintf(text, sizeof text, " %d%c ", magnitude, negative);
    else std::snprintf(text, sizeof text, "  E ");
    return text;
}

// One bullpen row of side O's pitcher index j.
std::string bullpenrow(int O, int j) {
    const newplayer& card = newpitcher[O][j];
    std::string row = fittedtext(initialname(card), 11) + " ";
    row += card.throwsLeft() ? "L" : "R";
    row += balancecolumn(card.pitcherBalance(), 'L', 'R');
    const int innings = le::u16(card.b, card::kInnings);
    char ratio[kDisplayTextMax] = {};
    // Walks plus hits per nine innings: 40 walks and 160 hits in 200 innings are 9 * 200 / 200 =
    // 9. Walks are a single byte on the card, hits and innings 16-bit values.
    dividedisplay(9 * (card.b[card::kPitcherWalks] + le::u16(card.b, card::kHitsAllowed)), innings, 4, 2, ratio, 0);
    char text[96];
    std::snprintf(text, sizeof text, " %3d %s %3d %2d", innings, ratio, int(le::u16(card.b, card::kPitcherStrikeouts)),
                  int(card.b[card::kHomeRunsAllowed]));
    row += text;
    const int hold = card.hold();
    // The sign is written by the format and the magnitude passed positive, so zero shows as "+0"
    // and -3 as "-3".
    std::snprintf(text, sizeof text, hold < 0 ? "  -%1d" : "  +%1d", hold < 0 ? -hold : hold);
    row += text;
    const uint8_t closer = card.b[card::kCloserWild];
    // The upper three bits hold the rating plus one, so that zero can mean none: 0x60 gives 3 - 1
    // = 2, 0x20 gives 0, and a byte below 0x20 prints N.
    if (closer & 0xE0) std::snprintf(text, sizeof text, " %1d", (closer >> 5) - 1);
    else std::snprintf(text, sizeof text, " N");
    row += text;
    std::snprintf(text, sizeof text, " %2d", countgba(0, O, j));
    return row + text;
}

// The batter row of side S's batter in slot (his card in rosterrec), for
// batting place p (10: none), built in msg.
void batterrow(int S, int slot, int p, char kind) {
    // The card is not looked up from slot: rosterrec must already hold it. Slot serves only the
    // counts taken for this batter, so the two have to belong to the same man.
    const newplayer& card = rosterrec;
    // The star marks the place next to bat. It is joined to the name before fitting, so it uses
    // one of the name's eleven columns and does not shift the rest.
    std::string row = p == batterup[S] ? "*" : "";
    row = fittedtext(row + initialname(card), 11) + " ";
    if (p >= 0 && p < 9 && currentpositions[S][p] >= 0 && currentpositions[S][p] < 13)
        row += gameposition[currentpositions[S][p]];
    // Fitted whether or not a position was added, so the batting hand stands in the same column
    // for bench rows, which have none.
    row = fittedtext(row, 16);
    const unsigned bats = card.bats();
    row += bats == 3 ? "S" : bats == 2 ? "L" : "R";
    // A pitcher in the batting order gets his hand and an E only; none of the batting figures
    // below are read for him.
    if (kind == 'P') {
        std::snprintf(msg, sizeof msg, "%s E", row.c_str());
        return;
    }
    // The letters are the reverse of the pitcher's row: here a positive balance is R, there it is
    // L.
    row += balancecolumn(card.batterBalance(), 'R', 'L');
    char text[64];
    std::snprintf(text, sizeof text, " %3d", int(card.atBats()));
    row += text;
    // In a clutch situation the count for this batter replaces the card's average. The page writer
    // tests the same condition for its column heading, so both must change together.
    const int average = clutchsituation() ? countclutch(S, slot) : int(card.average());
    std::snprintf(text, sizeof text, " .%3d", average);
    row += text;
    std::snprintf(text, sizeof text, " %2d ", int(card.b[card::kHomeRuns]));
    row += text;
    // The row moves into msg before decodestuff(1), and the length is measured only after that
    // call, so the count is appended behind whatever msg then holds.
    std::snprintf(msg, sizeof msg, "%s", row.c_str());
    decodestuff(1);
    size_t n = std::strlen(msg);
    std::snprintf(msg + n, sizeof msg - n, " %2d", countgba(1, S, slot));
    // The upper half of each byte is a position from 2 to 9; the first value outside that range
    // ends the list, and later slots are not looked at. A byte of 0x63 names position 6.
    for (int k = 0; k < 8; ++k) {
        const int d = card.b[card::kFieldSlots + k] >> 4;
        if (d < 2 || d > 9) break;
        n = std::strlen(msg);
        std::snprintf(msg + n, sizeof msg - n, " %s", gameposition[d]);
    }
}

// S is 0 or 1, and S ^ 1 is the opponent. The page pairs the opponent's bullpen with the lineup
// and bench of S, the men who face each other.
void lineupcard(int S) {
    const int O = S ^ 1;
    reportline("Color Code: [2]Black=In Game  [4]Blue=Available", kHeadingColour);
    reportblank();
    char text[128];
    std::snprintf(text, sizeof text, "%3s bullpen T BAL  IP BR/9  Ks HR HLD C DP", gameclubabbrev(O).c_str());
    reportline(text, kHeadingColour);
    for (int j = 0; j < kPitchers; ++j) {
        const newplayer& card = newpitcher[O][j];
        // A card code of 0 marks an empty slot.
        if (card.code() == 0) continue;
        // The man on the mound always, rested relievers of the bullpen too.
        const bool pitching = card.code() == currentpitcher[O];
        // Apart from the man pitching, a pitcher needs status 'E' and a non-zero lower half of the
        // endurance byte to be listed.
        if (!pitching && !(pitchstatus[O][j] == 'E' && (card.b[card::kEndurance] & 0x0F) != 0)) continue;
        reportline(bullpenrow(O, j), pitching ? kPlainColour : kAvailableColour);
    }
    reportblank();
    const char* average = clutchsituation() ? "ClAv" : " Avg";
    std::snprintf(text, sizeof text, "%3s Lineup  POS B BAL  AB %s HR STL B H DP Positions", gameclubabbrev(S).c_str(),
                  average);
    reportline(text, kHeadingColour);
    for (int p = 0; p < 9; ++p) {
        char kind = 0;
        // A negative slot means the man was not found; a placeholder row is still written, so the
        // lineup keeps nine rows in batting order. The kind set here decides whether the row is a
        // pitcher's.
        const int slot = findslot(S, gamelineup[S][p], &kind);
        if (slot < 0) {
            reportline("No Player", kPlainColour);
            continue;
        }
        batterrow(S, slot, p, kind);
        reportline(msg, kPlainColour);
    }
    reportblank();
    std::snprintf(text, sizeof text, "%3s Bench       B BAL  AB %s HR STL B H DP Positions", gameclubabbrev(S).c_str(),
                  average);
    reportline(text, kHeadingColour);
    for (int i = 0; i < kBatters; ++i) {
        if (batstatus[S][i] != 'E' || newbatter[S][i].code() == 0) continue;
        // The bench loop has to load the shared card itself before building the row. Place 10
        // matches no batting place, so no position is looked up.
        rosterrec = newbatter[S][i];
        batterrow(S, i, 10, 'B');
        reportline(msg, kAvailableColour);
    }
}

// "1-%2d", "1   " or "0   " (wide) and "1-%d", "1", "0" (narrow) of a
// range of dice results.
std::string rangetext(int v, bool wide) {
    // The wide form fills four characters for values up to 99, so the home run column after it
    // stays in place: 5 gives "1- 5" wide and "1-5" narrow. Anything below 1 prints as 0.
    char text[16];
    if (v >= 2) std::snprintf(text, sizeof text, wide ? "1-%2d" : "1-%d", v);
    else std::snprintf(text, sizeof text, "%s", v == 1 ? (wide ? "1   " : "1") : (wide ? "0   " : "0"));
    return text;
}

void oddsandpark() {
    // Both calls come before the first figure is printed, since the odds and matchup totals below
    // are read from globals after them.
    computerlogic(1, 0);
    computerlogic(0, 0);
    auto heading = [](const char* text) { reportline(text, kHeadingColour, 1); };
    auto figure = [](const char* format, double value) {
        char text[64];
        // The format is passed on as it stands, so each caller's string must hold exactly one
        // floating-point conversion and write a per cent sign as "%%".
        std::snprintf(text, sizeof text, format, value);
        reportline(text, kPlainColour, 1);
    };
    heading("COMPUTER MANAGER'S OFFENSIVE ODDS");
    figure("Pinch Hit:      %3.0f%%", cmoff[7]);
    figure("Pinch Run:      %3.0f%%", cmoff[6]);
    figure("Steal 2nd:      %3.0f%%", cmoff[0]);
    figure("Steal 3rd:      %3.0f%%", cmoff[1]);
    figure("Steal Home:     %3.0f%%", cmoff[2]);
    figure("Hit and Run:    %3.0f%%", cmoff[3]);
    figure("Squeeze Play:   %3.0f%%", cmoff[4]);
    figure("Sacrifice:      %3.0f%%", cmoff[5]);
    reportblank();
    heading("COMPUTER MANAGER'S DEFENSIVE ODDS");
    figure("Intentional BB: %3.0f%%", cmdef[0]);
    figure("Check Bullpen:  %3.0f%%", cmdef[2]);
    // Shown only with the lowest bit of the bullpen option set and a decision text present.
    if ((option.byte(opts::kBullpenLogic) & 1) && lastsupertobrikbp[0]) {
        reportblank();
        heading("LAST SUPER-TOBRIK DECISION");
        // The length is bounded by the array, so a text that fills it without a terminating zero
        // is still read within its limits.
        reportline(std::string(lastsupertobrikbp, strnlen(lastsupertobrikbp, sizeof lastsupertobrikbp)), kPlainColour, 1);
    }
    reportblank();
    heading("CURRENT BATTER-PITCHER MATCHUP");
    // Scales a total out of 216 to a percentage: 54 becomes 25.
    constexpr double kPerCent = 100.0 / 216.0;
    figure("On Base:        %4.0f%%", prodtot[0] * kPerCent);
    figure("Slugging:       %4.0f%%", prodtot[1] * kPerCent);
    figure("Home Run Pct:   %4.0f%%", prodtot[4] * kPerCent);
    reportblank();
    char name[24] = {}, text[96];
    ballpark.name(name, sizeof name);
    std::snprintf(text, sizeof text, "BALLPARK INFO - %s", name);
    heading(text);
    const uint8_t* w = weather.b;
    if (w[weatherrec::at::computed]) {
        char sky[26] = {};
        // Copies one byte less than the zeroed buffer holds, so the text ends in a zero even when
        // the record's field has none.
        std::memcpy(sky, w + weatherrec::at::text, sizeof sky - 1);
        std::snprintf(text, sizeof text, "WEATHER: %s  TIME: %s", sky, daynight[w[weatherrec::at::night] ? 1 : 0]);
        reportline(text, kPlainColour, 1);
    }
    reportline("      SINGLE*       HOMERUN", kPlainColour, 1);
    // Bytes 3 and 4 are the singles ranges for left and right, 5 and 6 those for home runs. They
    // are printed whether or not the weather line was.
    reportline("Left   " + rangetext(w[3], true) + "        " + rangetext(w[5], false), kPlainColour, 1);
    reportline("Right  " + rangetext(w[4], true) + "        " + rangetext(w[6], false), kPlainColour, 1);
    if (option.byte(opts::kRules) == 3 && option.byte(opts::kStarterParkInfo) != 0) {
        // The park's doubles and triples ratings (the weather record's
        // text runs over the places the figures would take there).
        reportblank();
        std::snprintf(text, sizeof text, "Ballpark Doubles: %3d", int(ballpark.b[park::kDoubles]));
        reportline(text, kPlainColour, 1);
        std::snprintf(text, sizeof text, "Ballpark Triples: %3d", int(ballpark.b[park::kTriples]));
        reportline(text, kPlainColour, 1);
    }
}

// A play account up to the heading of the inning after this game's.
void outoftownaccount(int gameNumber) {
    // Recorded before the file is opened, so it is set even when there is no account to show.
    outoftownlastchecked = inning;
    FILE* f = dfopen(&CurrentPrintDirectory, playaccountfile(gameNumber).c_str(), "r");
    if (!f) return;
    // During inning 4 the account stops at "TOP OF INNING 5". From the ninth on the stop text
    // stays empty and the whole account is shown.
    char stop[32] = "";
    if (inning < 9) std::snprintf(stop, sizeof stop, "TOP OF INNING %d", inning + 1);
    std::string text(kAccountLine + 1, '\0');
    while (std::fgets(text.data(), int(text.size()), f)) {
        std::string l(text.c_str());
        // A line longer than the buffer goes on in the next read: its rest
        // is dropped.
        if (!l.empty() && l.back() != '\n' && !std::feof(f)) {
            int c;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {}
        }
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        // Tested before the line is reported, so the heading of the next inning does not appear
        // itself.
        if (stop[0] && findnocase(stop, l.data())) break;
        if (!l.empty() && l[0] == '[') {
            // "[n]text": the text in colour n; any other "[" line is dropped.
            size_t close = l.find(']');
            if (close == std::string::npos || close == 1) continue;
            bool digits = true;
            for (size_t i = 1; i < close; ++i) digits = digits && std::isdigit(uint8_t(l[i])) != 0;
            // At most three digits are accepted between the brackets. "[2]Text" has its bracket at
            // 2 and reports "Text" in colour 2, while "[2a]Text" is dropped.
            if (!digits || close > 4) continue;
            reportline(l.substr(close + 1), std::atoi(l.c_str() + 1), 0);
            continue;
        }
        // Empty lines come through here too, which keeps the account's spacing.
        reportline(l, kPlainColour, 0);
    }
    std::fclose(f);
}

}  // namespace

std::string playaccountfile(int gameNumber) {
    char name[32];
    // Game 37 gives "PAC  37", then "PAC0037.prt". The constructor's check and the page's reading
    // both use this name, so they look for the same file.
    std::snprintf(name, sizeof name, "PAC%4d", gameNumber);
    for (char* c = name; *c; ++c)
        if (*c == ' ') *c = '0';
    return std::string(name) + ".prt";
}

PWR_DEFINE_TYPE(UGameNotebook, &UTabModalWindow::TypeInfo())

UGameNotebook::UGameNotebook(PWR_CDocument* document, int flag)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Stats", UMODAL_ATTRIBUTES, 1),
      openingFlag(flag ? 1 : 0) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    // Gives page 0 or the scoreboard page; it can only be checked against the number of pages once
    // the list is complete.
    currentPage = kOutOfTownPage * openingFlag;
    gotstats = 0;

    PWR_CStringCollection items;
    // The side at bat comes first, four pages each, as FillPage works out side and report from the
    // page number.
    for (int side : {int(offense & 1), int(defense & 1)})
        for (const char* page : {" Lineup Card", " Roster Ratings", " Defense Grid", " Replay Stats"})
            items.Add((gameclubname(side) + page).c_str());
    for (const char* page : {"Box Score", "Play Account", "Miscellaneous"}) items.Add(page);
    int games = 0;
    if (option.byte(opts::kLeagueGame) == 1) {
        items.Add("Out of Town Scoreboard");
        // The limit on games keeps the writes below inside gameNumbers; further games of the day
        // are left out.
        for (int i = 0; i < league::kMaxTeams && games < kMaxGames; ++i) {
            if (!leagueinfo.team(i)->inUse()) continue;
            char name[40];
            std::snprintf(name, sizeof name, "%s.H%d", currentleague, i);
            FILE* h = dfopen(&StatsDirectory, name, "rb");
            if (!h) continue;
            // Each read overwrites the global scoreboard, so its day, number and names are used
            // before the next club's file is read.
            const bool read = IO_scoreboard(h, &scoreboard, 0) != 0;
            std::fclose(h);
            if (!read || scoreboard.day() != currentday) continue;
            const int number = scoreboard.gameNumber();
            // Both clubs' files hold the game: it is listed once.
            if (std::find(gameNumbers, gameNumbers + games, number) != gameNumbers + games) continue;
            // Opened only to see that the account exists; a game without one gets no page.
            FILE* account = dfopen(&CurrentPrintDirectory, playaccountfile(number).c_str(), "r");
            if (!account) continue;
            std::fclose(account);
            char home[20] = {}, visitors[20] = {};
            scoreboard.homeName(home, sizeof home);
            scoreboard.visitorName(visitors, sizeof visitors);
            // The title and the game number are added together, so the game page at kFirstGamePage
            // + k belongs to gameNumbers[k].
            items.Add((std::string(visitors) + " at " + home).c_str());
            gameNumbers[games++] = number;
        }
    }
    // Eleven fixed pages, and in a league game the scoreboard and the listed games: with three
    // games 11 + 1 + 3 = 15, pages 0 to 14.
    pageCount = kOutOfTownPage + (option.byte(opts::kLeagueGame) == 1 ? 1 + games : 0);
    // Without the out-of-town pages the notebook opens on its first.
    if (currentPage >= pageCount) currentPage = 0;

    auto* label = new UText(this, PWR_CPoint(7 * uh, 7 * uv), "Report ");
    fitlabelheight(label);
    pageList = new UListButton(this, placerect(label, label, 25, pageCount, 8), items, currentPage, kPageChosen);

    const PWR_CFont font = reportfont();
    // The font is mapped to this window before it is measured, as the box's height and width both
    // follow from those measures.
    font.Map(win);
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(win, &leading, &ascent, &descent);
    // At least 1, because the row count below divides by it.
    const int h = std::max(1, leading + ascent + descent);
    RCT client{};
    xvt_vobj_get_client_rect(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), &client);
    // Takes the rows that fit under the label with 60 units kept free. A client height of 768, a
    // label bottom of 28 and a line height of 16 give 680 / 16, cut to 42 rows; a height of 400
    // would give 19 and is raised to 27.
    const int rows = std::max(kMinimumRows, int((float(client.bottom - client.top) - label->GetFrame().Bottom() - 60) /
                                                float(h)));
    // Room for 80 characters, measured by the width of "0".
    const float width = float(80 * font.GetTextWidth(win, "0") + 5) + 8 * uh;
    reportBox = new UReportBox(this, makerect(placepoint(nullptr, label, 0x45), width, float(rows * h + 4)));
    reportBox->IReportBox(nullptr, 0, 1, 1, kReportDouble, kReportDouble, 1, 0, 0);
    reportBox->SetFont(font);

    auto* done = new PWR_NButton(this, placebuttonrect(reportBox, pageList, 0x01, kGameNotebookButtonUnits), "Done", kDone);
    auto* print = new PWR_NButton(this, placebuttonrect(done, done, 7, kGameNotebookButtonUnits), "Print...", CMD_REPORT_PRINT);
    new PWR_NButton(this, placebuttonrect(print, print, 7, kGameNotebookButtonUnits), "Save...", kSave);
    // The window was created at a provisional 2048 by 2048; its real size is known only now that
    // the box and buttons are placed.
    Size(centerwindowrect(reportBox, reportBox, 0));
}

UGameNotebook::~UGameNotebook() = default;

// The page is filled before the window comes to the front, and the key focus goes to the list so
// that the keyboard can change pages at once.
void UGameNotebook::ShowOnPage() {
    FillPage();
    bringtofront(this);
    pageList->Activate();
    SetKeyFocus(pageList);
}

// The result is 1 however the window was closed.
int UGameNotebook::Run() {
    linkhelp(this, kGameNotebookHelpTopic);
    ShowOnPage();
    RunModal(0);
    return 1;
}

void UGameNotebook::DoCommand(long command, void* data) {
    switch (command) {
        case kPageChosen:
            // The clamp keeps the page within the list whatever position is reported, since
            // FillPage uses it to index the game numbers.
            currentPage = std::clamp(pageList->GetSelectPosition(), 0, pageCount - 1);
            FillPage();
            return;
        case kDone: Close(); return;
        case CMD_REPORT_PRINT: reportBox->Print(GetFrame()); return;
        case kSave: reportBox->SaveToFile(&CurrentPrintDirectory, nullptr); return;
        // Clicks in the report have no effect here and are kept from the base class.
        case kReportClick:
        case kReportDouble: return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

// The constructor leaves the wait cursor on; the arrow set at the end of this method takes it off
// again.
void UGameNotebook::FillPage() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    setreportbox(reportBox);
    // Starts the report that printit(1, ...) ends below. No branch returns in between, so the pair
    // stays matched even when a page writes nothing.
    printit(0, 0, nullptr, 0, 0);
    const int p = currentPage;
    if (p < kBoxScorePage) {
        // The side at bat's four pages, then the side in the field's.
        const int side = p < 4 ? (offense & 1) : (defense & 1);
        // Page 6, for example, is the side in the field, and 6 % 4 = 2 picks the defense grid.
        switch (p % 4) {
            case 0: lineupcard(side); break;
            case 1: rosterdisp(currentteam[side] + 1, side, 1); break;
            case 2: draftreport(currentteam[side] + 1, side, 1); break;
            default: actualandreplay(side, 0); break;
        }
    } else if (p == kBoxScorePage) {
        boxscore(1, 2, "");
    } else if (p == kPlayAccountPage) {
        playbyplay();
    } else if (p == kMiscellaneousPage) {
        oddsandpark();
    } else if (p == kOutOfTownPage) {
        outoftownscores(0);
    } else if (p - kFirstGamePage < kMaxGames) {
        // Page 12 reads gameNumbers[0]; the test above keeps the index below the array's size.
        outoftownaccount(gameNumbers[p - kFirstGamePage]);
    }
    printit(1, 0, nullptr, 0, 0);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}
