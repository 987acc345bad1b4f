// The host's functions for directories, files, record serialisers, league
// data, messages, random numbers, delays, card text and reports. Results are
// non-zero for success unless a function says otherwise.
#pragma once

#include <cstdint>
#include <cstdio>

#include "host/globals.h"

// Record serialiser modes.
enum StructIOMode : int {
    IO_READ = 0,        // read one record
    IO_READ2 = 1,       // second read form (free agents, computer manager)
    IO_WRITE = 2,       // write one record
    IO_WRITE2 = 4,      // second write form
    IO_SIZE = 5,        // no record: the record's size on file
};

extern "C" {

// ---- directories and files
// Sets every directory from the data root (see host_set_data_root) and
// creates the folders that are missing.
DOVO_API void InitializeDirectories(void);
// Makes dir current (null: none). Non-zero when it exists.
DOVO_API int SelectDirectory(s_dir* dir);
// Makes dir current for the picture reader; LastDirectory points at it.
DOVO_API int qxw_fsys_set_dir(s_dir* dir);
// Opens name (a base name: no separators, no "..") in dir. mode is a C mode
// text, optionally led by 'c' or 'd' (the directory also becomes current).
DOVO_API FILE* dfopen(s_dir* dir, const char* name, const char* mode);
// Copies srcname of srcdir to dstname of dstdir (replacing it atomically).
DOVO_API int CopyFile(s_dir* dstdir, const char* dstname, s_dir* srcdir, const char* srcname);
// Puts the finished file tempname in dir in the place of name (both base
// names): its bytes are flushed to disk first, the running undo operation
// keeps name's old bytes, then the rename replaces name whole.
DOVO_API int replacefile(s_dir* dir, const char* tempname, const char* name);
// Moves name from one directory to another.
DOVO_API int MoveFile(const char* name, s_dir* from, s_dir* to);
// Deletes the file of that literal name in dir. A pattern led by a league
// key ("%s*.*", "%s.c*", "%s.h*") deletes those of the league's own file
// names that match it, each by its literal name in dir; nothing else.
DOVO_API int erasefiles(const char* name, s_dir* dir);
// The names of the current directory's files (and folders, with dirs)
// that match the pattern without regard to case, in name order; the type
// is not used. Only a base-name pattern is listed: one with a separator,
// "..", or a drive is answered with an empty list. The caller destroys it.
DOVO_API SLIST qxw_xvt_fsys_list_files(const char* type, const char* pattern, BOOLEAN dirs);

// ---- record serialisers: (stream, record, mode); mode 5 answers the size
DOVO_API int IO_newplayer(FILE* f, newplayer* rec, int mode);
DOVO_API int IO_newbat(FILE* f, newplayer* rec, int mode);
DOVO_API int IO_newpit(FILE* f, newplayer* rec, int mode);
DOVO_API int IO_leaguei(FILE* f, leaguei* rec, int mode);
DOVO_API int IO_leaguem(FILE* f, leaguem* rec, int mode);
DOVO_API int IO_opt(FILE* f, opt* rec, int mode);
DOVO_API int IO_SCH(FILE* f, SCH* rec, int mode);
DOVO_API int IO_lsc(FILE* f, lsc* rec, int mode);
DOVO_API int IO_scoreboard(FILE* f, scorebd* rec, int mode);
DOVO_API int IO_vgapark(FILE* f, vgapark* rec, int mode);
DOVO_API int IO_bpark(FILE* f, bpark* rec, int mode);
DOVO_API int IO_teamctrl(FILE* f, newteamctrl* rec, int mode);
DOVO_API int IO_supertobrik(FILE* f, supertobrik* rec, int mode);
DOVO_API int IO_teamst(FILE* f, teamst* rec, int mode);
DOVO_API int IO_playerst(FILE* f, playerst* rec, int mode);
// The free-agent file's count header.
DOVO_API int IO_SI(FILE* f, int16_t* count, int mode);

// ---- league data (acting on currentleague, currentteam[0], currentballpark)
DOVO_API int readleague(int flag);
DOVO_API int writeleague(int flag);
// Reads club currentteam[side] into the game arrays of that side.
DOVO_API int readroster(int side);
DOVO_API int writeroster(int side);
DOVO_API int readballpark(void);
DOVO_API int writeballpark(void);
DOVO_API int readoptions(void);
DOVO_API int writeoptions(int flag);
// Copies the league's play options into the option block (1: the game screen
// of a person's game, 0: set-up or autoplay).
DOVO_API void CopyOptionsFromLeague(int mode);
// Mode 0 reads, 2 writes schedule day currentday into legschedule.
DOVO_API int currentscheduleio(int mode);
// Sets mm, dd, yy to the date of schedule day `day`, counted from the
// league's first game date (the schedule file is not read); 0 for a day
// outside the schedule.
DOVO_API int figurescheduleday(int day);
DOVO_API int createschedfile(void);
// Writes the current league's whole schedule file from `count` days
// (sched::kDays of them, each passing the schedule check), replacing it
// atomically; 0 when refused or the write fails. Every writer of the file
// goes through it.
DOVO_API int writeschedule(const SCH* days, int count);
DOVO_API int startleague(void);
DOVO_API int restartleague(int kind, int reset);
DOVO_API int carboncopyleague(int a, int b);
DOVO_API int savethegame(const char* name);
DOVO_API int readsaved(const char* name);
DOVO_API int readpitchershit(void);
DOVO_API int readsubsetstats(int which, int subset, void* out, int flag);
DOVO_API int readstatsforgame(int flag);
DOVO_API void RefreshLeagueList(void);
// Scales the league's playing-time figures by factor.
DOVO_API int adjustleague(float factor);
// Reads the statistics block of currentteam[side] into playerstats[side]:
// flag 1 is side 1, any other flag (0, or 10 from the statistics windows)
// side 0.
DOVO_API int readplayerstats(int flag);
// Writes a side's statistics block (playerstats[side]); the league's totals.
DOVO_API int writeplayerstats(int side);
DOVO_API int readleaguestats(int flag);
DOVO_API int writeleaguestats(int flag);
// The clubs' statistics records: opened with 0 (read) or 2 (write),
// closed with 3. readwriteteamstats (0, 0, club) reads the club's record
// into teamstats[0]; (1, 0, club) writes teamstats[0] as the club's record
// (only while opened with 2). 0 for a failure or a club not in use.
DOVO_API int opencloseteamstats(int mode);
DOVO_API int readwriteteamstats(int mode, int unused, int club);
// The traded statistics file of the current league on rstatsf: 0 opens it
// for reading, 1 creates it, 2 opens it for update, 3 for appending (the
// stream at its end), 4 closes it. What was written reaches the file whole
// when it is closed, or not at all.
DOVO_API int openclosetradedstats(int mode);
// Gives a side's players `days` days of rest.
DOVO_API int autodayoff(int side, int days);
// Code of the side's i-th minor leaguer (0 none), i 0..34.
DOVO_API int getminor(int side, int i);
// Non-zero when the side's computer manager is locked.
DOVO_API int managerlock(int side, int flag);
// Index of the player with that code in the side's batters or pitchers
// (kind gets 'B' or 'P'), his card copied into rosterrec; -1 when absent.
DOVO_API int findslot(int side, int code, char* kind);
// The statistics entry of the player with that code on a side, or null.
DOVO_API playerst* FindStats(int side, int code);
DOVO_API float ComputeGamesPlayedRatio(int side);
DOVO_API void applyvgaparkfixes(vgapark* park, int teamYear, int parkNumber);

// ---- messages (texts are data, never formats)
DOVO_API void errormessage(const char* text);
DOVO_API void emessage(const char* text);
// A message about one club of the game (team 0 the home club, 1 the
// visitors): shown to the user who manages that club only, and without
// holding anyone's play.
DOVO_API void clubmessage(int team, const char* text);
DOVO_API int askuser(const char* title, const char* heading, const char* text, const char** labels,
                     int cancel, int fixed, int hostAnswers);
// Non-zero when the user confirms the question.
DOVO_API int finalwarning(const char* question);
// A warning the user goes on past with the button of that text (null:
// "OK") or stops at with Cancel; non-zero when he goes on.
DOVO_API int displaywarning(const char* question, const char* button);
// Report output: 0 open, 1 end and show, 2 line (count, text, colour,
// heading), 3 count blank lines, 4 page break, 5 to a print file (count 1
// print, 2 save under text), 6 close. Code 5 answers 0 on success.
DOVO_API int printit(int code, int count, const char* text, int colour, int heading);
DOVO_API void printheading(void);
DOVO_API void CursorWait(void);
DOVO_API void CursorArrow(void);

// ---- random numbers and time
// A whole number from 1 to n (n < 1 answers 1); every call advances.
DOVO_API int randomly(int n);
// Seeds both streams afresh (from the clock, or the seeds a test fixed).
DOVO_API void seedrandnum(void);
// Waits n milliseconds on the injectable clock.
DOVO_API void playdelay(int n);

// ---- card and display text
// The text of a card cell into gridstring[side][column][row] and its row
// label into gridhead[side][column][row].
DOVO_API void formatcardgrid(newplayer* card, int side, int column, int row);
// Several lines describing a player (ratings, statistics): a host buffer.
DOVO_API char* DescribePlayer(newplayer* card, playerst* stats, float ratio);
// The helpers below write at most kDisplayTextMax bytes (terminator
// included) into out, or up to the end of msg or tempmsg when out lies in
// one of them; buildprint appends within that bound.
inline constexpr size_t kDisplayTextMax = 32;
// A balance rating: "E" for 0, "%dL" below, "%dR" above (flag 1 leads with
// a blank when there is room).
DOVO_API void formatbalance(char* out, int balance, int flag);
// numerator / denominator as text of `width` characters into out, and the
// ratio in thousandths as the result (0 for a zero denominator, whose text
// is "-" filled to the width). Styles: 1 batting averages (" .275"), 2
// other rates, 3 earned-run averages (flag 1) and per-nine rates, 4 other
// derived figures, 5 innings (whole innings plus tenths for extra outs),
// 8 a pitcher's batting average. Flag 1 drops a leading zero in styles
// other than 3.
DOVO_API int dividedisplay(float numerator, float denominator, int width, int style, char* out, int flag);
// The split lines: a season over both hands. batleftright: workstatb's
// lines against left- and right-handed pitchers added into batstats;
// pitchleftright: workstatp's opponents' lines into pitchstats (8-bit
// fields keep the low 8 bits of the sum); teambatleftright and
// teampitchleftright: workstatt's club lines into teambatstats and
// teampitchstats.
DOVO_API void batleftright(void);
DOVO_API void pitchleftright(void);
DOVO_API void teambatleftright(void);
DOVO_API void teampitchleftright(void);
// The ordinal of n ("1st", "2nd", "3rd", "4th" ...).
DOVO_API void numberdisplay(int n, char* out);
DOVO_API void buildprint(int number, int width, char* out);
// The text of a card result code (result type and fielder), e.g. "Si(c)".
DOVO_API const char* resultcodetext(int code);

// ---- reports written through printit from the league's data
DOVO_API void rosterdisp(int team, int side, int flag);
DOVO_API void draftreport(int team, int side, int flag);
DOVO_API void actualandreplay(int side, int flag);
DOVO_API void outoftownscores(int flag);

}  // extern "C"
