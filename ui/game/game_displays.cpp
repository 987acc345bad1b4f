// What the screen shows of the game between plays, as far as this screen
// goes: the men on the field, the scoreboard and the two cards of the
// matchup. The host keeps the game; these only read it.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "platform/win/win.h"
#include "ui/game/game_screen.h"
#include "ui/kit/text.h"

namespace {

// "F.Lastname" of a player of team by code, cut to width; empty when the
// team has no such player.
std::string shortname(int team, int code, size_t width) {
    char kind = 0;
    if (code <= 0 || findslot(team, code, &kind) < 0) return "";
    char first[17] = "", last[17] = "", out[40];
    rosterrec.firstName(first, sizeof first);
    rosterrec.lastName(last, sizeof last);
    std::snprintf(out, sizeof out, "%c.%s", first[0] ? first[0] : ' ', last);
    std::string s = out;
    if (s.size() > width) s.resize(width);
    return s;
}

void settext(UText* label, const std::string& text) {
    if (label) label->SetText(PWR_CStringRW(text.c_str()));
}

const char* ordinal(int n) {
    static char text[8];
    numberdisplay(n, text);
    return text;
}

}  // namespace

// The out-of-town scoreboard: the other games of the day from the clubs'
// highlight files, catching up with this game's inning a sixth at a time.
void UGameScreen::UpdateScoreboard() {
    const int N = outOfTownCount;
    if (!layout.option(park_layout::kSmallBoard) || !layout.option(park_layout::kLargeBoard) || N <= 0) return;
    int T = ((3 * half + outs + 1) * N) / 6;
    if (outoftownlastchecked == inning) T = N;
    int shown = 0;
    for (int i = 0; i < league::kMaxTeams && shown < 15 && shown < N; ++i) {
        const TEAMINFO* club = leagueinfo.team(i);
        if (club->b[team_entry::kDivision] == 0) continue;
        char name[40];
        std::snprintf(name, sizeof name, "%s.H%d", currentleague, i);
        hilightf = dfopen(&StatsDirectory, name, "rb");
        if (!hilightf) continue;
        const int target = shown <= T ? inning : inning - 1;
        bool taken = false;
        while (IO_scoreboard(hilightf, &scoreboard, 0)) {
            if (scoreboard.day() != currentday) break;
            if (scoreboard.final() || (target <= scoreboard.inning() && target <= 8)) {
                taken = true;
                break;
            }
        }
        std::fclose(hilightf);
        hilightf = nullptr;
        if (!taken) continue;
        int runs[2] = {scoreboard.b[scoreboard_rec::kHomeRuns], scoreboard.b[scoreboard_rec::kVisitorRuns]};
        if (target == 0) runs[0] = runs[1] = 0;
        char names[2][17];
        scoreboard.homeName(names[0], sizeof names[0]);
        le::gettext(scoreboard.b, scoreboard_rec::kVisitorName, 16, names[1], sizeof names[1]);
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < league::kMaxTeams; ++k) {
                char clubname[17];
                leagueinfo.team(k)->name(clubname, sizeof clubname);
                if (win_strncmpi(clubname, names[side], 16) != 0) continue;
                char abbrev[8], text[16];
                leagueinfo.team(k)->abbrev(abbrev, sizeof abbrev);
                std::snprintf(text, sizeof text, "%3s %2d", abbrev, runs[side]);
                // Pair entries: the visitors' box first, then the home box.
                settext(outOfTownLabels[shown][side == 0 ? 1 : 0], text);
                break;
            }
        }
        ++shown;
    }
}

void UGameScreen::DrawField(int) {
    const int d = defense & 1, o = offense & 1;
    for (int pos = 1; pos <= 9; ++pos) {
        fieldinitial(d, pos, 12);
        settext(fieldLabels[pos - 1], msg);
    }
    settext(fieldLabels[14], shortname(o, gamelineup[o][batterup[o] % 9], 12));
    for (int b = 1; b <= 3; ++b) settext(fieldLabels[10 + b], shortname(o, bases[b].runner(), 12));
}

