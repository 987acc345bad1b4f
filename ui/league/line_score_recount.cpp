#include "ui/league/line_score_recount.h"

#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"

namespace {

// At most this many pitchers are counted; a file naming more is left as
// it is.
constexpr size_t kTallyPitchers = 750;

struct Tally {
    int team = 0;
    std::string name;
    int wins = 0, losses = 0, saves = 0;
};

// The club's pitcher of that name (letter case ignored), taken in when new;
// null when the tally is full.
Tally* pitcher(std::vector<Tally>& tally, int team, const std::string& name) {
    for (Tally& t : tally)
        if (t.team == team && strcasecmp(t.name.c_str(), name.c_str()) == 0) return &t;
    if (tally.size() >= kTallyPitchers) return nullptr;
    tally.push_back(Tally{team, name});
    return &tally.back();
}

// Every record of in recounted into out; false on a read or write fault or
// a full tally.
bool recount(FILE* in, FILE* out) {
    std::vector<Tally> tally;
    for (;;) {
        const int c = std::fgetc(in);
        if (c == EOF) {
            if (!std::ferror(in)) return true;
            errormessage("Disk error occured reading linescore file!");
            return false;
        }
        std::ungetc(c, in);
        lsc rec;
        // A record cut short is a damaged file, not its end.
        if (!IO_lsc(in, &rec, 0)) {
            errormessage("Disk error occured reading linescore file!");
            return false;
        }
        // A tie goes to the home club.
        const bool visitorsWon = rec.visitorRuns() > rec.homeRuns();
        const int winners = visitorsWon ? rec.visitors() : rec.home();
        const int losers = visitorsWon ? rec.home() : rec.visitors();
        Tally* won = pitcher(tally, winners, rec.winner());
        if (!won) return false;
        ++won->wins;
        rec.set_winnerWins(won->wins);
        rec.set_winnerLosses(won->losses);
        Tally* lost = pitcher(tally, losers, rec.loser());
        if (!lost) return false;
        ++lost->losses;
        rec.set_loserWins(lost->wins);
        rec.set_loserLosses(lost->losses);
        if (rec.saves() != 0) {
            Tally* saved = pitcher(tally, winners, rec.saver());
            if (!saved) return false;
            ++saved->saves;
            rec.set_saves(saved->saves);
        }
        if (!IO_lsc(out, &rec, 2)) return false;
    }
}

}  // namespace

int recountlinescores() {
    const std::string name = std::string(currentleague) + ".LSC", temp = std::string(currentleague) + ".LS2";
    FILE* in = dfopen(&StatsDirectory, name.c_str(), "rb");
    if (!in) return 0;
    FILE* out = dfopen(&StatsDirectory, temp.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return 0;
    }
    bool ok = recount(in, out);
    std::fclose(in);
    ok = std::fflush(out) == 0 && !std::ferror(out) && ok;
    ok = std::fclose(out) == 0 && ok;
    LastDirectory = nullptr;
    SelectDirectory(&StatsDirectory);
    if (ok && replacefile(&StatsDirectory, temp.c_str(), name.c_str())) return 1;
    erasefiles(temp.c_str(), &StatsDirectory);
    return 0;
}
