// The writers of a league's past seasons: season records into the
// encyclopedia file and real league totals into "legtot.fil".
#include "host/season_files.h"

#include "host/internal.h"
#include "platform/rw/rwbtree.h"
#include "platform/rw/rwfile.h"

namespace host {

int write_encyclopedia(s_dir& dir, const char* file, const std::vector<EncRecord>& records) {
    const std::string path = join(dir, file);
    if (path.empty() || !before_change(path)) return -1;
    RWFileManager f(path.c_str());
    if (!f.isValid()) return -1;
    RWBTreeOnDisk tree(f, 10, 0, enc::kKeyLength, 0, RWNIL, 0, 10, 10);
    if (!tree.isValid()) return -1;
    int written = 0;
    for (const EncRecord& r : records) {
        // A record with an empty key, a key over 26 characters or no bytes is skipped and not
        // counted; it does not fail the run.
        if (r.key.empty() || r.key.size() > enc::kKeyLength || r.value.empty()) continue;
        RWCString found;
        RWstoredValue at = RWNIL;
        // Keys inserted earlier in this loop are found too, so a repeat within the records is also
        // skipped.
        if (tree.findKeyAndValue(r.key.c_str(), found, at)) continue;  // the first of a key stays
        // The tree stores only the file offset of the record's bytes, so the space must be
        // allocated before the key goes in.
        at = f.allocate(r.value.size());
        if (at == RWNIL || tree.insertKeyAndValue(r.key.c_str(), at) != 1) return -1;
        if (!f.SeekTo(at) || !f.Write(r.value.data(), r.value.size())) return -1;
        ++written;
    }
    // 0 is a success in which no record was added; only -1 means failure.
    return f.Flush() ? written : -1;
}

bool write_league_totals(s_dir& dir, const std::vector<LTOT>& records) {
    Bytes bytes;
    // The images are joined with no header or separator, so two records make 532 bytes.
    for (const LTOT& r : records) bytes.insert(bytes.end(), r.b, r.b + LTOT::kSize);
    const std::string path = join(dir, kLeagueTotalsFile);
    return !path.empty() && write_atomic(path, bytes.data(), bytes.size());
}

}  // namespace host
