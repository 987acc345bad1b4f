/*
 * Keeps a league file that starts with a 16-bit count, followed by player records of one fixed
 * size. The C-linkage calls open the shared stream rstatsf through openclosetradedstats, work on
 * it and close it before they return, while the functions in host touch only bytes and records in
 * memory. Appending joins the two: the whole file is loaded, the memory functions find or number
 * the player, and just the new record and the count are written. Record numbers start at 1, list
 * positions at 0. Changes replace the file on closing, so a failed write has to end in dropchange,
 * not in a plain close.
 */
#include "host/traded_stats.h"

#include <strings.h>

#include <cstring>

#include "host/functions.h"
#include "host/internal.h"

namespace {

constexpr const char* kReadFailed = "File seek on traded stats read failed!";
constexpr const char* kWriteFailed = "File seek on traded stats write failed!";
constexpr const char* kFull = traded_file::kFullMessage;

int io_stats(FILE* f, playerst* rec, int mode) { return IO_playerst(f, rec, mode); }

// Leaves the file as it was after an update that failed: opening the file
// again drops the unfinished copy without putting it in the file's place.
void dropchange() {
    // Mode 4 by itself would put the half-written copy in place, so it runs only after reopening
    // in mode 0 has succeeded.
    if (openclosetradedstats(0)) openclosetradedstats(4);
}

// The count at the head of the open file; -1 when it cannot be read or
// does not match the file's size.
int opencount() {
    if (!rstatsf || std::fseek(rstatsf, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(rstatsf);
    int16_t count = 0;
    if (std::fseek(rstatsf, 0, SEEK_SET) != 0 || !IO_SI(rstatsf, &count, IO_READ)) return -1;
    // A file longer than its count needs is accepted, one cut short is not. A negative stored
    // count can pass this test and is returned as it stands, so callers must test for below zero,
    // not just for -1.
    if (size < traded_file::kHeader + traded_file::kRecord * long(count)) return -1;
    return count;
}

// The number in byte 9 takes no part, so a record that has not been numbered yet can still be
// matched.
bool sameidentity(const playerst& a, const playerst& b) {
    return a.year() == b.year() && a.type() == b.type() && a.initial() == b.initial() &&
           strcasecmp(a.abbrev().c_str(), b.abbrev().c_str()) == 0 &&
           strcasecmp(a.lastName().c_str(), b.lastName().c_str()) == 0;
}

// Reads the record at the start of record `index` (0-based) after the
// count check; the offset it starts at into *offset.
int readtradedat(int index, playerst* out, long* offset) {
    if (!out || !openclosetradedstats(0)) return 0;
    const int count = opencount();
    const long at = traded_file::offset_of_position(index);
    // Reading into a local record leaves *out and *offset untouched on every failure.
    playerst rec;
    // The index is proved before the seek: with a count of 3, positions 0 to 2 pass and 3 is
    // refused.
    if (count < 0 || index < 0 || index >= count || std::fseek(rstatsf, at, SEEK_SET) != 0) {
        errormessage(kReadFailed);
        openclosetradedstats(4);
        return 0;
    }
    const int ok = IO_batterst(rstatsf, &rec, IO_READ);
    openclosetradedstats(4);
    if (!ok) return 0;
    *out = rec;
    if (offset) *offset = at;
    return 1;
}

}  // namespace

extern "C" {

int IO_batterst(FILE* f, batterst* rec, int mode) { return io_stats(f, rec, mode); }
int IO_pitcherst(FILE* f, pitcherst* rec, int mode) { return io_stats(f, rec, mode); }

// Number 0 becomes position -1, which the range check refuses.
int readtradednumber(int n, playerst* out) { return readtradedat(n - 1, out, nullptr); }

int readtradedposition(int p, playerst* out, long* offset) { return readtradedat(p, out, offset); }

int writetradedrecord(long offset, const playerst* rec, int pitcher) {
    if (!rec || !openclosetradedstats(2)) return 0;
    const int count = opencount();
    const long first = traded_file::kHeader;
    // With a count of 3, first + 2 * kRecord is the last offset accepted; first + 3 * kRecord
    // gives index 3 and fails. A count of -1 fails as well, since no index is below it.
    const bool startsrecord = offset >= first && (offset - first) % traded_file::kRecord == 0 &&
                              (offset - first) / traded_file::kRecord < count;
    if (count < 0 || !startsrecord || std::fseek(rstatsf, offset, SEEK_SET) != 0) {
        errormessage(kWriteFailed);
        dropchange();
        return 0;
    }
    // The serialisers take a pointer they may write through, so the caller's const record is
    // copied first.
    playerst copy = *rec;
    const int ok = pitcher ? IO_pitcherst(rstatsf, &copy, IO_WRITE) : IO_batterst(rstatsf, &copy, IO_WRITE);
    // Closing puts the changed copy in the file's place; after a failed
    // write the copy is dropped instead.
    if (!ok) {
        dropchange();
        return 0;
    }
    // The change takes effect at the close, so its result decides whether the write succeeded.
    return openclosetradedstats(4);
}

int readalltradedstats(playerst* out, int max) {
    if (!openclosetradedstats(0)) return -1;
    const int count = opencount();
    if (count < 0) {
        openclosetradedstats(4);
        return -1;
    }
    // This is the count in the file, not the number copied out: with 40 records and a max of 25,
    // tradedplayers is 40 and the result 25. A record that fails to read also ends the loop early.
    tradedplayers = int16_t(count);
    std::fseek(rstatsf, traded_file::kHeader, SEEK_SET);
    int n = 0;
    playerst rec;
    for (; n < count && n < max && out && IO_batterst(rstatsf, &rec, IO_READ); ++n) out[n] = rec;
    openclosetradedstats(4);
    return n;
}

int appendtradedplayer(playerst* rec) {
    if (!rec) return 0;
    std::vector<uint8_t> bytes;
    std::vector<playerst> records;
    // A file that will not open counts as empty, so the first player gets number 1; one that opens
    // but does not parse stops the append.
    if (openclosetradedstats(0)) {
        std::fseek(rstatsf, 0, SEEK_END);
        const long size = std::ftell(rstatsf);
        bytes.resize(size > 0 ? size_t(size) : 0);
        std::fseek(rstatsf, 0, SEEK_SET);
        const bool read = bytes.empty() || std::fread(bytes.data(), 1, bytes.size(), rstatsf) == bytes.size();
        openclosetradedstats(4);
        if (!read || !host::parse_traded(bytes, records)) return 0;
    }
    // A player already present only has his number copied into rec; the stored record is not
    // overwritten.
    if (const int n = host::find_traded(records, *rec)) {
        rec->set_multiTeam(n);
        return n;
    }
    const int n = host::add_traded(records, *rec);
    if (!n) return 0;
    // The new record first, then the count that makes it part of the file;
    // the file changes whole when it is closed.
    if (!openclosetradedstats(records.size() == 1 ? 1 : 3)) return 0;
    int16_t count = int16_t(n);
    // With three records in the file, n is 4: the record goes directly after the third, and the
    // count then becomes 4.
    bool ok = std::fseek(rstatsf, traded_file::offset_of_number(n), SEEK_SET) == 0 &&
              IO_batterst(rstatsf, rec, IO_WRITE) && std::fseek(rstatsf, 0, SEEK_SET) == 0 &&
              IO_SI(rstatsf, &count, IO_WRITE);
    if (!ok) {
        dropchange();
        return 0;
    }
    return openclosetradedstats(4) ? n : 0;
}

}  // extern "C"

namespace host {

bool parse_traded(const std::vector<uint8_t>& bytes, std::vector<playerst>& out) {
    out.clear();
    if (bytes.empty()) return true;
    if (bytes.size() < size_t(traded_file::kHeader)) return false;
    const int count = le::i16(bytes.data(), 0);
    // The offset of position `count` is the first byte after the last record, hence the smallest
    // size the file may have.
    if (count < 0 || count > traded_file::kMaxRecords ||
        bytes.size() < size_t(traded_file::offset_of_position(count)))
        return false;
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        std::memcpy(out[size_t(i)].b, bytes.data() + traded_file::offset_of_position(i), traded_file::kRecord);
    return true;
}

std::vector<uint8_t> traded_bytes(const std::vector<playerst>& records) {
    std::vector<uint8_t> out(size_t(traded_file::offset_of_position(int(records.size()))));
    le::put16(out.data(), 0, unsigned(records.size()));
    for (size_t i = 0; i < records.size(); ++i)
        std::memcpy(out.data() + traded_file::offset_of_position(int(i)), records[i].b, traded_file::kRecord);
    return out;
}

int find_traded(const std::vector<playerst>& records, const playerst& rec) {
    for (size_t i = 0; i < records.size(); ++i)
        if (sameidentity(records[i], rec)) return int(i) + 1;
    return 0;
}

int add_traded(std::vector<playerst>& records, playerst& rec) {
    // Checking before numbering keeps the number within its byte: after 254 records the next gets
    // 255, and after 255 it is refused.
    if (records.size() >= size_t(traded_file::kMaxRecords)) {
        errormessage(kFull);
        return 0;
    }
    rec.set_multiTeam(int(records.size()) + 1);
    records.push_back(rec);
    return int(records.size());
}

}  // namespace host
