// The day journal and the sets of league file writes it commits (what
// they promise: host/day_journal.h).
#include "host/day_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_set>

#include "host/club_files.h"
#include "host/file_ops.h"
#include "host/flush_together.h"
#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/stats_adders.h"
#include "platform/rw/rwfile.h"
#include "platform/rw/rwkeyed_store.h"
#include "platform/rw/write_pieces.h"

namespace host {

namespace {

bool writeall(int fd, const uint8_t* p, size_t n, uint64_t at) {
    while (n > 0) {
        const iovec piece{const_cast<uint8_t*>(p), n};
        const ssize_t w = ops_write(fd, &piece, 1, at);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
        at += uint64_t(w);
    }
    return true;
}

// The pieces' bytes one after the other from offset at, through the file
// operations.
bool writeallv(int fd, const std::vector<iovec>& all, uint64_t at) {
    std::vector<iovec> pieces(all);
    return rwkeyed::write_pieces(fd, pieces, at, ops_write);
}

// Runs of bytes, each at its offset. With the file's whole new bytes at
// hand, runs with no page of the file between them that neither touches
// go as one write: the bytes between are the file's own already, and one
// call copies each page once where a call a run would copy it again for
// each run in it (a stats file changes in a dozen places a day).
constexpr uint64_t kFilePage = 4096;
bool writeruns(int fd, const std::vector<iovec>& runs, const std::vector<uint64_t>& offsets,
               const uint8_t* whole = nullptr) {
    bool ok = true;
    for (size_t i = 0; ok && i < runs.size();) {
        const uint64_t from = offsets[i];
        uint64_t to = from + runs[i].iov_len;
        size_t next = i + 1;
        // The page after the last one the runs so far touch, at most.
        while (whole && next < runs.size() && offsets[next] / kFilePage <= (std::max<uint64_t>(to, 1) - 1) / kFilePage + 1) {
            to = std::max(to, offsets[next] + runs[next].iov_len);
            ++next;
        }
        const uint8_t* bytes = whole ? whole + from : static_cast<const uint8_t*>(runs[i].iov_base);
        ok = writeall(fd, bytes, size_t(to - from), from);
        i = next;
    }
    return ok;
}

void syncfolder(const std::string& folder) {
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ops_flush(dfd, true);
        close(dfd);
    }
}

uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint64_t get64(const uint8_t* p) { return get32(p) | uint64_t(get32(p + 4)) << 32; }
void journal_put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put64(std::vector<uint8_t>& out, uint64_t v) {
    journal_put32(out, uint32_t(v));
    journal_put32(out, uint32_t(v >> 32));
}

// ---------------------------------------------------------------- journal
//
// A committed set is one record of the day journal, a file in the data
// root: the whole bytes of each flat file and the changed pages of each
// keyed file, with the file's path under the root. The record is appended
// and flushed once: that flush is the commit. Then the files are written
// in place, unflushed. The journal stays while its files may not yet be
// on disk: until a set asks for its files durable, the journal grows too
// big, or a file it holds is about to change outside a set. Then a flush of
// each file it holds makes them durable and the journal goes. At the next
// start a journal left behind is carried into the files again, record by
// record (each holds whole files, so carrying one in twice changes
// nothing), and a record cut short by a crash is dropped: its set never
// committed, and none of its files was touched.
//
// A record: the tag, its length (u64, the bytes after it up to the
// checksum), its entries, and a CRC-32 of the tag, length and entries. An
// entry: its kind ('F' flat, 'R' flat in runs, 'K' keyed), the path's
// length (u16) and the path, then for 'F' the size (u64) and the bytes,
// for 'R' the size (u64), the runs' count (u32) and each run as its offset
// (u64), its length (u32) and its bytes, for 'K' the file's page count
// (u32), the pages' count (u32) and each page as its number (u32) and its
// bytes, for 'k' (keyed in runs) the file's page count (u32), the pages'
// count (u32) and each page as its number (u32), its runs' count (u32) and
// each run as its offset in the page (u32), its length (u32) and its bytes,
// and for 'D' (a file removed) nothing more: carried in, the file goes if
// it is there.
//
// A flat file already on disk is journalled and written as the runs of its
// bytes that differ from what the file holds, and the new size: a day
// changes a few bytes of most of its files (a status in the schedule, a
// club's record in the league file, line scores added at the end). Runs
// carried in again leave the same file too, since the records are carried
// in in order and the first record of a journal finds each file as it was
// made durable. A file changed outside a set since it was last made durable
// (a stream written straight to it) is journalled whole. A keyed file's
// changed pages go in as the runs that differ from the pages on disk, in
// the same way (the keyed file's own commits are flushed): a game adds one
// line to a player's game log, a few bytes of a page. A page written in
// place only in part by a crash still holds, at every byte outside the
// runs, the bytes both before and after share.
constexpr char kJournalName[] = ".dvday";
constexpr uint8_t kRecordTag[8] = {'D', 'V', 'D', 'A', 'Y', 'J', '1', 0};
constexpr size_t kJournalKept = size_t(16) << 20;  // made durable past this
constexpr size_t kJournalMax = size_t(1) << 30;    // a file journalled at most
// The most a journal can hold: a set that would grow it past this is not
// committed, and a journal bigger than this is refused unread.
constexpr uint64_t kJournalFileMax = uint64_t(256) << 20;
constexpr size_t kPageEntry = 4 + rwkeyed::kPageSize;

std::string rootfolder() { return host_data_root(); }
std::string journalpath() { return rootfolder() + "/" + kJournalName; }

// The path under the data root of a file in it (each part a base name),
// else empty: a file elsewhere is not held in a set.
std::string underroot(const std::string& path) {
    const std::string root = rootfolder();
    if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/')
        return {};
    const std::string rel = path.substr(root.size() + 1);
    size_t at = 0;
    while (at <= rel.size()) {
        const size_t slash = std::min(rel.find('/', at), rel.size());
        if (!is_base_name(rel.substr(at, slash - at).c_str())) return {};
        at = slash + 1;
    }
    return rel.size() <= 0xffff ? rel : std::string();
}

struct JournalEntry {
    char kind;
    std::string rel;
    const uint8_t* bytes;
    size_t size;
    uint32_t pages;  // 'K': the file's page count
    // 'R': the file's size after, and the runs (their bytes in `bytes`)
    uint64_t fileSize = 0;
    std::vector<iovec> runs;
    std::vector<uint64_t> offsets;
    // Known only while a set commits: the file's new bytes whole (the runs
    // point into them), and the file opened to be written in place with
    // its size then (-1: not opened yet; absent: not there when looked for).
    const uint8_t* whole = nullptr;
    int fd = -1;
    int64_t onDisk = -1;
    bool absent = false;
};
constexpr size_t kRunHead = 8 + 4;
// The error of a journal's file that is there but is no file (a folder, a
// link, a device).
constexpr int kNotAFile = EMEDIUMTYPE;

// One record's entries, read from bytes [p, p + n); false when any does not
// hold together or names a path outside the root.
bool parseentries(const uint8_t* p, size_t n, std::vector<JournalEntry>& out) {
    size_t at = 0;
    while (at < n) {
        if (n - at < 3) return false;
        JournalEntry e{char(p[at]), {}, nullptr, 0, 0, 0, {}, {}, nullptr, -1, -1, false};
        const size_t len = size_t(p[at + 1]) | size_t(p[at + 2]) << 8;
        at += 3;
        if (n - at < len) return false;
        e.rel.assign(reinterpret_cast<const char*>(p + at), len);
        at += len;
        if (underroot(rootfolder() + "/" + e.rel) != e.rel) return false;
        if (e.kind == 'F') {
            if (n - at < 8) return false;
            const uint64_t size = get64(p + at);
            at += 8;
            if (n - at < size) return false;
            e.bytes = p + at;
            e.size = size_t(size);
        } else if (e.kind == 'R') {
            if (n - at < 12) return false;
            e.fileSize = get64(p + at);
            const uint32_t count = get32(p + at + 8);
            at += 12;
            e.bytes = p + at;
            if (e.fileSize > kJournalMax || (n - at) / kRunHead < count) return false;
            size_t run = 0;
            for (uint32_t i = 0; i < count; ++i) {
                if (n - at - run < kRunHead) return false;
                const uint64_t offset = get64(e.bytes + run);
                const uint32_t length = get32(e.bytes + run + 8);
                run += kRunHead;
                if (n - at - run < length || offset > e.fileSize || length > e.fileSize - offset) return false;
                e.runs.push_back({const_cast<uint8_t*>(e.bytes + run), length});
                e.offsets.push_back(offset);
                run += length;
            }
            e.size = run;
        } else if (e.kind == 'K') {
            if (n - at < 8) return false;
            e.pages = get32(p + at);
            const uint64_t count = get32(p + at + 4);
            at += 8;
            if (e.pages > rwkeyed::kMaxPages || count > e.pages || (n - at) / kPageEntry < count) return false;
            e.bytes = p + at;
            e.size = size_t(count) * kPageEntry;
            for (size_t i = 0; i < count; ++i) {
                const uint8_t* entry = e.bytes + i * kPageEntry;
                const uint8_t* page = entry + 4;
                const uint32_t number = get32(entry);
                if (number >= e.pages || get32(page + rwkeyed::kPageData) != rwkeyed::crc32(page, rwkeyed::kPageData) ||
                    get32(page + rwkeyed::kPageData + 4) != number)
                    return false;
            }
        } else if (e.kind == 'D') {
            e.size = 0;
        } else if (e.kind == 'k') {
            if (n - at < 8) return false;
            e.pages = get32(p + at);
            const uint32_t count = get32(p + at + 4);
            at += 8;
            if (e.pages > rwkeyed::kMaxPages || count > e.pages) return false;
            e.bytes = p + at;
            size_t used = 0;
            for (uint32_t i = 0; i < count; ++i) {
                if (n - at - used < 8) return false;
                const uint32_t number = get32(e.bytes + used), runs = get32(e.bytes + used + 4);
                used += 8;
                if (number >= e.pages || runs > rwkeyed::kPageSize) return false;
                for (uint32_t r = 0; r < runs; ++r) {
                    if (n - at - used < 8) return false;
                    const uint32_t offset = get32(e.bytes + used), length = get32(e.bytes + used + 4);
                    used += 8;
                    if (offset > rwkeyed::kPageSize || length > rwkeyed::kPageSize - offset || n - at - used < length)
                        return false;
                    e.runs.push_back({const_cast<uint8_t*>(e.bytes + used), length});
                    e.offsets.push_back(uint64_t(number) * rwkeyed::kPageSize + offset);
                    used += length;
                }
            }
            e.size = used;
        } else {
            return false;
        }
        at += e.size;
        out.push_back(std::move(e));
    }
    return true;
}

// The folders of the files one commit (or one carrying in, or one flush
// of the journal's files) writes, each opened once, part by part from the
// data root without following a link at any part, and kept open until the
// work is done: a journal's path never leads out of the root, and a day
// writes a few dozen files in a handful of folders.
class Folders {
public:
    Folders() = default;
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders() {
        for (const auto& [folder, fd] : open_) close(fd);
    }
    // The folder of the file at rel under the root (still the caller's
    // to use, never to close) and the file's own name in leaf; -1 with
    // errno set when a part is missing, a link or no folder.
    int of(const std::string& rel, std::string& leaf) {
        const size_t slash = rel.find_last_of('/');
        leaf = slash == std::string::npos ? rel : rel.substr(slash + 1);
        return folder(slash == std::string::npos ? std::string() : rel.substr(0, slash));
    }
    // The folder at rel under the root ("" the root itself).
    int folder(const std::string& rel) {
        for (const auto& [name, fd] : open_)
            if (name == rel) return fd;
        int fd = -1;
        if (rel.empty()) {
            fd = open(rootfolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } else {
            const size_t slash = rel.find_last_of('/');
            const int parent = folder(slash == std::string::npos ? std::string() : rel.substr(0, slash));
            if (parent < 0) return -1;
            fd = openat(parent, rel.substr(slash == std::string::npos ? 0 : slash + 1).c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd >= 0) open_.emplace_back(rel, fd);
        return fd;
    }

private:
    std::vector<std::pair<std::string, int>> open_;
};

// An error that no later try can mend: the journal's path leads through a
// link or names a folder or something else than a file. Any other (a full
// disk, a failing device, no permission) may pass.
bool lasting(int error) {
    return error == ELOOP || error == EISDIR || error == ENOTDIR || error == ENOENT || error == ENAMETOOLONG ||
           error == EINVAL || error == kNotAFile;
}

// Why an entry's file cannot be put in place at all (its path through a
// link, or no file there but a folder or the like), else empty; error set
// to the error met, 0 when the entry can be tried.
std::string unplaceable(const JournalEntry& e, Folders& folders, int& error) {
    std::string leaf;
    const int folder = folders.of(e.rel, leaf);
    error = folder < 0 ? errno : 0;
    if (folder < 0) return lasting(error) ? e.rel + ": a folder of it is missing or a link" : std::string();
    struct stat st;
    const bool there = fstatat(folder, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there) error = errno == ENOENT ? 0 : errno;
    if (there && !S_ISREG(st.st_mode)) {
        error = kNotAFile;
        return e.rel + (S_ISDIR(st.st_mode) ? ": a folder, not a file" : S_ISLNK(st.st_mode) ? ": a link, not a file"
                                                                                          : ": not a file");
    }
    return {};
}

// The runs of `now` that differ from `was` (what the file holds), in
// blocks of kRunBlock bytes, neighbours joined; everything past the end of
// `was` differs.
constexpr size_t kRunBlock = 256;
void changedruns(const uint8_t* was, size_t wasSize, const uint8_t* now, size_t nowSize, JournalEntry& e) {
    const size_t same = std::min(wasSize, nowSize);
    size_t at = 0;
    while (at < nowSize) {
        const size_t n = std::min(kRunBlock, nowSize - at);
        const bool differs = at + n > same || std::memcmp(was + at, now + at, n) != 0;
        if (differs) {
            if (!e.runs.empty() && e.offsets.back() + e.runs.back().iov_len == at) {
                e.runs.back().iov_len += n;
            } else {
                e.runs.push_back({const_cast<uint8_t*>(now + at), n});
                e.offsets.push_back(at);
            }
        }
        at += n;
    }
}

// The bytes of the open file fd, of the size it has.
bool readopen(int fd, uint64_t size, std::vector<uint8_t>& out) {
    if (size > kJournalMax) return false;
    out.resize(size_t(size));
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = pread(fd, out.data() + got, out.size() - got, off_t(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    return got == out.size();
}
// A file's bytes as they are on disk (not as a set holds them).
bool readondisk(const std::string& path, std::vector<uint8_t>& out) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readopen(fd, uint64_t(st.st_size), out);
    close(fd);
    return ok;
}

// The open files' flushes, handed over together when the kernel takes
// them so, else one by one.
bool flushopen(const std::vector<OpenToFlush>& open) {
    const int together = ops_flush_is_system() ? flush_together(open) : -1;
    if (together >= 0) return together == 1;
    bool ok = true;
    for (const OpenToFlush& f : open) ok = ops_flush(f.fd, f.folder) == 0 && ok;
    return ok;
}

// Each file's bytes and each of their folders' names flushed to disk: the
// files' own, not the whole file system's (whose other writers could hold
// the program for seconds). A season's files made durable at once number
// in the hundreds (a play account and two result files a game), so their
// flushes are handed over together rather than each waiting for the disk
// in turn; a few hundred files are open at a time.
constexpr size_t kFlushedAtOnce = 256;
bool flushfiles(const std::vector<std::string>& paths) {
    std::vector<std::string> files(paths), folders;
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (const std::string& path : files) folders.push_back(path.substr(0, path.find_last_of('/')));
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    bool ok = true;
    Folders kept;
    std::vector<OpenToFlush> batch;
    auto flushbatch = [&] {
        ok = flushopen(batch) && ok;
        // The folders stay open in kept until the end.
        for (const OpenToFlush& f : batch)
            if (!f.folder) close(f.fd);
        batch.clear();
    };
    for (const std::string& path : files) {
        const std::string rel = underroot(path);
        std::string leaf;
        const int folder = rel.empty() ? -1 : kept.of(rel, leaf);
        const int fd = rel.empty() ? open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)
                       : folder < 0 ? -1
                                    : openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // A file a record removed lasts as its folder's names do.
        if (fd < 0) {
            ok = errno == ENOENT && ok;
            continue;
        }
        batch.push_back({fd, false});
        if (batch.size() == kFlushedAtOnce) flushbatch();
    }
    for (const std::string& folder : folders) {
        const std::string rel = folder == rootfolder() ? std::string() : underroot(folder);
        if (folder != rootfolder() && rel.empty()) continue;
        const int fd = kept.folder(rel);
        if (fd < 0) continue;
        batch.push_back({fd, true});
        if (batch.size() == kFlushedAtOnce) flushbatch();
    }
    flushbatch();
    return ok;
}

// What carrying a journal in came to: done (every whole record in place,
// made durable), later (a file could not be written now: the journal
// stays), or never (it cannot be carried in at all: why says what).
enum class Carried { done, later, never };
struct CarryOutcome {
    Carried how = Carried::done;
    std::string why;
    uint64_t whole = 0;  // the bytes of its whole records, from its start
};

bool readat(int fd, uint64_t at, size_t n, std::vector<uint8_t>& out) {
    out.resize(n);
    size_t got = 0;
    while (got < n) {
        const ssize_t r = pread(fd, out.data() + got, n - got, off_t(at + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += size_t(r);
    }
    return true;
}

// The journal file unlinked from the root (its name flushed); the error
// met, or 0. The flush that makes the removal last follows at once and is
// no step of its own: killed between the two, every file of the journal
// is durable, and carrying it in again changes nothing.
int removejournal() {
    const int root = open(rootfolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return errno;
    const int error = ops_remove(root, kJournalName) == 0 ? 0 : errno;
    if (!error) fsync(root);
    close(root);
    return error;
}

// A file written whole in a set, not yet in its place: its bytes are held
// here (and read from here) until the set commits.
struct Held {
    std::string path, rel;
    std::vector<uint8_t> bytes;
    bool gone = false;  // removed: the set removes the file on disk
};

// The league a file of a league's folders belongs to ("2026DM.LEG",
// "2026DMb.LOG"), else empty.
std::string leagueof(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string key = path.substr(slash == std::string::npos ? 0 : slash + 1, 6);
    return key.size() == 6 && is_league_key(key.c_str()) ? key : std::string();
}

// A keyed file changed in a set: it stays open with its changes in memory,
// committed with the set (its changed pages in the set's record), or
// dropped with it.
struct HeldKeyed {
    std::string path;
    std::unique_ptr<RWFileManager> file;
    bool made;  // the set made the file: dropped, it goes again
};
// The states host/day_journal.h names.
enum class SetState { idle, staging, failed };
enum class JournalState { none, written, unsettled };
// A set's held writes: files written whole, in the order of their last
// writes, and keyed files changed.
struct OpenSet {
    SetState state = SetState::idle;
    std::vector<Held> files;
    std::vector<HeldKeyed> keyed;
};

// The journal's and the sets' state, and the operations on them.
class DayJournal {
public:
    // Sets.
    void begin();
    bool end(SetEnd how);  // and the user told what the journal needs to be
    bool pause();
    bool resume();
    bool staging() const { return set_.state != SetState::idle; }
    void fail() {
        if (staging()) set_.state = SetState::failed;
    }
    // The open set's held file at path, else null; all of them.
    Held* held(const std::string& path);
    const std::vector<Held>& heldfiles() const {
        static const std::vector<Held> none;
        return staging() ? set_.files : none;
    }
    bool hold(const std::string& path, std::vector<uint8_t>&& bytes);
    int holdremoval(const std::string& path);
    void drop(const std::string& path);
    RWFileManager* keyedfile(const std::string& path);
    void notedurable(const std::string& path) { settled_.insert(path); }
    bool settledfile(const std::string& path) const { return settled_.count(path) != 0; }
    // The journal.
    bool settle(const std::string& path);
    void recover();

private:
    bool finish(SetEnd how);
    int writeentry(JournalEntry& e, Folders& folders);
    CarryOutcome carryin(int fd, std::vector<std::string>& named, std::vector<std::string>& written);
    std::string moveaside(const std::string& why);
    void forgetjournal();
    bool settlejournal();
    bool makedurable();
    bool recoverjournal();
    bool appendrecord(const std::vector<iovec>& record, size_t size);
    JournalEntry placement(const Held& h, Folders& folders, bool keepopen);
    bool commitset(bool& committed);
    void dropkeyed();
    bool heldback(const std::string& path);
    void tellunsettled();
    void tellaside();

    // The journal this process appends to, while its files may not all be
    // on disk yet (-1: none); held locked, so that no other start carries
    // it in.
    JournalState journal_ = JournalState::none;
    int fd_ = -1;
    uint64_t size_ = 0;
    std::vector<std::string> files_;  // the paths its records hold
    // Why the journal is unsettled.
    std::string why_;
    // A set tries to settle an unsettled journal once, as it begins or at
    // its first write.
    bool triedInSet_ = false;
    // A journal moved aside, to be named to the user at the next work on
    // the files of the root it was in.
    std::string notice_, noticeRoot_;
    // Flat files whose bytes on disk this process knows to be durable or
    // held by the journal: written whole by it since their last change from
    // outside a set. Only such a file is journalled as runs.
    std::unordered_set<std::string> settled_;
    OpenSet set_;
    // A set put aside while other work runs with its writes unheld.
    std::optional<OpenSet> paused_;
};

DayJournal& journal() {
    static DayJournal j;
    return j;
}

void putentryhead(std::vector<uint8_t>& out, char kind, const std::string& rel) {
    out.push_back(uint8_t(kind));
    out.push_back(uint8_t(rel.size()));
    out.push_back(uint8_t(rel.size() >> 8));
    out.insert(out.end(), rel.begin(), rel.end());
}

// A journal record made of pieces: its own small bytes (tag, length,
// entries' heads, checksum) and the files' bytes and pages where they
// already are, so that a day's megabytes are not copied to be written.
// The CRC runs over the pieces in their order.
class RecordPieces {
public:
    RecordPieces() {
        // Room for a day's heads and runs' offsets at once.
        own_.reserve(4096);
        put(kRecordTag, sizeof kRecordTag);
        length_ = own_.size();
        put64(0);
    }
    void head(char kind, const std::string& rel) {
        const size_t at = own_.size();
        putentryhead(own_, kind, rel);
        spans_.push_back({true, at, own_.size() - at});
    }
    void put64(uint64_t v) { own(8, [&] { host::put64(own_, v); }); }
    void put32(uint32_t v) { own(4, [&] { host::journal_put32(own_, v); }); }
    void bytes(const uint8_t* p, size_t n) {
        if (n) spans_.push_back({false, reinterpret_cast<size_t>(p), n});
    }
    bool empty() const { return spans_.size() == 2; }  // the tag and the length only
    size_t size() const {
        size_t n = 0;
        for (const Span& s : spans_) n += s.n;
        return n;
    }
    // The length and the checksum filled in; the pieces to write, which
    // stay good while this object and the bytes it was given stand.
    std::vector<iovec> finish(size_t& total) {
        const uint64_t length = size() - sizeof kRecordTag - 8;
        for (int i = 0; i < 8; ++i) own_[length_ + size_t(i)] = uint8_t(length >> (8 * i));
        uint32_t crc = 0;
        for (const Span& s : spans_) crc = rwkeyed::crc32_update(crc, at(s), s.n);
        put32(crc);
        total = size();
        std::vector<iovec> out;
        out.reserve(spans_.size());
        for (const Span& s : spans_) out.push_back({const_cast<uint8_t*>(at(s)), s.n});
        return out;
    }

private:
    struct Span {
        bool own;      // in own_ at `where`, else at the address `where`
        size_t where;
        size_t n;
    };
    template <typename F>
    void own(size_t n, F put) {
        const size_t at = own_.size();
        put();
        spans_.push_back({true, at, n});
    }
    void put(const uint8_t* p, size_t n) {
        own(n, [&] { own_.insert(own_.end(), p, p + n); });
    }
    const uint8_t* at(const Span& s) const {
        return s.own ? own_.data() + s.where : reinterpret_cast<const uint8_t*>(s.where);
    }
    std::vector<uint8_t> own_;
    std::vector<Span> spans_;
    size_t length_ = 0;
};

// A flat file's bytes in place, or a keyed file's pages, or a file's
// removal, its folder found through folders (the file itself already
// open when the commit opened it to compare). 0 when done, else the error
// met. The entry's file is closed.
int DayJournal::writeentry(JournalEntry& e, Folders& folders) {
    int fd = e.fd;
    int64_t size = e.onDisk;
    e.fd = -1;
    if (fd < 0) {
        std::string leaf;
        const int folder = folders.of(e.rel, leaf);
        if (folder < 0) return errno;
        if (e.kind == 'D') {
            settled_.erase(rootfolder() + "/" + e.rel);
            return ops_remove(folder, leaf.c_str()) == 0 || errno == ENOENT ? 0 : errno;
        }
        if (!e.absent) fd = openat(folder, leaf.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (e.absent || (fd < 0 && errno == ENOENT)) {
            // A file the set makes (a game's result files): its folder's
            // names, when kept, stay current with it, rather than the folder
            // being read again for the next name looked for in it. Made
            // here, it is an empty file.
            const std::string path = rootfolder() + "/" + e.rel;
            FolderNames* kept = kept_folder_names(path.substr(0, path.find_last_of('/')));
            fd = openat(folder, leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd >= 0) {
                note_made_name(kept, leaf);
                size = 0;
            } else if (errno == EEXIST && e.absent) {
                fd = openat(folder, leaf.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            }
        }
        if (fd < 0) return errno;
        if (size < 0) {
            struct stat st;
            if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                close(fd);
                return kNotAFile;
            }
            size = st.st_size;
        }
    }
    bool ok = true;
    int error = 0;
    // The first error met is the one told.
    auto did = [&](bool done) {
        if (!done && ok) error = errno ? errno : EIO;
        ok = ok && done;
    };
    if (e.kind == 'F') {
        did(writeall(fd, e.bytes, e.size, 0));
        if (ok) did(uint64_t(size) <= e.size || ops_truncate(fd, e.size) == 0);
    } else if (e.kind == 'R') {
        did(writeruns(fd, e.runs, e.offsets, e.whole));
        if (ok) did(uint64_t(size) == e.fileSize || ops_truncate(fd, e.fileSize) == 0);
    } else if (e.kind == 'k') {
        did(writeruns(fd, e.runs, e.offsets));
    } else {
        for (size_t at = 0; ok && at < e.size; at += kPageEntry)
            did(writeall(fd, e.bytes + at + 4, rwkeyed::kPageSize,
                           uint64_t(get32(e.bytes + at)) * rwkeyed::kPageSize));
    }
    close(fd);
    return ok ? 0 : error;
}

// The records of the journal open at fd, read one at a time, each whole
// one's entries written in place in order; a record cut short (and anything
// after it) never committed and is not. Every file the records name goes
// into named, each written one into written.
CarryOutcome DayJournal::carryin(int fd, std::vector<std::string>& named, std::vector<std::string>& written) {
    CarryOutcome out;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {Carried::never, "it is not a file"};
    const uint64_t size = uint64_t(st.st_size);
    if (size > kJournalFileMax)
        return {Carried::never, "it holds " + std::to_string(size) + " bytes, more than a day journal can"};
    constexpr size_t kHead = sizeof kRecordTag + 8;
    Folders folders;
    std::vector<uint8_t> b;
    int number = 0;
    uint64_t at = 0;
    while (size - at >= kHead + 4) {
        if (!readat(fd, at, kHead, b) || std::memcmp(b.data(), kRecordTag, sizeof kRecordTag) != 0) break;
        const uint64_t length = get64(b.data() + sizeof kRecordTag);
        if (length > size - at - kHead - 4) break;
        ++number;
        const std::string which = "its record " + std::to_string(number);
        if (!readat(fd, at, size_t(kHead + length + 4), b)) return {Carried::later, which + " cannot be read"};
        const size_t end = size_t(kHead + length);
        if (get32(b.data() + end) != rwkeyed::crc32(b.data(), end))
            return {Carried::never, which + " fails its checksum"};
        std::vector<JournalEntry> entries;
        if (!parseentries(b.data() + kHead, size_t(length), entries))
            return {Carried::never, which + " does not hold together"};
        for (const JournalEntry& e : entries) named.push_back(rootfolder() + "/" + e.rel);
        // A record none of whose files can be put in place is not begun.
        for (const JournalEntry& e : entries) {
            int error = 0;
            const std::string bad = unplaceable(e, folders, error);
            if (!bad.empty()) return {Carried::never, which + " names " + bad};
            if (error) return {Carried::later, e.rel + ": " + std::strerror(error)};
        }
        for (JournalEntry& e : entries) {
            const int error = writeentry(e, folders);
            written.push_back(rootfolder() + "/" + e.rel);
            if (error && lasting(error)) return {Carried::never, which + " names " + e.rel + ": " + std::strerror(error)};
            if (error && out.how == Carried::done) out = {Carried::later, e.rel + ": " + std::strerror(error)};
        }
        at += kHead + length + 4;
        out.whole = at;
    }
    return out;
}

// A journal that can never be carried in, renamed beside itself so that the
// league can be played again, with why logged beside it and told to the
// user at the next work on the files. The name it was given, or empty.
std::string DayJournal::moveaside(const std::string& why) {
    char stamp[32];
    const time_t now = time(nullptr);
    tm t{};
    gmtime_r(&now, &t);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    std::string aside;
    for (int n = 0; n < 100 && aside.empty(); ++n) {
        std::string name = rootfolder() + "/" + kJournalName + "-unusable-" + stamp;
        if (n) name += "-" + std::to_string(n);
        if (renameat2(AT_FDCWD, journalpath().c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) aside = name;
        else if (errno != EEXIST) break;
    }
    const std::string line = std::string(stamp) + " " + journalpath() + (aside.empty() ? " could not be moved" : " moved to " + aside) + ": " + why + "\n";
    std::fputs(("dovovavo: the day journal " + line).c_str(), stderr);
    const int log = open((rootfolder() + "/" + kJournalName + "-unusable.log").c_str(),
                         O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (log >= 0) {
        (void)!::write(log, line.data(), line.size());
        close(log);
    }
    noticeRoot_ = rootfolder();
    notice_ = "The day journal " + journalpath() + " could not be carried into the league files (" + why +
                      "), so the days it holds are not in them. " +
                      (aside.empty() ? std::string("It could not be moved aside.")
                                     : "It was moved aside to " + aside + ", and play goes on.");
    return aside;
}

// The journal this process holds, forgotten (its file stays as it is).
void DayJournal::forgetjournal() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    size_ = 0;
    journal_ = JournalState::none;
    files_.clear();
    why_.clear();
}

// An unsettled journal this process holds, carried in again, made durable
// and removed: true once it is gone. A journal that can never be carried
// in goes aside; one that cannot be yet stays, unsettled.
bool DayJournal::settlejournal() {
    std::vector<std::string> named, written;
    CarryOutcome carried = carryin(fd_, named, written);
    if (carried.how == Carried::done) {
        if (!flushfiles(written) || !flushfiles(files_)) carried = {Carried::later, "its files cannot be flushed to disk"};
    }
    if (carried.how == Carried::done) {
        if (const int error = removejournal())
            carried = {Carried::later, std::string("it cannot be removed: ") + std::strerror(error)};
    }
    if (carried.how == Carried::later) {
        journal_ = JournalState::unsettled;
        why_ = carried.why;
        return false;
    }
    if (carried.how == Carried::never) moveaside(carried.why);
    forgetjournal();
    return true;
}

// Every file the journal's records wrote on disk; the journal removed. A
// journal that cannot be settled stays held, unsettled.
bool DayJournal::makedurable() {
    if (journal_ == JournalState::none) return true;
    if (journal_ == JournalState::unsettled) return settlejournal();
    bool ok = flushfiles(files_);
    if (ok) {
        ok = removejournal() == 0;
    }
    if (!ok) {
        // Its files may not be on disk, or its name still stands: carried
        // in again before any of them changes.
        journal_ = JournalState::unsettled;
        why_ = "its files cannot be flushed to disk";
        return false;
    }
    forgetjournal();
    return true;
}

// A journal another process left (it holds no lock on it): carried in,
// made durable and removed. One that cannot be carried in yet is held by
// this process, unsettled; one that never can goes aside. False while a
// journal stays in the way of a new one.
bool DayJournal::recoverjournal() {
    const std::string path = journalpath();
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) {
        moveaside(S_ISDIR(st.st_mode) ? "it is a folder" : S_ISLNK(st.st_mode) ? "it is a link" : "it is not a file");
        return true;
    }
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT;
    // Another process holds it: its own to carry in.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    std::vector<std::string> named, written;
    CarryOutcome carried = carryin(fd, named, written);
    if (carried.how == Carried::done) {
        if (!flushfiles(written)) carried.how = Carried::later, carried.why = "its files cannot be flushed to disk";
    }
    if (carried.how == Carried::done) {
        if (const int error = removejournal())
            carried.how = Carried::later, carried.why = std::string("it cannot be removed: ") + std::strerror(error);
    }
    if (carried.how == Carried::never) {
        moveaside(carried.why);
    } else if (carried.how == Carried::later) {
        // Held, unsettled: nothing it names is written until it is carried
        // in. A record cut short at its end never committed, and goes.
        forgetjournal();
        if (carried.whole < uint64_t(fstat(fd, &st) == 0 ? st.st_size : 0)) (void)ops_truncate(fd, carried.whole);
        fd_ = fd;
        size_ = carried.whole;
        journal_ = JournalState::unsettled;
        files_ = named;
        why_ = carried.why;
        return true;
    }
    close(fd);
    return true;
}

// Appends a record, given as its pieces of `size` bytes in all, and
// flushes it: true once it is on disk (the commit).
bool DayJournal::appendrecord(const std::vector<iovec>& record, size_t size) {
    if (size > kJournalFileMax - size_) return false;
    if (journal_ == JournalState::none) {
        // A journal a crash left is carried in before this one is begun.
        if (!recoverjournal()) return false;
    }
    if (journal_ == JournalState::none) {
        fd_ = open(journalpath().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return false;
        if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            close(fd_);
            fd_ = -1;
            return false;
        }
        size_ = 0;
        journal_ = JournalState::written;
    }
    if (size > kJournalFileMax - size_) return false;
    const bool first = size_ == 0;
    bool ok = writeallv(fd_, record, size_);
    size_ += size;
    if (ok) ok = ops_flush(fd_, false) == 0;
    // A new journal's name lasts as well as its bytes.
    if (ok && first) syncfolder(rootfolder());
    if (!ok) {
        // Not committed: the record's bytes are cut off again, so that the
        // journal never holds a set that was not put in place.
        size_ -= size;
        if (ops_truncate(fd_, size_) != 0) journal_ = JournalState::unsettled;
        if (size_ == 0 && journal_ != JournalState::unsettled) {
            removejournal();
            forgetjournal();
        }
    }
    return ok;
}

// How a held file goes into the record and in place: whole ('F'), as the
// runs that differ from the file on disk ('R'), or not at all when it
// holds the same bytes already. With keepopen, the file is opened here
// once, through the commit's folders, both to be read and to be written
// in place.
JournalEntry DayJournal::placement(const Held& h, Folders& folders, bool keepopen) {
    JournalEntry e{'F', h.rel, h.bytes.data(), h.bytes.size(), 0, 0, {}, {}, h.bytes.data(), -1, -1, false};
    if (h.gone) {
        // A removal of a file that is not there is no change.
        struct stat st;
        e.kind = lstat(h.path.c_str(), &st) == 0 || errno != ENOENT ? 'D' : 0;
        return e;
    }
    if (keepopen) {
        std::string leaf;
        const int folder = folders.of(h.rel, leaf);
        const int fd = folder < 0 ? -1 : openat(folder, leaf.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        struct stat st;
        if (fd < 0) {
            e.absent = folder >= 0 && errno == ENOENT;
        } else if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            e.fd = fd;
            e.onDisk = st.st_size;
        } else {
            // Met again, and told, as it is written.
            close(fd);
        }
    }
    if (journal_ == JournalState::unsettled || !settled_.count(h.path) || e.absent) return e;
    static std::vector<uint8_t> was;
    if (!(e.fd >= 0 ? readopen(e.fd, uint64_t(e.onDisk), was) : readondisk(h.path, was))) return e;
    e.kind = 'R';
    e.fileSize = h.bytes.size();
    changedruns(was.data(), was.size(), h.bytes.data(), h.bytes.size(), e);
    if (e.runs.empty() && was.size() == h.bytes.size()) e.kind = 0;
    return e;
}

// The files a commit opens to compare and then write, at most: past them
// each is opened as it is written.
constexpr size_t kOpenAtOnce = 128;

// The open set as one journal record, committed (committed true), then
// written in place (true).
bool DayJournal::commitset(bool& committed) {
    committed = false;
    RecordPieces record;
    Folders folders;
    std::vector<JournalEntry> flat;
    // Files opened for the commit and not written are closed however it
    // ends.
    struct Closer {
        std::vector<JournalEntry>& entries;
        ~Closer() {
            for (JournalEntry& e : entries)
                if (e.fd >= 0) close(e.fd);
        }
    } closer{flat};
    flat.reserve(set_.files.size());
    for (const Held& h : set_.files) {
        flat.push_back(placement(h, folders, flat.size() < kOpenAtOnce));
        const JournalEntry& e = flat.back();
        if (e.kind == 'D') {
            record.head('D', h.rel);
        } else if (e.kind == 'F') {
            record.head('F', h.rel);
            record.put64(h.bytes.size());
            record.bytes(h.bytes.data(), h.bytes.size());
        } else if (e.kind == 'R') {
            record.head('R', h.rel);
            record.put64(e.fileSize);
            record.put32(uint32_t(e.runs.size()));
            for (size_t i = 0; i < e.runs.size(); ++i) {
                record.put64(e.offsets[i]);
                record.put32(uint32_t(e.runs[i].iov_len));
                record.bytes(static_cast<const uint8_t*>(e.runs[i].iov_base), e.runs[i].iov_len);
            }
        }
    }
    // The keyed files' prepared pages, kept from set to set: a day's pages
    // reuse the memory of the day before.
    static std::vector<std::vector<uint8_t>> pages;
    if (pages.size() < set_.keyed.size()) pages.resize(set_.keyed.size());
    std::vector<uint8_t> was(rwkeyed::kPageSize);
    for (size_t i = 0; i < set_.keyed.size(); ++i) {
        HeldKeyed& k = set_.keyed[i];
        uint32_t count = 0;
        const std::string rel = underroot(k.path);
        if (rel.empty()) return false;
        if (!k.file->PrepareCommit(pages[i], count)) return false;
        if (pages[i].empty()) continue;
        const uint32_t changed = uint32_t(pages[i].size() / kPageEntry);
        if (journal_ == JournalState::unsettled) {
            record.head('K', rel);
            record.put32(count);
            record.put32(changed);
            record.bytes(pages[i].data(), pages[i].size());
            continue;
        }
        // Each page as the runs that differ from the page on disk, which
        // the keyed file keeps from its last commit.
        record.head('k', rel);
        record.put32(count);
        record.put32(changed);
        for (uint32_t j = 0; j < changed; ++j) {
            const uint8_t* entry = pages[i].data() + size_t(j) * kPageEntry;
            const uint32_t number = get32(entry);
            const bool ondisk = k.file->PageOnDisk(number, was.data());
            JournalEntry runs{};
            // A page the file does not have yet goes whole.
            changedruns(was.data(), ondisk ? was.size() : 0, entry + 4, rwkeyed::kPageSize, runs);
            record.put32(number);
            record.put32(uint32_t(runs.runs.size()));
            for (size_t r = 0; r < runs.runs.size(); ++r) {
                record.put32(uint32_t(runs.offsets[r]));
                record.put32(uint32_t(runs.runs[r].iov_len));
                record.bytes(static_cast<const uint8_t*>(runs.runs[r].iov_base), runs.runs[r].iov_len);
            }
        }
    }
    if (record.empty()) {
        committed = true;
        return true;
    }
    size_t size = 0;
    const std::vector<iovec> pieces = record.finish(size);
    if (!appendrecord(pieces, size)) return false;
    committed = true;
    // Committed: from here the journal carries the set, whatever happens
    // to the writes in place.
    bool ok = true;
    for (size_t i = 0; i < set_.files.size(); ++i) {
        if (!flat[i].kind) continue;
        ok = writeentry(flat[i], folders) == 0 && ok;
        files_.push_back(set_.files[i].path);
        if (flat[i].kind != 'D') settled_.insert(set_.files[i].path);
    }
    for (size_t i = 0; i < set_.keyed.size(); ++i) {
        if (pages[i].empty()) continue;
        ok = set_.keyed[i].file->WritePrepared(pages[i]) && ok;
        files_.push_back(set_.keyed[i].path);
    }
    if (!ok) journal_ = JournalState::unsettled;
    return ok;
}

// Whether an unsettled journal holds back a write of path: a file it
// holds, or any file of a league it holds.
bool DayJournal::heldback(const std::string& path) {
    const std::string key = leagueof(path);
    for (const std::string& f : files_)
        if (f == path || (!key.empty() && strcasecmp(leagueof(f).c_str(), key.c_str()) == 0)) return true;
    return false;
}

// The user told why a league's files are not written while the journal is
// unsettled: at each refused write outside a set, and as each set ends;
// never while a set is open, since a message's box lets the other user's
// work run meanwhile.
void DayJournal::tellunsettled() {
    if (journal_ != JournalState::unsettled || staging()) return;
    std::vector<std::string> keys;
    for (const std::string& f : files_) {
        const std::string key = leagueof(f);
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    std::string leagues;
    for (const std::string& key : keys) leagues += (leagues.empty() ? "" : ", ") + key;
    const std::string text = "The day's league files could not all be written (" + why_ +
                             "). They are kept in the day journal " + journalpath() +
                             " and written in as soon as they can be; until then no other change is written to " +
                             (keys.empty() ? std::string("its files") : (keys.size() == 1 ? "the league " : "the leagues ") + leagues) +
                             ".";
    errormessage(text.c_str());
}

// A journal moved aside, named to the user once, with no set open.
void DayJournal::tellaside() {
    if (notice_.empty() || noticeRoot_ != rootfolder() || staging()) return;
    const std::string text = std::move(notice_);
    notice_.clear();
    errormessage(text.c_str());
}Held* DayJournal::held(const std::string& path) {
    if (!staging()) return nullptr;
    for (Held& h : set_.files)
        if (h.path == path) return &h;
    return nullptr;
}

// The keyed files' held changes forgotten; a file the set made goes again.
void DayJournal::dropkeyed() {
    for (HeldKeyed& k : set_.keyed) {
        if (!k.file) continue;
        k.file->Drop();
        k.file.reset();
        if (k.made) {
            unlink(k.path.c_str());
            unlink((k.path + "-journal").c_str());
        }
    }
    set_.keyed.clear();
}

void DayJournal::begin() {
    finish(SetEnd::drop);
    // Told before the set opens: a message's box lets the other user's
    // work run, whose writes are no part of this set.
    tellaside();
    // An unsettled journal is tried once more as a set begins.
    triedInSet_ = journal_ == JournalState::unsettled;
    if (triedInSet_ && settlejournal()) tellaside();
    set_.state = SetState::staging;
}

bool DayJournal::finish(SetEnd how) {
    bool committed = false;
    // With no set open a commit commits nothing, and durable makes the
    // sets before durable.
    bool ok = how != SetEnd::drop && set_.state != SetState::failed && commitset(committed);
    if (committed) {
        for (HeldKeyed& k : set_.keyed) k.file.reset();
        set_.keyed.clear();
    } else {
        dropkeyed();
    }
    set_ = OpenSet{};
    if ((ok && how == SetEnd::durable) || size_ > kJournalKept || journal_ == JournalState::unsettled)
        ok = makedurable() && ok;
    return ok;
}

bool DayJournal::end(SetEnd how) {
    const bool ok = finish(how);
    tellunsettled();
    tellaside();
    return ok;
}

bool DayJournal::pause() {
    if (!staging()) return false;
    paused_ = std::move(set_);
    set_ = OpenSet{};
    return true;
}

bool DayJournal::resume() {
    if (!paused_) return false;
    // A set the work in between left open is dropped, as an unfinished set.
    if (staging()) end(SetEnd::drop);
    set_ = std::move(*paused_);
    paused_.reset();
    return true;
}

bool DayJournal::hold(const std::string& path, std::vector<uint8_t>&& bytes) {
    const std::string rel = staging() ? underroot(path) : std::string();
    if (rel.empty()) return false;
    // A file written again moves to the end: the set's files are written
    // in the order of their last writes.
    if (Held* h = held(path)) set_.files.erase(set_.files.begin() + (h - set_.files.data()));
    set_.files.push_back({path, rel, std::move(bytes)});
    return true;
}

int DayJournal::holdremoval(const std::string& path) {
    const std::string rel = staging() ? underroot(path) : std::string();
    if (rel.empty()) return -1;
    // The file on disk stays as it is, and as settled, until the set commits.
    const bool settled = settled_.count(path) != 0;
    if (!before_change(path)) return 0;
    if (Held* h = held(path)) set_.files.erase(set_.files.begin() + (h - set_.files.data()));
    set_.files.push_back({path, rel, {}, true});
    if (settled) settled_.insert(path);
    return 1;
}

void DayJournal::drop(const std::string& path) {
    if (Held* h = held(path)) set_.files.erase(set_.files.begin() + (h - set_.files.data()));
}

RWFileManager* DayJournal::keyedfile(const std::string& path) {
    if (!staging()) return nullptr;
    for (HeldKeyed& k : set_.keyed)
        if (k.path == path) return k.file.get();
    struct stat st;
    const bool made = lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    auto file = std::make_unique<RWFileManager>(path.c_str());
    if (!file->isValid() || underroot(path).empty()) {
        fail();
        return nullptr;
    }
    set_.keyed.push_back({path, std::move(file), made});
    return set_.keyed.back().file.get();
}

bool DayJournal::settle(const std::string& path) {
    settled_.erase(path);
    if (!leagueof(path).empty()) tellaside();
    if (journal_ == JournalState::none) return true;
    if (journal_ == JournalState::unsettled) {
        // Carried in before the file changes, so that it never goes in over
        // the change later; tried once a set, at each write outside one.
        const bool tried = staging() && triedInSet_;
        triedInSet_ = triedInSet_ || staging();
        if (!tried && settlejournal()) {
            tellaside();
            return true;
        }
        if (!heldback(path)) return true;
        tellunsettled();
        return false;
    }
    if (staging()) return true;
    if (std::find(files_.begin(), files_.end(), path) == files_.end()) return true;
    if (makedurable()) return true;
    tellunsettled();
    return false;
}

void DayJournal::recover() {
    if (journal_ == JournalState::none) recoverjournal();
    else if (journal_ == JournalState::unsettled) settlejournal();
}

// A stream over a copy of a held file's bytes.
struct HeldStream {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};
ssize_t heldread(void* cookie, char* buf, size_t n) {
    auto* s = static_cast<HeldStream*>(cookie);
    const size_t k = std::min(n, s->bytes.size() - s->at);
    std::memcpy(buf, s->bytes.data() + s->at, k);
    s->at += k;
    return ssize_t(k);
}
int heldseek(void* cookie, off64_t* offset, int whence) {
    auto* s = static_cast<HeldStream*>(cookie);
    const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off64_t(s->at) : off64_t(s->bytes.size());
    const off64_t to = base + *offset;
    if (to < 0) return -1;
    s->at = size_t(std::min<off64_t>(to, off64_t(s->bytes.size())));
    *offset = off64_t(s->at);
    return 0;
}
int heldclose(void* cookie) {
    delete static_cast<HeldStream*>(cookie);
    return 0;
}

}  // namespace

void begin_set() { journal().begin(); }
bool end_set(SetEnd how) { return journal().end(how); }
bool pause_set() { return journal().pause(); }
bool resume_set() { return journal().resume(); }
bool staging_writes() { return journal().staging(); }
void fail_set() { journal().fail(); }

bool set_holds(const std::string& path) { return journal().staging() && !underroot(path).empty(); }

bool hold_written(const std::string& path, std::vector<uint8_t>&& bytes) {
    return journal().hold(path, std::move(bytes));
}

const std::vector<uint8_t>* held_bytes(const std::string& path, bool& gone) {
    const Held* h = journal().held(path);
    gone = h && h->gone;
    return h ? &h->bytes : nullptr;
}

FILE* open_held(const std::string& path) {
    const Held* h = journal().held(path);
    if (!h || h->gone) return nullptr;
    auto* s = new HeldStream{h->bytes, 0};
    FILE* f = fopencookie(s, "rb", cookie_io_functions_t{heldread, nullptr, heldseek, heldclose});
    if (!f) delete s;
    return f;
}

bool is_held(const std::string& path) {
    const Held* h = journal().held(path);
    return h && !h->gone;
}

bool is_held_removed(const std::string& path) {
    const Held* h = journal().held(path);
    return h && h->gone;
}

bool is_in_set(const std::string& path) { return journal().held(path) != nullptr; }

std::vector<std::string> held_names(const std::string& folder) {
    std::vector<std::string> out;
    for (const Held& h : journal().heldfiles()) {
        if (h.gone || h.path.size() <= folder.size() + 1 || h.path.compare(0, folder.size(), folder) != 0 ||
            h.path[folder.size()] != '/' || h.path.find('/', folder.size() + 1) != std::string::npos)
            continue;
        out.push_back(h.path.substr(folder.size() + 1));
    }
    return out;
}
void drop_held(const std::string& path) { journal().drop(path); }
int remove_held(const std::string& path) { return journal().holdremoval(path); }
RWFileManager* held_keyed_file(const std::string& path) { return journal().keyedfile(path); }

bool change_allowed(const std::string& path) {
    if (ops_change(path)) return true;
    // A write that is not made fails the set it is in.
    journal().fail();
    return false;
}

bool is_settled(const std::string& path) { return journal().settledfile(path); }
void note_durable(const std::string& path) { journal().notedurable(path); }
bool settle_journal(const std::string& path) { return journal().settle(path); }

void recover_files() {
    journal().recover();
    // Temporary files of processes that ended before renaming them.
    const std::string root = rootfolder();
    std::vector<std::string> folders{root};
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root, ec))
        if (e.is_directory(ec)) folders.push_back(e.path().string());
    for (const std::string& folder : folders) {
        DIR* d = opendir(folder.c_str());
        if (!d) continue;
        std::vector<std::string> stale;
        while (dirent* e = readdir(d)) {
            // ".dvtmp-<pid>-XXXXXX": its maker's number, and whether it runs.
            const char* name = e->d_name;
            if (std::strncmp(name, ".dvtmp-", 7) != 0) continue;
            char* end = nullptr;
            const long pid = std::strtol(name + 7, &end, 10);
            if (end == name + 7 || *end != '-' || pid <= 0 || pid == getpid()) continue;
            if (kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
            stale.push_back(folder + "/" + name);
        }
        closedir(d);
        for (const std::string& p : stale) unlink(p.c_str());
    }
}

}  // namespace host

extern "C" {

int beginfileset(void) {
    host::begin_set();
    return 1;
}

int endfileset(int commit) {
    return host::end_set(commit == 0 ? host::SetEnd::drop : commit == 2 ? host::SetEnd::commit : host::SetEnd::durable)
               ? 1
               : 0;
}

int pausefileset(int pause) {
    if (!(pause != 0 ? host::pause_set() : host::resume_set())) return 0;
    host::set_aside_files(pause != 0);
    return 1;
}

}  // extern "C"
