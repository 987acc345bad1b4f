// How the host stand-in's messages reach the user interface copies, and the
// set-up the host program (and tests) does before anything else: the data
// root, the random streams, the acting side.
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstdint>

#include "host/export.h"

class TslClock;
struct s_dir;

// Told before the host writes, replaces, renames or deletes a file in one
// of its folders: the folder (a record the hook may copy) and the file's
// base name as it stands on disk, or as it will be created. A user
// interface copy installs it for its side while an undo operation runs, so
// that the operation keeps the file's old bytes (beforeChange, told of its
// own side's changes) and learns which of its files the other side changes
// after it (otherChange: such a file is no longer the operation's to put
// back).
struct HostFileHooks {
    void* context;
    void (*beforeChange)(void* context, s_dir* dir, const char* name);
    void (*otherChange)(void* context, s_dir* dir, const char* name);
};

// Each user interface copy installs these for its side (0 the host user's,
// 1 the remote user's). Texts arrive as plain data.
struct HostMessageHooks {
    void* context;
    void (*error)(void* context, const char* text);
    int (*ask)(void* context, const char* title, const char* heading, const char* text,
               const char* const* labels, int cancel, int fixed, int hostAnswers);
    int (*print)(void* context, int code, int count, const char* text, int colour, int heading);
    void (*heading)(void* context);
    // Called by playdelay before it waits (lets the screen process events).
    void (*idle)(void* context);
    void (*cursor)(void* context, int wait);
    // Non-zero while this copy has a report box taking report output; null
    // means the copy always takes it.
    int (*reportBox)(void* context);
    // A message about the club this copy's user manages (its pitcher is
    // tired), shown to him without waiting for his answer: nobody's play
    // is held by it. Null: the error hook shows it.
    void (*notice)(void* context, const char* text);
};

extern "C" {

// Installs a side's hooks (null removes them); answers the previous ones.
// errormessage and emessage go to the acting side (the other side when it
// has none, stderr when neither has); askuser to the host user's side, which
// asks both users; printit and printheading to the side whose report box
// takes report output (both: the acting side; none: dropped); the idle hook
// of the host user's side (else the remote one's) runs while playdelay waits.
// A message about one club (clubmessage) goes to the side whose user
// manages the club, whoever acts (the other side when it has no hooks).
DOVO_API const HostMessageHooks* host_set_message_hooks(int side, const HostMessageHooks* hooks);

// Installs a side's file hooks (null removes them); answers the previous
// ones. The host tells the acting side's beforeChange and the other side's
// otherChange.
DOVO_API const HostFileHooks* host_set_file_hooks(int side, const HostFileHooks* hooks);

// The data root: argument (e.g. --data-root=DIR), else the environment
// variable DOVOVAVO_DATA, else "~/.dovovavo". Answers 0 when the path is
// empty or not absolute after expansion.
DOVO_API int host_set_data_root(const char* path);
DOVO_API const char* host_data_root(void);
// Reads "--data-root DIR" / "--data-root=DIR" from argv when present, else
// the environment; sets the root and runs InitializeDirectories.
DOVO_API int host_init_from_args(int argc, char** argv);

// The random streams: the game's (every draw of play resolution) and the
// other (screen builds and anything else). randomly draws from the stream
// in use.
enum HostRandomStream : int { HOST_RANDOM_GAME = 0, HOST_RANDOM_OTHER = 1 };
DOVO_API int host_set_random_stream(int stream);
// Fixes the seeds seedrandnum uses from now on (tests); 0 and 0 return to
// seeds from the clock.
DOVO_API void host_fix_random_seeds(uint64_t game, uint64_t other);

// The side a handler runs for (0 host user, 1 remote user); dispatchers set
// it for the length of a handler. Answers the previous one.
DOVO_API int host_set_acting_side(int side);
DOVO_API int host_acting_side(void);

// Installs the clock playdelay waits on (null: the system clock); the host
// program gives the same clock to every library it loads.
DOVO_API void host_set_clock(TslClock* clock);

// Writes the sample league "Demo" and the artwork into the data root's
// folders (InitializeDirectories first), and the league "Northern Circuit"
// with its half-played season as the build played it. Non-zero on
// success; existing files are replaced.
DOVO_API int host_make_sample(void);
// Writes the whole sample and plays the season league's first
// playingDays playing days (negative: its half season) into the data root,
// as the build does once. Non-zero on success.
DOVO_API int host_make_season_sample(int playingDays);

// File operations for crash tests (installed through host_set_file_ops):
// a kill falls on the n-th write of a league file from now (0 the next)
// and every write after it fails as it would in a killed process: a
// replaced file keeps its old bytes, a keyed file commits nothing. n < 0:
// no kill. Answers the writes counted since the last call.
DOVO_API int host_kill_writes_from(int n);
// File operations for crash tests (installed through host_set_file_ops):
// the process kills itself (SIGKILL) at its n-th file step from now (0 the
// next; n < 0 never): each league write, and each write, flush, truncation
// and removal of a set's commit and of a crash's recovery at a start (a
// write is cut at half its bytes). Answers the steps counted since the
// last call.
DOVO_API int host_die_at_file_step(int n);

// The file operations of the host's writes: a league file about to be
// written (change: 0 to go on), and the day journal's own write and flush
// and each file's write, flush, truncation and removal as a set is put in
// place or a journal is carried in. Each answers as its system call does
// (pwritev, fdatasync or fsync, ftruncate, unlinkat): -1 with errno set
// when it fails. A member left null is the system's own. A test swaps them
// to fail one as a full disk would, or to end the process at one as a
// crash would.
struct HostFileOps {
    void* context;
    int (*change)(void* context, const char* path);
    ssize_t (*write)(void* context, int fd, const struct iovec* pieces, int count, off_t at);
    int (*flush)(void* context, int fd, int folder);
    int (*truncate)(void* context, int fd, off_t size);
    int (*remove)(void* context, int folder, const char* name);
};
// Installs ops (null: the system's own); answers the ones installed before.
DOVO_API const HostFileOps* host_set_file_ops(const HostFileOps* ops);

// How long before a look at a file or folder its last change must be for
// what was read of it (a file's bytes, a folder's names) to be kept and
// taken again while it stays as it was: the file system's clock may stamp
// changes made within one of its ticks alike. Nanoseconds; answers the
// margin before. Tests that prove what is done with a kept file set a
// negative one (every file kept at once).
DOVO_API long long host_set_settled_margin(long long ns);

}  // extern "C"
