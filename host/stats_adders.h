// The statistics adders: one player's records combined in the host's work
// records, a player's change carried into his club's totals and into his
// traded record, a traded record read or written by its number, and a set
// of league file writes that reach their files together or not at all.
#pragma once

#include "host/export.h"
#include "host/game_records.h"

extern "C" {
// batterstats combined with workstatb: mode 0 adds workstatb's counts
// (the sum), 2 takes them away (the difference), 1 merges a club's entry
// into the player's traded record (the counts added; when workstatb is the
// club he is active with, his status values, key, club and 'A' as well),
// 4 adds a club's share of a season into the player's year total. 0 for
// another mode.
DOVO_API int addinbatterstats(int mode);
// The same for pitcherstats and workstatp (modes 0 to 2; a sum carries
// whole innings out of the thirds).
DOVO_API int addinpitcherstats(int mode);
// Flag 0: a player's season added into a career or club record in
// workstatt (the encyclopedia's rebuild). Flag 1: the change records
// workstatb (a batter's) and workstatp (a pitcher's) added into the club
// totals in workstatt: batting and pitching
// lines, sacrifices, steals, runs, errors, innings, complete games, saves.
// The pitching totals summed from the pitchers (runs and earned runs
// allowed, shutouts) are not among them: sumteampitching gives them.
DOVO_API int addplayerstoteam(int flag);
// A player's change carried into his traded record: batterstats ('B') or
// pitcherstats ('P') holds his new totals, workstatb or workstatp his
// change. A player with no traded record (byte 9 is 0) needs nothing; his
// record gets the change's counts, and his status values when the new
// totals are with the club he is active with. 0 when the traded file
// cannot be read or written or does not hold his number.
DOVO_API int updatetradedplayer(int type, int mode);
// The traded record numbered by byte 9 of batterstats (kind 0) or
// pitcherstats (kind 1): mode 0 writes the work record over it, 1 reads it
// into the work record. 0 for a number the file does not hold.
DOVO_API int readwritetraded(int kind, int mode);
// Between these two calls the host's league file writes are held back:
// each is held whole and read back from where it is held, and endfileset
// (1) puts every one in its file's place at one commit and makes them
// durable, endfileset (0) or a write that failed drops them all. With 2
// the set commits (one flush, whatever the number of files) and its files
// are put in place, but made durable only with a later set's endfileset (1)
// or endfileset (1) with no set open; a crash meanwhile leaves each set
// committed whole at the next start. 1 when the files were put in place.
DOVO_API int beginfileset(void);
DOVO_API int endfileset(int commit);
// With 1 the open set is put aside: other work between (another user's
// command, a dialog) writes and reads the files as with no set open, and
// any set it opens is its own; with 0 the set is taken up again. 1 when
// there was a set to put aside or take up.
DOVO_API int pausefileset(int pause);
}

// A club's pitching totals as its pitchers' records sum them: runs and
// earned runs allowed, shutouts; the club's own earned-run adjustment and
// combined shutouts added.
inline void sumteampitching(teamst& team, const statblock& block) {
    int runs = 0, earned = 0, shutouts = 0;
    for (int i = 0; i < block.count(); ++i) {
        const playerst* e = block.entry(i);
        if (e->type() != 'P') continue;
        runs += e->runsAllowed();
        earned += e->earnedRuns();
        shutouts += e->shutouts();
    }
    team.set_runsAllowed(int16_t(runs));
    team.set_earnedRuns(int16_t(earned + team.teamEarnedRunsAdjust()));
    team.set_shutouts(uint8_t(shutouts + team.combinedShutouts()));
}
