// The layout of one ballpark's game screen and the keyed file that keeps
// it: where the picture and each info box stand, what the screen shows,
// its point sizes and the two team colours. One 96-byte record per park
// key ("bp012d", "bp012n", ...) and one under "Default" for every park
// without a record of its own, in "BParkb.FLD" in the data directory.
#pragma once

#include <cstdint>
#include <filesystem>

#include "host/park_layout.h"

class RWFileManager;
class RWBTreeOnDisk;



// Opens the park layout file at path (made when missing) with its index,
// into file and index. A pair already open on that file is kept as it is:
// the file is never opened twice; a pair open on another file is deleted
// first. False when the file cannot be used (the pair is then null).
bool openparklayoutfile(const std::filesystem::path& path, RWFileManager*& file, RWBTreeOnDisk*& index);
// Deletes the pair (the index first) and nulls both.
void closeparklayoutfile(RWFileManager*& file, RWBTreeOnDisk*& index);

// Reads the record of key into out, or the "Default" record when the key
// has none; an empty file gets a "Default" record with the creation values.
// A record that cannot be read is rewritten in its own place (from
// "Default" when that one reads). Without a usable file out gets the
// creation values and nothing is written.
void loadparklayout(RWFileManager* file, RWBTreeOnDisk* index, const char* key, ParkLayout& out);
// Writes the record under key (its own place when the key has one, else a
// new one) and commits the file. False when it could not be written.
bool storeparklayout(RWFileManager* file, RWBTreeOnDisk* index, const char* key, const ParkLayout& record);

// What the copy to every park writes: the source's groups whose flag is
// set (nonzero), into the records of file.
struct ParkLayoutCopyRequest {
    const ParkLayout* source = nullptr;
    RWFileManager* file = nullptr;
    int16_t copyOptions = 0;
    int16_t copyPlaces = 0;
    int16_t copyColours = 0;
};
// One entry of the file's index (key not used): the record at offset takes
// the request's groups and is written back and flushed; a record that
// cannot be read is left as it is.
void copyparklayoutrecord(const char* key, long offset, void* request);
// Every record of the file, "Default" included, through
// copyparklayoutrecord. False when the file is not usable.
bool copyparklayouts(RWFileManager* file, RWBTreeOnDisk* index, const ParkLayoutCopyRequest& request);
