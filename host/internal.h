// Helpers shared by the library's sources; nothing here is exported.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/day_journal.h"
#include "platform/xvt/xvt.h"

struct leaguei;
struct playerst;
struct newplayer;

class RWFileManager;

namespace host {

// Whether name is one of names (exactly, case and all).
inline bool nameamong(const char* name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

// The acting side as a copy of the interface: 1 the remote user's, else 0
// (the host user's, and outside any handler).
int acting_copy();

// A name that may stand for a file in one folder: not empty, no separators,
// not "." or "..", no control characters, at most 255 bytes.
bool is_base_name(const char* name);
// A league key as the league editor forms it: four digits and two letters.
bool is_league_key(const char* key);
// The path of name in dir; empty when the name is not a base name or dir
// holds no path. An existing file whose name differs only in case is
// preferred, so files named in either case are found.
std::string join(const s_dir& dir, const char* name);
// Creates the folder and its parents; true when it exists afterwards.
bool make_folder(const std::string& path);
// The names of a folder last read, kept while the folder does not change.
struct FolderNames;
// The kept names of folder when they are current, else null.
FolderNames* kept_folder_names(const std::string& folder);
// A file this process has just made in a folder whose names were current
// just before (kept, from kept_folder_names): they stay current, with its
// name, rather than the folder being read again for the next missing name
// (each replaced file makes a temporary file in its folder).
void note_made_name(FolderNames* kept, const std::string& name);

// Replaces path atomically: the writer fills a private temporary file in
// the same folder (in order, from its start), which is flushed, synced and
// renamed over path. In an open set (begin_set), a file under the data
// root is held in memory instead, until the set commits. False (and path
// untouched) when anything fails.
bool write_atomic(const std::string& path, const std::function<bool(FILE*)>& writer);
bool write_atomic(const std::string& path, const void* data, size_t size);
// The whole file when it exists and holds at most max bytes (a file held
// in the open set: its held bytes).
bool read_file(const std::string& path, size_t max, std::vector<uint8_t>& out);
// The file name in dir read whole, as read_file reads join(dir, name), with
// one look less: the name as asked is opened at once, and another case of it
// looked for only when no file has it as asked.
bool read_named(const s_dir& dir, const char* name, size_t max, std::vector<uint8_t>& out);
// What a read kept of path forgotten: the host is about to change the file.
void forget_read(const std::string& path);
// Bounded text into a host buffer (always terminated, cut to fit).
void set_text(char* buf, size_t size, const char* text);
void format(char* buf, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void append(char* buf, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Reports a failure with a formatted text through errormessage; the text
// is formatted here from our own format, and handed on as data.
void fail(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Lets the user interface process events (the idle hook), when installed.
void idle();

// Calendar of the schedule: weekday index 0 Monday .. 6 Sunday.
struct Date {
    int month, day, year;
};
bool leap_year(int year);
int month_days(int year, int month);  // 0 for a month outside 1..12
int weekday_index(int year, int month, int day);
// The league's first schedule day, and the date of schedule day `day` (0..249).
Date league_start(const ::leaguei& l);
Date schedule_date(const ::leaguei& l, int day);

// The play options a league starts with (lineups, usage, game entry and
// play-by-play, dice and splits, autoplay output): those of the option
// dialogs' Default buttons. The shipped sample and every new league take
// them from here; the sounds and the computer managers' use stay off.
void set_play_option_defaults(::leaguei& l);
// Whether none of the league's play options is set (a record cleared for a
// new league).
bool play_options_unset(const ::leaguei& l);

// A fresh statistics record for a card: the player code, year, type,
// club abbreviation, initial and last name, status 'A'; every count 0.
void start_stats(::playerst& e, const ::newplayer& card);

// Fixed 4-byte tags that begin our own file formats.
inline constexpr uint32_t kLeagueMagic = 0x474c5644;    // "DVLG"
inline constexpr uint32_t kRosterMagic = 0x4f525644;    // "DVRO"
inline constexpr uint32_t kScheduleMagic = 0x43535644;  // "DVSC"
inline constexpr uint32_t kOptionsMagic = 0x504f5644;   // "DVOP"
inline constexpr uint32_t kStatsMagic = 0x54535644;     // "DVST"
inline constexpr uint32_t kSavedMagic = 0x56535644;     // "DVSV"
inline constexpr uint32_t kParksMagic = 0x4b505644;     // "DVPK"

// File names of a league's files. Each is formed in one spelling (the one
// given) and found in any case (join). A key that is not a league key
// (four digits and two letters) gives an empty name, so nothing is read or
// written under it.
std::string league_file(const char* key);            // "%s.LEG"
std::string roster_file(const char* key, int slot);  // "%s.T%d"
std::string schedule_file(const char* key);          // "%s.sch"
std::string stats_file(const char* key, int slot);   // "%s.S%d"
std::string highlight_file(const char* key, int slot);  // "%s.H%d"
std::string playaccount_file(int game);                 // "PAC%4d.prt", blanks as zeros
std::string freeagent_file(const char* key);         // "%s.FRE"
std::string linescore_file(const char* key);         // "%s.LSC"
std::string gamelog_file(const char* key);           // "%sb.LOG"
std::string notes_file(const char* key);             // "%sb.NOT"
std::string traded_file(const char* key);            // "%s.TRD"
std::string leaguestats_file(const char* key);       // "%s.LST"
// Every name a league's files may have in its folders, in one spelling:
// the names above for every club slot, and the day and export files.
std::vector<std::string> league_file_names(const char* key);

// Before the host replaces, changes, renames or deletes the file at path:
// false when the change is refused (league_write_allowed); otherwise the
// acting side's file hook (host_set_file_hooks) is told, so that a running
// undo operation can keep the old bytes.
bool before_change(const std::string& path);
// The acting side acts again (its handler begins or a nested one ended):
// its running operation's league and team are made current again.
void reselect_for_acting_side();
// Before the acting side changes: the side that stops acting keeps what its
// running operation has current, for reselect_for_acting_side to put back
// when that side acts again.
void acting_side_changes(int from, int to);
// A league selected by key for the acting side: false when it is held
// against it; when the acting side's operation runs, it now holds it.
bool select_league_allowed(const char* key);
// Whether the file at path may be changed now: a league file (named by
// its league's key) only by the acting side's running operation that holds
// the league, or, with none running, when no other operation holds it.
// A refusal is told to the acting side.
bool league_write_allowed(const std::string& path);
// The acting side's running operation puts its set of held league files
// aside to let other work run (on true), or takes it up again (false).
// Meanwhile its leagues are held against both sides: their held copies
// would be put in place over whatever that work wrote.
void set_aside_files(bool aside);

inline constexpr size_t kMaxLineScoreFile = size_t(1) << 22;
inline constexpr size_t kMaxTradedFile = 2 + size_t(0x7fff) * 96;
inline constexpr const char* kOptionsFile = "options.dat";
inline constexpr const char* kParksFile = "ballpark.dat";

}  // namespace host
