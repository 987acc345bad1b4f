// The schedule editor's own copy of a league's schedule: 250 days of 30
// game slots, each with the day record's four fields and the two starting
// pitchers (kept in the clubs' computer-manager records, not in the
// schedule file). The copy is read from and written to "%s.sch" and the
// rosters, and exported to and imported from text, here; the editor's
// window only shows and changes it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/league_records.h"

// Status values of a slot in the copy.
inline constexpr int kStatusEmpty = -3;   // no game
inline constexpr int kStatusNew = -2;     // added, status not chosen yet
inline constexpr int kStatusHold = -1;
inline constexpr int kStatusAuto = 0;
inline constexpr int kStatusManual = 1;
inline constexpr int kStatusPlayed = 2;   // and above

struct ScheduleSlot {
    int8_t visitors = -1;
    int8_t home = -1;
    int8_t flag = -1;
    int16_t status = kStatusEmpty;
    uint8_t visitorStarter = 0;
    uint8_t homeStarter = 0;

    // A slot the file keeps: both clubs, a flag and a chosen status.
    bool Kept() const { return visitors != -1 && home != -1 && flag != -1 && status > kStatusNew; }
    bool Played() const { return status < kStatusNew || status > kStatusManual; }
};

struct ScheduleDay {
    uint8_t transaction = 0;
    std::array<ScheduleSlot, sched::kSlots> slots{};
};

struct ScheduleCopy {
    std::array<ScheduleDay, sched::kDays> days{};

    // Every slot of every day empty (transaction flags kept).
    void ClearGames();
    // The first slot of day d whose visiting or home club is none (-1),
    // or -1 when the day is full.
    int FreeSlot(int d) const;
};

// Reads the current league's "%s.sch" from the roster folder into copy. A
// file that does not exist gives empty days. False (after "Error reading
// schedule file") when a record cannot be read. firstDay: the first day
// with an Auto or Manual game, else the first with a Hold game, else -1.
bool readschedulefile(ScheduleCopy& copy, int* firstDay);
// The starting pitchers from the rosters of the league's clubs in use;
// false when a roster cannot be read.
bool readschedulestarters(ScheduleCopy& copy);
// Writes the copy to "%s.sch" through the host's schedule writer, which
// puts the file in place only once it is whole; lastGameDay gets the last
// day that keeps a game (-1 none). False when the file could not be
// written (the old file stays).
bool writeschedulefile(const ScheduleCopy& copy, int* lastGameDay);
// Writes the starters into the rosters of the clubs in use (a club whose
// roster cannot be read is skipped).
void writeschedulestarters(const ScheduleCopy& copy);

// "%sSC.TXT" in the export folder; false after its message.
bool exportschedule(const ScheduleCopy& copy);
// Reads an import file: the copy is cleared, the lines go in until the
// end or the first bad line (its message shown); the lines whose starting
// pitchers are not found go to the starting pitcher file (an open stream
// or null). Answers the number of lines taken.
int importschedule(ScheduleCopy& copy, FILE* in, FILE* pitchers);

// The club slot in use whose abbreviation is text (without regard to
// case), -1 for none (an empty text names no club).
int clubbyabbreviation(const std::string& text);
