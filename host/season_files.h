// The writers of a league's past seasons (the records: season_records.h).
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "host/league_io.h"
#include "host/season_records.h"

namespace host {

// One season record of the encyclopedia: its key and its bytes.
struct EncRecord {
    std::string key;
    Bytes value;
};
// Adds the records to the encyclopedia file of the folder, in one commit;
// a key already in the file keeps its record. The records written, or -1.
int write_encyclopedia(s_dir& dir, const char* file, const std::vector<EncRecord>& records);
// Replaces "legtot.fil" of the folder with the records.
bool write_league_totals(s_dir& dir, const std::vector<LTOT>& records);

}  // namespace host
