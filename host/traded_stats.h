// The traded statistics file of the current league (one record for every
// player who has played for more than one club this season): its
// serialisers, and each read and write its users make, every one opening
// the file, working and closing it again. A record number or position
// outside the count the file holds is refused, as is a 256th record (a
// record's number is kept in one byte).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "host/export.h"
#include "host/records/traded_records.h"

extern "C" {
// One record at the stream's position: mode 0 reads, 2 writes, 5 with no
// record answers the record's size. The two forms share one byte image.
DOVO_API int IO_batterst(FILE* f, batterst* rec, int mode);
DOVO_API int IO_pitcherst(FILE* f, pitcherst* rec, int mode);

// Record number n (1 to the count) into out. 0 when the file cannot be
// opened (no message) or when n is not in it or the seek fails ("File
// seek on traded stats read failed!").
DOVO_API int readtradednumber(int n, playerst* out);
// The record at list position p (0-based, file order) into out, and its
// offset in the file for writing it back; the failures of
// readtradednumber.
DOVO_API int readtradedposition(int p, playerst* out, long* offset);
// Writes rec over the record that starts at offset (with the pitcher
// serialiser when pitcher is set). Nothing is written when the file cannot
// be opened for update, or when offset is not the start of a record it
// holds ("File seek on traded stats write failed!").
DOVO_API int writetradedrecord(long offset, const playerst* rec, int pitcher);
// Every record in file order into out (at most max); the count into
// tradedplayers. The number of records read, or -1 when the file cannot be
// opened or is damaged.
DOVO_API int readalltradedstats(playerst* out, int max);
// The append rule: a record with the player's identity (season year, type
// letter, club abbreviation and last name without regard to case, first
// initial) keeps its number; otherwise the player's record is appended
// under the next number. rec's byte 9 gets the number; 0 for a failure
// (the file full at 255 records: "The traded statistics file holds 255
// players; no more can be added.").
DOVO_API int appendtradedplayer(playerst* rec);
}

namespace host {
// The traded file's bytes as a trade changes them in memory before every
// file it touches is written at once: the records of a whole file (a
// missing file is empty). False for a file whose count does not match its
// size.
bool parse_traded(const std::vector<uint8_t>& bytes, std::vector<playerst>& out);
std::vector<uint8_t> traded_bytes(const std::vector<playerst>& records);
// The number of the record with rec's identity, or 0.
int find_traded(const std::vector<playerst>& records, const playerst& rec);
// Adds rec under the next number (byte 9 set); 0 when the file is full.
int add_traded(std::vector<playerst>& records, playerst& rec);
}  // namespace host
