// The statistics report printers of the report windows, the league
// leaders' fields and the user's report definitions ("name.rep").
#pragma once

#include <cstdio>

#include "host/globals.h"
#include "host/record_decl.h"

// The league leaders' fields: option bytes 40 to 111 switch them on, and
// leghead holds their headings.
inline constexpr int kLeaderFields = 72;
inline constexpr int kLeaderOptionFirst = 40;
// Players listed under each field.
inline constexpr int kLeadersShown = 5;
// The fields a new installation prints: average, on-base and slugging,
// runs, hits, home runs, runs batted in and steals; earned run average,
// wins, complete games, saves, innings and strikeouts.
inline constexpr int kDefaultLeaderFields[] = {0, 1, 2, 5, 6, 9, 10, 14, 36, 37, 42, 44, 47, 52};

// A report definition (972 bytes): kind 0 batting, 1 pitching, any other
// fielding; per field of the kind's table (88) the selected flag, the low
// and high bounds (0 and 9999 or more are open) and the two sort marks.
#define DOVO_RPRT_FIELDS(X)        \
    X(kind, U8, 2, 1)              \
    X(selected, U8, 3, 88)         \
    X(low, F32, 91, 88)            \
    X(high, F32, 443, 88)          \
    X(primarySort, U8, 795, 88)    \
    X(secondarySort, U8, 883, 88)  \
    X(trailer, U8, 971, 1)

struct rprt {
    DOVO_RECORD(972, DOVO_RPRT_FIELDS)
};
static_assert(sizeof(rprt) == 972);

extern "C" {

// A report name a user types: 1 to 8 letters, digits, "_" or "-", and not
// a device name.
DOVO_API bool reportnameok(const char* name);

DOVO_API extern char leghead[kLeaderFields][19];
DOVO_API extern rprt reportw;

DOVO_API int IO_report(FILE* f, rprt* rec, int mode);
DOVO_API void determinestatcardno(int flag);
DOVO_API char* newsubsetdescription(int subset, int flag);

// A club's reports, from playerstats[0], workstatt and teamname[0].
DOVO_API void teamstatsprint(int subset);
DOVO_API void playerreport(int report, int subset);
DOVO_API void fieldingreport(int subset);
DOVO_API void multiteamplayers(int report);
DOVO_API void gamelinescores(int leaguewide, int subleague);
DOVO_API void playerusage(void);
// The league's reports over sub-league s.
DOVO_API void standbyme(int s);
DOVO_API void leagueleaders(int s);
DOVO_API void grandstand(int s);
DOVO_API void grandtwo(int s);
DOVO_API void grandfield(int s);
DOVO_API void managerprofiles(int s);
DOVO_API void boardgamebreakdowns(int s);
DOVO_API void injuryreport(int s);
// The day of the recap written, or -1.
DOVO_API int recapleague(int s);
DOVO_API void recapother(int s);
// The definition "name.rep" of the report directory, printed.
DOVO_API void reportwriter(const char* name, int s);
// The team report window's reports.
DOVO_API void viewleaders(int category, int s);
DOVO_API void computermanagerreport(int s);
DOVO_API void supertobrikreport(int s);

}  // extern "C"

extern "C" {

// The report writer's field tables: 1 when field f (0 to 87) of the kind's
// table may be chosen; its name is then in `reportfieldname`.
DOVO_API int reportfieldlisted(int kind, int f);
DOVO_API const char* reportfieldname(int kind, int f);
// 1 when the field takes lower and upper bounds.
DOVO_API int reportfieldbounds(int kind, int f);
// Writes reportw as "name.rep" in the report directory. A new report's
// file is created exclusively: 1 written, 0 a name refused, -1 a file of
// that name exists, -2 the write failed (nothing is left behind). With
// replace, an existing definition is replaced whole.
DOVO_API int writereportdefinition(const char* name, int replace);
// Reads "name.rep" into reportw: 1, or 0 when it cannot be read.
DOVO_API int readreportdefinition(const char* name);

}  // extern "C"