void UGameScreen::DrawMatchup(int) {
    // The line score: R, H and E under the board's heading.
    for (int t = 0; t < 2; ++t) {
        char abbrev[8] = "";
        battlers[t].abbrev(abbrev, sizeof abbrev);
        char line[64];
        if (layout.option(park_layout::kLargeBoard)) {
            // Innings 1 to 10 in the large board's columns, then R, H, E.
            std::string innings;
            for (int i = 1; i <= 10; ++i) {
                bool played = i < inning || (i == inning && (t == 1 || half == 1));
                innings += played ? std::to_string(runinning[t][i] % 10) : std::string(" ");
                if (i % 3 == 0) innings += ' ';
            }
            std::snprintf(line, sizeof line, "%-3s%13s%s%3d%3d%3d", abbrev, "", innings.c_str(), totrun[t], tothit[t],
                          toterror[t]);
        } else {
            std::snprintf(line, sizeof line, "%-3s %3d%3d%3d", abbrev, totrun[t], tothit[t], toterror[t]);
        }
        settext(lineScore[t], line);
    }
    char outsline[40];
    std::snprintf(outsline, sizeof outsline, "%s %s %d Out%s", half ? "Bot" : "Top", ordinal(inning), outs,
                  outs == 1 ? "" : "s");
    settext(outsText, outsline);
    // The mark stands beside the team at bat: the visitors' line first.
    for (int k = 0; k < 2; ++k) {
        if (!battingMarks[k]) continue;
        if (k == half) battingMarks[k]->Show();
        else battingMarks[k]->Hide();
    }
    // The men due up.
    const int o = offense & 1;
    for (int r = 0; r < 9; ++r) {
        if (!dueUpNames[r]) continue;
        int code = gamelineup[o][(batterup[o] + r) % 9];
        settext(dueUpNames[r], shortname(o, code, 17));
    }
    UpdateScoreboard();
    ShowCards();
}

void UGameScreen::ShowCards() {
    if (!cardCells[0]) return;
    const int o = offense & 1, d = defense & 1;
    char kind = 0;
    newplayer batter{}, pitcher{};
    int batterCode = gamelineup[o][batterup[o] % 9];
    if (findslot(o, batterCode, &kind) < 0) return;
    batter = rosterrec;
    if (findslot(d, currentpitcher[d], &kind) < 0) return;
    pitcher = rosterrec;
    int key = (batterCode << 8) | (currentpitcher[d] & 0xFF);
    if (key == cardCacheKey) return;
    cardCacheKey = key;

    // Each card shows the side of it that faces the other man's hand.
    const int batterSide = pitcher.throwsLeft() ? 0 : 1;
    const bool batsLeft = batter.bats() == 2 || (batter.bats() == 3 && !pitcher.throwsLeft());
    const int pitcherSide = batsLeft ? 0 : 1;
    newplayer* cards[2] = {&batter, &pitcher};
    const int sides[2] = {batterSide, pitcherSide};
    for (int c = 0; c < 2; ++c) {
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 11; ++row) {
                formatcardgrid(cards[c], sides[c], col, row);
                char cell[16];
                std::snprintf(cell, sizeof cell, "%2d-%-8.8s", row + 2, gridstring[sides[c]][col][row]);
                settext(cardCells[11 * (3 * c + col) + row], cell);
            }
        }
        char first[17] = "", last[17] = "", team[8] = "", line[32];
        cards[c]->firstName(first, sizeof first);
        cards[c]->lastName(last, sizeof last);
        cards[c]->team(team, sizeof team);
        std::snprintf(line, sizeof line, "%.23s", (std::string(first) + " " + last).c_str());
        settext(cardTitles[3 * c], line);
        std::snprintf(line, sizeof line, "%.4s %d %s", team, cards[c]->year(), c == 0 ? "Batter" : "Pitcher");
        settext(cardTitles[3 * c + 1], line);
        std::snprintf(line, sizeof line, "vs %s-handers", sides[c] == 0 ? "left" : "right");
        settext(cardTitles[3 * c + 2], line);
    }
    if (cardRule) cardRule->Invalidate();
}
