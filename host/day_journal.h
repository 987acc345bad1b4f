// The day journal: league files written in sets that reach their places
// whole or not at all, through a crash, a full disk or a damaged journal.
//
// A set is opened, its writes are held in memory, and at its end it is one
// record of the journal, a file in the data root: appended and flushed once
// (the commit), then each file is written in place, unflushed. The journal
// stays while its files may not yet be on disk: until a set asks for them
// durable, the journal grows too big, or a file it holds is about to change
// outside a set; then each file it holds is flushed and the journal goes.
// At a start a journal left behind is carried in again, record by record.
//
// The journal's state is one of:
//   none       no journal: every committed set's files are durable
//   written    a journal held: its files written in place, not yet flushed
//   unsettled  a journal held whose files could not all be written or
//              flushed (a full disk): it is carried in again before any
//              other change to what it holds
// and the set's one of:
//   idle       no set open: writes go straight to their files
//   staging    a set open: writes are held until it ends
//   failed     a set open one of whose writes failed: it will not commit
// with, besides, at most one set put aside (paused) while other work runs.
//
// What holds at every step, and what the crash tests (a process killed at
// each file step, through the file operations seam) prove at the next start:
//  1. A set's files reach their places only after its record is in the
//     journal and flushed; a set that does not commit changes no file (a
//     keyed file it made goes again).
//  2. At the next start every league is as before each set or after it,
//     never torn: a record cut short never committed and is dropped; a
//     committed record is carried in whole.
//  3. Carrying a journal in again leaves the same files: records hold whole
//     files, or runs over bytes that the states before and after share,
//     and go in in order.
//  4. While a journal is held, a file it holds changes outside a set only
//     once every file it holds is durable and the journal is gone, so that
//     carrying it in never undoes a later change.
//  5. An unsettled journal is carried in again before any other write to a
//     file or league it holds; until it is, such a write is refused and the
//     user told why. It is never forgotten while the program runs.
//  6. A journal's paths lead nowhere outside the data root: each part is
//     opened without following a link, for writes and removals alike.
//  7. A journal that can never be carried in (no file, a record that fails
//     its checksum or names a folder, more than a journal can hold) is moved
//     aside with its reason logged beside it and named to the user; play
//     goes on. A committed day is never dropped silently. A journal is read
//     one record at a time, never whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class RWFileManager;

namespace host {

// How a set ends: dropped (nothing of it is written), committed (its files
// in place, made durable with a later set or at the next start), or
// committed and made durable now with every set before it.
enum class SetEnd { drop, commit, durable };

// Opens a set (a set open already is dropped first).
void begin_set();
// Ends the open set; true when it committed and its files were written
// (with drop: false). With no set open, durable makes the sets committed
// before durable.
bool end_set(SetEnd how);
// Puts the open set aside: writes and reads go straight to the files, as
// with no set, until it is taken up again; a set opened meanwhile is its
// own. False when there is no set to put aside (or to take up).
bool pause_set();
bool resume_set();
// True while a set is open.
bool staging_writes();
// A change of the open set failed part way: the set is not put in place.
void fail_set();

// Whether the open set holds a write of path (a file under the data root
// while a set is open).
bool set_holds(const std::string& path);
// In an open set, a file under the data root written whole is held in
// memory until the set commits (bytes its new contents); false when no set
// holds it (the caller writes it in place).
bool hold_written(const std::string& path, std::vector<uint8_t>&& bytes);
// A stream reading path's held bytes while it is held in the open set;
// null when it is not.
FILE* open_held(const std::string& path);
// The held bytes of path when the open set holds it (gone: removed in it).
const std::vector<uint8_t>* held_bytes(const std::string& path, bool& gone);
// Whether path is held in the open set.
bool is_held(const std::string& path);
// Whether path is removed in the open set (it is still on disk until the
// set commits, and reads as absent meanwhile).
bool is_held_removed(const std::string& path);
// Whether the set being made holds the file at all (written or removed).
bool is_in_set(const std::string& path);
// The names of the files the open set writes straight in folder (those it
// makes among them, not on disk yet), in the order of their last writes.
std::vector<std::string> held_names(const std::string& folder);
// In an open set, a file under the data root is removed with the set: its
// removal goes into the set's record and the file stays on disk until the
// set commits (a file removed and written again the same day is written in
// place). 1 held, 0 refused (the league's owner or the undo hook), -1 not
// in a set: the caller removes it now.
int remove_held(const std::string& path);
// What the open set holds of path (its bytes or its removal) forgotten.
void drop_held(const std::string& path);
// While a set is open: the keyed file at path, opened on its first change
// in the set and kept open, its changes committed with the set and dropped
// with it; null when no set is open (or, with the set failed, when the
// file cannot be opened).
RWFileManager* held_keyed_file(const std::string& path);
// A league file about to be written: false when the file operations say
// it is not to be (a test's crash or full disk); an open set then fails.
bool change_allowed(const std::string& path);
// Whether the file at path is known durable (or held by the journal), as
// written whole by this process since it last changed outside a set; and
// the note that it is.
bool is_settled(const std::string& path);
void note_durable(const std::string& path);

// Before the file at path changes: outside a set, when the day journal
// holds it, every file the journal holds is made durable and the journal
// goes, so that carrying the journal in again never undoes the change. In
// a set or not, the next set journals the file whole (unless it is written
// whole and made durable first). An unsettled journal is carried in again
// first; while it cannot be, a change of a file or league it holds is
// refused (false), and the user told why.
bool settle_journal(const std::string& path);
// At a start: a day journal a crash left is carried into its files, which
// are made durable, and removed (one that cannot be yet is held,
// unsettled; one that never can is moved aside); temporary files of
// processes that ended are removed.
void recover_files();

}  // namespace host
