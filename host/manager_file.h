// The computer manager file (".mgr"): a club's league record, club number,
// team control record, computer-manager record and its batter and pitcher
// cards, one after the other with no header or count. Export writes it for
// side 0's club; import reads it into side 1 (the scratch side), whose
// records the caller then compares with and copies onto side 0.
#pragma once

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/card.h"
#include "host/export.h"
#include "host/game_records.h"
#include "host/globals.h"
#include "host/le.h"
#include "host/league_records.h"

namespace managerfile {
// Team control record: the 16-bit number of players and a flag the export
// clears after writing.
inline constexpr size_t kPlayerCount = newteamctrl::at::playerNumber;
inline constexpr size_t kExportFlag = newteamctrl::at::setupByte;
// The manager bytes of a card that an import copies: a batter's two, a
// pitcher's three and the top bit of his byte 50.
inline constexpr size_t kBatterBytes[] = {newplayer::at::categories, newplayer::at::batterCategories2};
inline constexpr size_t kPitcherBytes[] = {newplayer::at::categories, newplayer::at::pitcherCategories2,
                                           newplayer::at::removal};
inline constexpr size_t kPitcherFlagByte = newplayer::at::starBalk;
inline constexpr uint8_t kPitcherFlagBit = 0x80;

inline int playercount(const newteamctrl& c) { return le::u16(c.b, kPlayerCount); }

// The cards of a side's array in use (a key), as the roster holds them.
inline int inuse(const newplayer* cards, int n) {
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (cards[i].code() != 0) ++count;
    return count;
}

// One player on both sides: names and club text without regard to case,
// year and key exactly.
inline bool sameplayer(const newplayer& a, const newplayer& b) {
    char x[32], y[32];
    a.firstName(x, sizeof x), b.firstName(y, sizeof y);
    if (strcasecmp(x, y) != 0) return false;
    a.lastName(x, sizeof x), b.lastName(y, sizeof y);
    if (strcasecmp(x, y) != 0) return false;
    a.team(x, sizeof x), b.team(y, sizeof y);
    if (strcasecmp(x, y) != 0) return false;
    return a.year() == b.year() && a.code() == b.code();
}

// The first side-0 card below count whose player differs on side 1, as
// "first player that does not match: ..."; false when all match.
inline bool firstmismatch(const newplayer* mine, const newplayer* theirs, int count, char* out, size_t n) {
    for (int i = 0; i < count; ++i) {
        if (sameplayer(mine[i], theirs[i])) continue;
        char first[32], last[32], team[8];
        mine[i].firstName(first, sizeof first);
        mine[i].lastName(last, sizeof last);
        mine[i].team(team, sizeof team);
        std::snprintf(out, n, "first player that does not match: %s %s %s %d %d", first, last, team,
                      int(mine[i].year()), int(mine[i].code()));
        return true;
    }
    return false;
}

// Whether the file's league is this one: the 30 club entries agree byte for
// byte (year, division, city, abbreviation, nickname, wins and losses).
inline bool sameleague(const leaguei& a, const leaguei& b) {
    return std::memcmp(a.b + league::kTeams, b.b + league::kTeams, 41 * league::kMaxTeams) == 0;
}
}  // namespace managerfile

extern "C" {
// One unsigned byte (the club number) through the record serialisers'
// modes.
DOVO_API int IO_UC(FILE* f, uint8_t* value, int mode);
// Writes side 0's club to name in dir, replacing an earlier export
// atomically. Only a base name ending ".mgr" is written, and never over
// anything but a regular file. The cards written are the batters of kind
// 'B' and the pitchers of kind 'P', each in slot order.
DOVO_API int writemanagerfile(s_dir* dir, const char* name);
// Reads name in dir into side 1: the league record into league, the club
// number into team, then the team control and computer-manager records
// and the cards (at most 35 batters and 25 pitchers, each with a key and
// of kind 'B' or 'P'; other kinds are skipped). Side 1's cards are
// cleared first; *batters and *pitchers get the counts read. 1 read, 0 a
// read error or a file past those bounds, -1 no such file.
DOVO_API int readmanagerfile(s_dir* dir, const char* name, leaguei* league, uint8_t* team, int* batters,
                             int* pitchers);
}
