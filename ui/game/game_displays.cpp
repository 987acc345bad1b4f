// The out-of-town scoreboard: the other games of the day, as far as this
// game has gone.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "platform/win/win.h"
#include "ui/game/game_screen.h"
#include "ui/kit/text.h"

namespace {

void setlabeltext(UText* label, const std::string& text) {
    if (label) label->SetText(PWR_CStringRW(text.c_str()));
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
        int runs[2] = {scoreboard.b[scorebd::at::homeRuns], scoreboard.b[scorebd::at::visitorRuns]};
        if (target == 0) runs[0] = runs[1] = 0;
        char names[2][17];
        scoreboard.homeName(names[0], sizeof names[0]);
        le::gettext(scoreboard.b, scorebd::at::visitorName, 16, names[1], sizeof names[1]);
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < league::kMaxTeams; ++k) {
                char clubname[17];
                leagueinfo.team(k)->name(clubname, sizeof clubname);
                if (win_strncmpi(clubname, names[side], 16) != 0) continue;
                char abbrev[8], text[16];
                leagueinfo.team(k)->abbrev(abbrev, sizeof abbrev);
                std::snprintf(text, sizeof text, "%3s %2d", abbrev, runs[side]);
                // Pair entries: the visitors' box first, then the home box.
                setlabeltext(outOfTownLabels[shown][side == 0 ? 1 : 0], text);
                break;
            }
        }
        ++shown;
    }
}
