// Paths, folders, atomic replacement and bounded texts.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/club_files.h"
#include "host/flush_together.h"
#include "platform/rw/rwfile.h"
#include "platform/rw/rwkeyed_store.h"

namespace fs = std::filesystem;

namespace host {

bool is_base_name(const char* name) {
    if (!name || !*name) return false;
    size_t n = std::strlen(name);
    if (n > 255) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    // Also refuse a drive-like prefix ("C:") so no name reads as absolute.
    if (n >= 2 && name[1] == ':') return false;
    return true;
}

bool is_league_key(const char* key) {
    if (!key) return false;
    for (int i = 0; i < 4; ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    for (int i = 4; i < 6; ++i) {
        char c = key[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return key[6] == 0;
}

namespace {
// The names of the folders last looked through, each as of its change
// time then: a folder that has not changed since is not read again (a
// missing file's name is looked for once per change of its folder, not
// once per look, in folders that grow by a file or two each game). A
// folder's time may stay the same across changes made within one tick of
// the file system's clock, so the names are kept only for a folder whose
// last change was some ticks before it was read.
struct FolderNames {
    std::string folder;
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{}, ctime{};
    std::vector<std::string> names;
};
constexpr size_t kFoldersKept = 8;
std::vector<FolderNames> g_folderNames;
constexpr long long kSettledNs = 50'000'000;

bool sametime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool settled(const timespec& changed, const timespec& now) {
    const long long ns = (now.tv_sec - changed.tv_sec) * 1'000'000'000LL + (now.tv_nsec - changed.tv_nsec);
    return ns > kSettledNs;
}

std::string name_in_any_case(const std::string& folder, const char* name) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    auto kept = std::find_if(g_folderNames.begin(), g_folderNames.end(),
                             [&](const FolderNames& f) { return f.folder == folder; });
    FolderNames read;
    const FolderNames* c = nullptr;
    if (kept != g_folderNames.end() && kept->dev == st.st_dev && kept->ino == st.st_ino &&
        sametime(kept->mtime, st.st_mtim) && sametime(kept->ctime, st.st_ctim)) {
        c = &*kept;
    } else {
        if (kept != g_folderNames.end()) g_folderNames.erase(kept);
        // The times are taken before the folder is read: a change while it
        // is read makes the next look read it again.
        read = FolderNames{folder, st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, {}};
        DIR* d = opendir(folder.c_str());
        if (!d) return {};
        while (dirent* e = readdir(d)) read.names.emplace_back(e->d_name);
        closedir(d);
        c = &read;
        if (settled(st.st_mtim, now) && settled(st.st_ctim, now)) {
            if (g_folderNames.size() >= kFoldersKept) g_folderNames.erase(g_folderNames.begin());
            g_folderNames.push_back(std::move(read));
            c = &g_folderNames.back();
        }
    }
    for (const std::string& n : c->names)
        if (strcasecmp(n.c_str(), name) == 0) return n;
    return {};
}

// The kept names of folder when they are current, else null.
FolderNames* currentnames(const std::string& folder) {
    for (FolderNames& f : g_folderNames) {
        if (f.folder != folder) continue;
        struct stat st;
        if (stat(folder.c_str(), &st) == 0 && f.dev == st.st_dev && f.ino == st.st_ino &&
            sametime(f.mtime, st.st_mtim) && sametime(f.ctime, st.st_ctim))
            return &f;
        return nullptr;
    }
    return nullptr;
}

// A file this process has just made in a folder whose names were current
// just before: they stay current, with its name, rather than the folder
// being read again for the next missing name (each replaced file makes a
// temporary file in its folder).
void notemade(FolderNames* kept, const std::string& name) {
    if (!kept) return;
    struct stat st;
    if (stat(kept->folder.c_str(), &st) != 0) {
        kept->folder.clear();
        return;
    }
    kept->mtime = st.st_mtim;
    kept->ctime = st.st_ctim;
    kept->names.push_back(name);
}
}  // namespace

std::string join(const s_dir& dir, const char* name) {
    if (!is_base_name(name)) return {};
    size_t dlen = strnlen(dir.path, sizeof dir.path);
    if (dlen == 0 || dlen == sizeof dir.path) return {};
    std::string folder(dir.path, dlen);
    std::string exact = folder + "/" + name;
    // A file the open set holds (written or removed) goes by the name it
    // was held under, which a look-up found on disk or made: the day's
    // files are looked up again and again while it runs.
    if (is_in_set(exact)) return exact;
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) return exact;
    // Look for the same name in another case.
    const std::string found = name_in_any_case(folder, name);
    return found.empty() ? exact : folder + "/" + found;
}

bool make_folder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

namespace {
// The write a test has a kill fall on (-1 none), and the writes counted.
int g_killAt = -1;
int g_writes = 0;
// The file step a test has the process end on (-1 none), and the steps
// counted: each league write, and each write, flush, rename and removal
// of a set's commit and of a journal's replay.
int g_dieAt = -1;
int g_steps = 0;

// A step of the file work: a process told to die there kills itself, as a
// crash would, after writing the first half of a write's bytes (a torn
// write). Answers how many of the bytes to write before dying, or -1.
long diestep(size_t bytes) {
    const int n = g_steps++;
    if (g_dieAt < 0 || n != g_dieAt) return -1;
    return long(bytes / 2);
}
[[noreturn]] void die() {
    kill(getpid(), SIGKILL);
    _exit(137);
}
void stepfully() {
    if (diestep(0) >= 0) die();
}

// The journal's file operations: the system's own, or a test's.
ssize_t systemwrite(void*, int fd, const iovec* pieces, int count, off_t at) {
    return pwritev(fd, pieces, count, at);
}
int systemflush(void*, int fd, int folder) { return folder ? fsync(fd) : fdatasync(fd); }
int systemtruncate(void*, int fd, off_t size) { return ftruncate(fd, size); }
int systemremove(void*, int folder, const char* name) { return unlinkat(folder, name, 0); }
const HostFileOps kSystemOps{nullptr, systemwrite, systemflush, systemtruncate, systemremove};
const HostFileOps* g_ops = &kSystemOps;

int opflush(int fd, bool folder) { return g_ops->flush(g_ops->context, fd, folder ? 1 : 0); }
int optruncate(int fd, uint64_t size) { return g_ops->truncate(g_ops->context, fd, off_t(size)); }

bool writeall(int fd, const uint8_t* p, size_t n, uint64_t at) {
    while (n > 0) {
        const iovec piece{const_cast<uint8_t*>(p), n};
        const ssize_t w = g_ops->write(g_ops->context, fd, &piece, 1, off_t(at));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
        at += uint64_t(w);
    }
    return true;
}
// A write that is a step: a process told to die there writes half first.
bool stepwrite(int fd, const uint8_t* p, size_t n, uint64_t at) {
    const long cut = diestep(n);
    if (cut >= 0) {
        writeall(fd, p, size_t(cut), at);
        die();
    }
    return writeall(fd, p, n, at);
}

// The pieces' bytes one after the other from offset at (Linux takes at
// most 1024 pieces a call).
constexpr size_t kMaxPieces = 1024;
bool writeallv(int fd, std::vector<iovec> pieces, uint64_t at) {
    size_t first = 0;
    while (first < pieces.size()) {
        const int count = int(std::min(pieces.size() - first, kMaxPieces));
        const ssize_t w = g_ops->write(g_ops->context, fd, pieces.data() + first, count, off_t(at));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        at += uint64_t(w);
        for (size_t done = size_t(w); done > 0 && first < pieces.size();) {
            iovec& v = pieces[first];
            const size_t k = std::min(done, v.iov_len);
            v.iov_base = static_cast<uint8_t*>(v.iov_base) + k;
            v.iov_len -= k;
            done -= k;
            if (v.iov_len == 0) ++first;
        }
        while (first < pieces.size() && pieces[first].iov_len == 0) ++first;
    }
    return true;
}
// A gathered write that is one step: a process told to die there writes
// the first half of all the pieces' bytes first.
bool stepwritev(int fd, std::vector<iovec> pieces, uint64_t at) {
    size_t total = 0;
    for (const iovec& v : pieces) total += v.iov_len;
    const long cut = diestep(total);
    if (cut >= 0) {
        size_t left = size_t(cut);
        for (iovec& v : pieces) {
            v.iov_len = std::min(v.iov_len, left);
            left -= v.iov_len;
        }
        writeallv(fd, pieces, at);
        die();
    }
    return writeallv(fd, std::move(pieces), at);
}

// Runs of bytes, each at its offset, as one step: a process told to die
// there writes the first half of all the runs' bytes first.
bool stepruns(int fd, const std::vector<iovec>& runs, const std::vector<uint64_t>& offsets) {
    size_t total = 0;
    for (const iovec& v : runs) total += v.iov_len;
    const long cut = diestep(total);
    size_t left = cut >= 0 ? size_t(cut) : total;
    bool ok = true;
    for (size_t i = 0; ok && i < runs.size() && left > 0; ++i) {
        const size_t n = std::min(runs[i].iov_len, left);
        ok = writeall(fd, static_cast<const uint8_t*>(runs[i].iov_base), n, offsets[i]);
        left -= n;
    }
    if (cut >= 0) die();
    return ok;
}

void syncfolder(const std::string& folder) {
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        opflush(dfd, true);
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

// The journal this process appends to, while its files may not all be on
// disk yet (-1: none); held locked, so that no other start carries it in.
int g_journal = -1;
uint64_t g_journalSize = 0;
// A file of the journal could not be put in place or made durable: the
// journal is unsettled, and is carried in again before anything else is
// written to what it holds; until it is, such writes are refused.
bool g_journalUnsure = false;
std::vector<std::string> g_journalFiles;  // the paths its records hold
// Why the journal is unsettled, and whether a set has told the user so.
std::string g_journalTold;
bool g_toldInSet = false;
// A journal moved aside, to be named to the user at the next work on the
// files of the root it was in.
std::string g_journalNotice, g_noticeRoot;
// A set tries to settle an unsettled journal once, as it begins or at its
// first write.
bool g_settleTried = false;
// Flat files whose bytes on disk this process knows to be durable or held
// by the journal: written whole by it since their last change from outside
// a set. Only such a file is journalled as runs.
std::unordered_set<std::string> g_settled;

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
        JournalEntry e{char(p[at]), {}, nullptr, 0, 0, 0, {}, {}};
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

// The folder of a file under the data root (rel its path under it),
// opened part by part without following a link at any part, and the
// file's own name in leaf: a journal's path never leads out of the root.
// -1 with errno set when a part is missing, a link or no folder.
int openfolderof(const std::string& rel, std::string& leaf) {
    int folder = open(rootfolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t at = 0;
    while (folder >= 0) {
        const size_t slash = rel.find('/', at);
        if (slash == std::string::npos) {
            leaf = rel.substr(at);
            return folder;
        }
        const int next = openat(folder, rel.substr(at, slash - at).c_str(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        close(folder);
        errno = error;
        folder = next;
        at = slash + 1;
    }
    return -1;
}

// A file under the data root opened as openfolderof finds it (flags for
// openat, O_NOFOLLOW added); a path elsewhere is opened as it is.
int openunderroot(const std::string& path, int flags) {
    const std::string rel = underroot(path);
    if (rel.empty()) return open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    std::string leaf;
    const int folder = openfolderof(rel, leaf);
    if (folder < 0) return -1;
    const int fd = openat(folder, leaf.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    close(folder);
    errno = error;
    return fd;
}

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
std::string unplaceable(const JournalEntry& e, int& error) {
    std::string leaf;
    const int folder = openfolderof(e.rel, leaf);
    error = folder < 0 ? errno : 0;
    if (folder < 0) return lasting(error) ? e.rel + ": a folder of it is missing or a link" : std::string();
    struct stat st;
    const bool there = fstatat(folder, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there) error = errno == ENOENT ? 0 : errno;
    close(folder);
    if (there && !S_ISREG(st.st_mode)) {
        error = kNotAFile;
        return e.rel + (S_ISDIR(st.st_mode) ? ": a folder, not a file" : S_ISLNK(st.st_mode) ? ": a link, not a file"
                                                                                          : ": not a file");
    }
    return {};
}

// A flat file's bytes in place, or a keyed file's pages, or a file's
// removal: each a step. 0 when done, else the error met.
int writeentry(const JournalEntry& e) {
    std::string leaf;
    const int folder = openfolderof(e.rel, leaf);
    if (folder < 0) return errno;
    if (e.kind == 'D') {
        stepfully();
        g_settled.erase(rootfolder() + "/" + e.rel);
        const int gone = g_ops->remove(g_ops->context, folder, leaf.c_str()) == 0 || errno == ENOENT ? 0 : errno;
        close(folder);
        return gone;
    }
    int fd = openat(folder, leaf.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        // A file the set makes (a game's result files): its folder's names,
        // when kept, stay current with it, rather than the folder being read
        // again for the next name looked for in it.
        const std::string path = rootfolder() + "/" + e.rel;
        FolderNames* kept = currentnames(path.substr(0, path.find_last_of('/')));
        fd = openat(folder, leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) notemade(kept, leaf);
    }
    int error = fd < 0 ? errno : 0;
    close(folder);
    if (fd < 0) return error;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) error = kNotAFile;
    // The first error met is the one told.
    auto step = [&](bool done) {
        if (!done && ok) error = errno ? errno : EIO;
        ok = ok && done;
    };
    if (e.kind == 'F') {
        if (ok) step(stepwrite(fd, e.bytes, e.size, 0));
        if (ok) step(uint64_t(st.st_size) <= e.size || optruncate(fd, e.size) == 0);
    } else if (e.kind == 'R') {
        if (ok) step(stepruns(fd, e.runs, e.offsets));
        if (ok) step(uint64_t(st.st_size) == e.fileSize || optruncate(fd, e.fileSize) == 0);
    } else if (e.kind == 'k') {
        if (ok) step(stepruns(fd, e.runs, e.offsets));
    } else {
        for (size_t at = 0; ok && at < e.size; at += kPageEntry)
            step(stepwrite(fd, e.bytes + at + 4, rwkeyed::kPageSize,
                           uint64_t(get32(e.bytes + at)) * rwkeyed::kPageSize));
    }
    close(fd);
    return ok ? 0 : error;
}

// The open files' flushes, handed over together when the kernel takes
// them so, else one by one.
bool flushopen(const std::vector<OpenToFlush>& open) {
    const int together = g_ops == &kSystemOps ? flush_together(open) : -1;
    if (together >= 0) return together == 1;
    bool ok = true;
    for (const OpenToFlush& f : open) ok = opflush(f.fd, f.folder) == 0 && ok;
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
    std::vector<OpenToFlush> batch;
    auto flushbatch = [&] {
        ok = flushopen(batch) && ok;
        for (const OpenToFlush& f : batch) close(f.fd);
        batch.clear();
    };
    for (const std::string& path : files) {
        const int fd = openunderroot(path, O_RDONLY);
        // A file a record removed lasts as its folder's names do.
        if (fd < 0) {
            ok = errno == ENOENT && ok;
            continue;
        }
        batch.push_back({fd, false});
        if (batch.size() == kFlushedAtOnce) flushbatch();
    }
    for (const std::string& folder : folders) {
        const int fd = folder == rootfolder() ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                              : openunderroot(folder, O_RDONLY | O_DIRECTORY);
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

// The records of the journal open at fd, read one at a time, each whole
// one's entries written in place in order; a record cut short (and anything
// after it) never committed and is not. Every file the records name goes
// into named, each written one into written.
CarryOutcome carryin(int fd, std::vector<std::string>& named, std::vector<std::string>& written) {
    CarryOutcome out;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {Carried::never, "it is not a file"};
    const uint64_t size = uint64_t(st.st_size);
    if (size > kJournalFileMax)
        return {Carried::never, "it holds " + std::to_string(size) + " bytes, more than a day journal can"};
    constexpr size_t kHead = sizeof kRecordTag + 8;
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
            const std::string bad = unplaceable(e, error);
            if (!bad.empty()) return {Carried::never, which + " names " + bad};
            if (error) return {Carried::later, e.rel + ": " + std::strerror(error)};
        }
        for (const JournalEntry& e : entries) {
            const int error = writeentry(e);
            written.push_back(rootfolder() + "/" + e.rel);
            if (error && lasting(error)) return {Carried::never, which + " names " + e.rel + ": " + std::strerror(error)};
            if (error && out.how == Carried::done) out = {Carried::later, e.rel + ": " + std::strerror(error)};
        }
        at += kHead + length + 4;
        out.whole = at;
    }
    return out;
}

// The journal file unlinked from the root (its name flushed); the error
// met, or 0.
int removejournal() {
    const int root = open(rootfolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return errno;
    const int error = g_ops->remove(g_ops->context, root, kJournalName) == 0 ? 0 : errno;
    if (!error) opflush(root, true);
    close(root);
    return error;
}

// A journal that can never be carried in, renamed beside itself so that the
// league can be played again, with why logged beside it and told to the
// user at the next work on the files. The name it was given, or empty.
std::string moveaside(const std::string& why) {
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
    g_noticeRoot = rootfolder();
    g_journalNotice = "The day journal " + journalpath() + " could not be carried into the league files (" + why +
                      "), so the days it holds are not in them. " +
                      (aside.empty() ? std::string("It could not be moved aside.")
                                     : "It was moved aside to " + aside + ", and play goes on.");
    return aside;
}

// The journal this process holds, forgotten (its file stays as it is).
void forgetjournal() {
    if (g_journal >= 0) close(g_journal);
    g_journal = -1;
    g_journalSize = 0;
    g_journalUnsure = false;
    g_journalFiles.clear();
    g_journalTold.clear();
}

// An unsettled journal this process holds, carried in again, made durable
// and removed: true once it is gone. A journal that can never be carried
// in goes aside; one that cannot be yet stays, unsettled.
bool settlejournal() {
    std::vector<std::string> named, written;
    CarryOutcome carried = carryin(g_journal, named, written);
    if (carried.how == Carried::done) {
        stepfully();
        if (!flushfiles(written) || !flushfiles(g_journalFiles)) carried = {Carried::later, "its files cannot be flushed to disk"};
    }
    if (carried.how == Carried::done) {
        stepfully();
        if (const int error = removejournal())
            carried = {Carried::later, std::string("it cannot be removed: ") + std::strerror(error)};
    }
    if (carried.how == Carried::later) {
        g_journalUnsure = true;
        g_journalTold = carried.why;
        return false;
    }
    if (carried.how == Carried::never) moveaside(carried.why);
    forgetjournal();
    return true;
}

// Every file the journal's records wrote on disk; the journal removed. A
// journal that cannot be settled stays held, unsettled.
bool makedurable() {
    if (g_journal < 0) return true;
    if (g_journalUnsure) return settlejournal();
    stepfully();
    bool ok = flushfiles(g_journalFiles);
    if (ok) {
        stepfully();
        ok = removejournal() == 0;
    }
    if (!ok) {
        // Its files may not be on disk, or its name still stands: carried
        // in again before any of them changes.
        g_journalUnsure = true;
        g_journalTold = "its files cannot be flushed to disk";
        return false;
    }
    forgetjournal();
    return true;
}

// A journal another process left (it holds no lock on it): carried in,
// made durable and removed. One that cannot be carried in yet is held by
// this process, unsettled; one that never can goes aside. False while a
// journal stays in the way of a new one.
bool recoverjournal() {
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
        stepfully();
        if (!flushfiles(written)) carried.how = Carried::later, carried.why = "its files cannot be flushed to disk";
    }
    if (carried.how == Carried::done) {
        stepfully();
        if (const int error = removejournal())
            carried.how = Carried::later, carried.why = std::string("it cannot be removed: ") + std::strerror(error);
    }
    if (carried.how == Carried::never) {
        moveaside(carried.why);
    } else if (carried.how == Carried::later) {
        // Held, unsettled: nothing it names is written until it is carried
        // in. A record cut short at its end never committed, and goes.
        forgetjournal();
        if (carried.whole < uint64_t(fstat(fd, &st) == 0 ? st.st_size : 0)) (void)optruncate(fd, carried.whole);
        g_journal = fd;
        g_journalSize = carried.whole;
        g_journalUnsure = true;
        g_journalFiles = named;
        g_journalTold = carried.why;
        return true;
    }
    close(fd);
    return true;
}

// Appends a record, given as its pieces of `size` bytes in all, and
// flushes it: true once it is on disk (the commit).
bool appendrecord(const std::vector<iovec>& record, size_t size) {
    if (g_journal < 0) {
        // A journal a crash left is carried in before this one is begun.
        if (!recoverjournal()) return false;
    }
    if (g_journal < 0) {
        g_journal = open(journalpath().c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (g_journal < 0) return false;
        if (flock(g_journal, LOCK_EX | LOCK_NB) != 0) {
            close(g_journal);
            g_journal = -1;
            return false;
        }
        g_journalSize = 0;
    }
    if (g_journalSize + size > kJournalFileMax) return false;
    const bool first = g_journalSize == 0;
    bool ok = stepwritev(g_journal, record, g_journalSize);
    g_journalSize += size;
    if (ok) {
        stepfully();
        ok = opflush(g_journal, false) == 0;
    }
    // A new journal's name lasts as well as its bytes.
    if (ok && first) {
        stepfully();
        syncfolder(rootfolder());
    }
    if (!ok) {
        // Not committed: the record's bytes are cut off again, so that the
        // journal never holds a set that was not put in place.
        g_journalSize -= size;
        if (optruncate(g_journal, g_journalSize) != 0) g_journalUnsure = true;
        if (g_journalSize == 0 && !g_journalUnsure) {
            removejournal();
            forgetjournal();
        }
    }
    return ok;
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

// ------------------------------------------------------------------ sets

// Files written whole while staging, not yet in their places: their bytes
// are held here (and read from here) until the set commits, in the order
// of their last writes.
struct Held {
    std::string path, rel;
    std::vector<uint8_t> bytes;
    bool gone = false;  // removed: the set removes the file on disk
};
bool g_staging = false;
bool g_stageFailed = false;
std::vector<Held> g_held;
// Keyed files changed while staging: each stays open with its changes in
// memory, committed with the set (its changed pages in the set's record),
// or dropped with it.
struct HeldKeyed {
    std::string path;
    std::unique_ptr<RWFileManager> file;
    bool made;  // the set made the file: dropped, it goes again
};
std::vector<HeldKeyed> g_keyed;
// A set put aside while other work runs with its writes unheld.
struct PausedSet {
    bool open = false, failed = false;
    std::vector<Held> files;
    std::vector<HeldKeyed> keyed;
};
PausedSet g_paused;

Held* held(const std::string& path) {
    for (Held& h : g_held)
        if (h.path == path) return &h;
    return nullptr;
}

// A write of the set being made failed: the set is not put in place.
void failset() {
    if (g_staging) g_stageFailed = true;
}

// The keyed files' held changes forgotten; a file the set made goes again.
void drop_held_keyed() {
    for (HeldKeyed& k : g_keyed) {
        if (!k.file) continue;
        k.file->Drop();
        k.file.reset();
        if (k.made) {
            unlink(k.path.c_str());
            unlink((k.path + "-journal").c_str());
        }
    }
    g_keyed.clear();
}

// The runs of `now` that differ from `was` (what the file holds), in
// blocks of kRunBlock bytes, neighbours joined; everything past the end of
// `was` differs.
constexpr size_t kRunBlock = 256;
void changedruns(const std::vector<uint8_t>& was, const std::vector<uint8_t>& now, JournalEntry& e) {
    const size_t same = std::min(was.size(), now.size());
    size_t at = 0;
    while (at < now.size()) {
        const size_t n = std::min(kRunBlock, now.size() - at);
        const bool differs = at + n > same || std::memcmp(was.data() + at, now.data() + at, n) != 0;
        if (differs) {
            if (!e.runs.empty() && e.offsets.back() + e.runs.back().iov_len == at) {
                e.runs.back().iov_len += n;
            } else {
                e.runs.push_back({const_cast<uint8_t*>(now.data() + at), n});
                e.offsets.push_back(at);
            }
        }
        at += n;
    }
}

// A file's bytes as they are on disk (not as a set holds them).
bool readondisk(const std::string& path, std::vector<uint8_t>& out) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= kJournalMax;
    if (ok) {
        out.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < out.size()) {
            const ssize_t r = pread(fd, out.data() + got, out.size() - got, off_t(got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            got += size_t(r);
        }
        ok = got == out.size();
    }
    close(fd);
    return ok;
}

// How a held file goes into the record and in place: whole ('F'), as the
// runs that differ from the file on disk ('R'), or not at all when it
// holds the same bytes already.
JournalEntry placement(const Held& h) {
    JournalEntry e{'F', h.rel, h.bytes.data(), h.bytes.size(), 0, 0, {}, {}};
    if (h.gone) {
        // A removal of a file that is not there is no change.
        struct stat st;
        e.kind = lstat(h.path.c_str(), &st) == 0 || errno != ENOENT ? 'D' : 0;
        return e;
    }
    if (g_journalUnsure || !g_settled.count(h.path)) return e;
    static std::vector<uint8_t> was;
    if (!readondisk(h.path, was)) return e;
    e.kind = 'R';
    e.fileSize = h.bytes.size();
    changedruns(was, h.bytes, e);
    if (e.runs.empty() && was.size() == h.bytes.size()) e.kind = 0;
    return e;
}

// The open set as one journal record, committed (committed true), then
// written in place (true).
bool commitset(bool& committed) {
    committed = false;
    RecordPieces record;
    std::vector<JournalEntry> flat;
    flat.reserve(g_held.size());
    for (const Held& h : g_held) {
        flat.push_back(placement(h));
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
    if (pages.size() < g_keyed.size()) pages.resize(g_keyed.size());
    for (size_t i = 0; i < g_keyed.size(); ++i) {
        HeldKeyed& k = g_keyed[i];
        uint32_t count = 0;
        const std::string rel = underroot(k.path);
        if (rel.empty()) return false;
        if (!k.file->PrepareCommit(pages[i], count)) return false;
        if (pages[i].empty()) continue;
        const uint32_t changed = uint32_t(pages[i].size() / kPageEntry);
        const int fd = g_journalUnsure ? -1 : open(k.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            record.head('K', rel);
            record.put32(count);
            record.put32(changed);
            record.bytes(pages[i].data(), pages[i].size());
            continue;
        }
        record.head('k', rel);
        record.put32(count);
        record.put32(changed);
        std::vector<uint8_t> was(rwkeyed::kPageSize), now;
        for (uint32_t j = 0; j < changed; ++j) {
            const uint8_t* entry = pages[i].data() + size_t(j) * kPageEntry;
            const uint32_t number = get32(entry);
            const ssize_t got = pread(fd, was.data(), was.size(), off_t(uint64_t(number) * rwkeyed::kPageSize));
            if (got != ssize_t(was.size())) was.clear();  // a page the file does not have yet: whole
            now.assign(entry + 4, entry + kPageEntry);
            JournalEntry runs{};
            changedruns(was, now, runs);
            record.put32(number);
            record.put32(uint32_t(runs.runs.size()));
            for (size_t r = 0; r < runs.runs.size(); ++r) {
                const size_t at = runs.offsets[r];
                record.put32(uint32_t(at));
                record.put32(uint32_t(runs.runs[r].iov_len));
                record.bytes(entry + 4 + at, runs.runs[r].iov_len);
            }
            was.resize(rwkeyed::kPageSize);
        }
        close(fd);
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
    for (size_t i = 0; i < g_held.size(); ++i) {
        if (!flat[i].kind) continue;
        ok = writeentry(flat[i]) == 0 && ok;
        g_journalFiles.push_back(g_held[i].path);
        if (flat[i].kind != 'D') g_settled.insert(g_held[i].path);
    }
    for (size_t i = 0; i < g_keyed.size(); ++i) {
        if (pages[i].empty()) continue;
        ok = g_keyed[i].file->WritePrepared(pages[i]) && ok;
        g_journalFiles.push_back(g_keyed[i].path);
    }
    if (!ok) g_journalUnsure = true;
    return ok;
}

// The league a file of a league's folders belongs to ("2026DM.LEG",
// "2026DMb.LOG"), else empty.
std::string leagueof(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string key = path.substr(slash == std::string::npos ? 0 : slash + 1, 6);
    return key.size() == 6 && is_league_key(key.c_str()) ? key : std::string();
}

// Whether an unsettled journal holds back a write of path: a file it
// holds, or any file of a league it holds.
bool heldback(const std::string& path) {
    const std::string key = leagueof(path);
    for (const std::string& f : g_journalFiles)
        if (f == path || (!key.empty() && strcasecmp(leagueof(f).c_str(), key.c_str()) == 0)) return true;
    return false;
}

// The user told why a league's files are not written while the journal is
// unsettled: at each refused write outside a set, once in a set.
void tellunsettled() {
    if (!g_journalUnsure || (g_staging && g_toldInSet)) return;
    g_toldInSet = g_staging;
    std::vector<std::string> keys;
    for (const std::string& f : g_journalFiles) {
        const std::string key = leagueof(f);
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    std::string leagues;
    for (const std::string& key : keys) leagues += (leagues.empty() ? "" : ", ") + key;
    const std::string text = "The day's league files could not all be written (" + g_journalTold +
                             "). They are kept in the day journal " + journalpath() +
                             " and written in as soon as they can be; until then no other change is written to " +
                             (keys.empty() ? std::string("its files") : (keys.size() == 1 ? "the league " : "the leagues ") + leagues) +
                             ".";
    errormessage(text.c_str());
}

// A journal moved aside, named to the user once.
void tellaside() {
    if (g_journalNotice.empty() || g_noticeRoot != rootfolder()) return;
    const std::string text = std::move(g_journalNotice);
    g_journalNotice.clear();
    errormessage(text.c_str());
}
}  // namespace

bool staging_writes() { return g_staging; }

bool stage_writes(bool on, bool commit, bool durable) {
    if (on) {
        stage_writes(false, false);
        g_staging = true;
        g_toldInSet = false;
        tellaside();
        // An unsettled journal is tried once more as a set begins.
        g_settleTried = g_journalUnsure;
        if (g_journalUnsure && settlejournal()) tellaside();
        return true;
    }
    bool committed = false;
    bool ok = commit && !g_stageFailed && commitset(committed);
    if (committed) {
        for (HeldKeyed& k : g_keyed) k.file.reset();
        g_keyed.clear();
    } else {
        drop_held_keyed();
    }
    g_held.clear();
    g_staging = false;
    g_stageFailed = false;
    if ((ok && durable) || g_journalSize > kJournalKept || g_journalUnsure) ok = makedurable() && ok;
    // Told once a set: at a refused write in it, or now.
    if (!g_toldInSet) tellunsettled();
    g_toldInSet = false;
    tellaside();
    return ok;
}

bool pause_staging(bool pause) {
    if (pause) {
        if (!g_staging) return false;
        g_paused.open = true;
        g_paused.failed = g_stageFailed;
        g_paused.files = std::move(g_held);
        g_paused.keyed = std::move(g_keyed);
        g_held.clear();
        g_keyed.clear();
        g_staging = false;
        g_stageFailed = false;
        return true;
    }
    if (!g_paused.open) return false;
    // A set the work in between left open is dropped, as an unfinished set.
    if (g_staging) stage_writes(false, false);
    g_held = std::move(g_paused.files);
    g_keyed = std::move(g_paused.keyed);
    g_stageFailed = g_paused.failed;
    g_staging = true;
    g_paused = PausedSet{};
    return true;
}

bool settle_journal(const std::string& path) {
    g_settled.erase(path);
    if (!leagueof(path).empty()) tellaside();
    if (g_journal < 0) return true;
    if (g_journalUnsure) {
        // Carried in before the file changes, so that it never goes in over
        // the change later; tried once a set, at each write outside one.
        const bool tried = g_staging && g_settleTried;
        g_settleTried = g_settleTried || g_staging;
        if (!tried && settlejournal()) {
            tellaside();
            return true;
        }
        if (!heldback(path)) return true;
        tellunsettled();
        return false;
    }
    if (g_staging) return true;
    if (std::find(g_journalFiles.begin(), g_journalFiles.end(), path) == g_journalFiles.end()) return true;
    if (makedurable()) return true;
    tellunsettled();
    return false;
}

void recover_files() {
    if (g_journal < 0) recoverjournal();
    else if (g_journalUnsure) settlejournal();
    // Temporary files of processes that ended before renaming them.
    const std::string root = rootfolder();
    std::vector<std::string> folders{root};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root, ec))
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

RWFileManager* held_keyed_file(const std::string& path) {
    if (!g_staging) return nullptr;
    for (HeldKeyed& k : g_keyed)
        if (k.path == path) return k.file.get();
    struct stat st;
    const bool made = lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    auto file = std::make_unique<RWFileManager>(path.c_str());
    if (!file->isValid() || underroot(path).empty()) {
        failset();
        return nullptr;
    }
    g_keyed.push_back({path, std::move(file), made});
    return g_keyed.back().file.get();
}

void fail_set() { failset(); }

bool write_killed() {
    stepfully();
    const int n = g_writes++;
    const bool killed = g_killAt >= 0 && n >= g_killAt;
    // A process killed in a set never puts the set in place.
    if (killed) failset();
    return killed;
}

bool write_atomic(const std::string& path, const std::function<bool(FILE*)>& writer) {
    // Held in a set, the file on disk stays as settled as it was.
    const bool settled = g_settled.count(path) != 0;
    if (path.empty() || !before_change(path)) return false;
    const bool killed = write_killed();
    // In a set, the file's new bytes are held until the set commits.
    const std::string rel = g_staging ? underroot(path) : std::string();
    if (!rel.empty()) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        if (!f) {
            failset();
            return false;
        }
        const bool ok = writer(f) && std::fflush(f) == 0 && !std::ferror(f);
        std::fclose(f);
        std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
        std::free(buffer);
        if (!ok || killed) {
            failset();
            return false;
        }
        // A file written again moves to the end: the set's files are written
        // in the order of their last writes.
        if (Held* h = held(path)) g_held.erase(g_held.begin() + (h - g_held.data()));
        g_held.push_back({path, rel, std::move(bytes)});
        if (settled) g_settled.insert(path);
        return true;
    }
    fs::path target(path);
    fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string folder = parent.string();
    // Built in steps: GCC warns falsely of an overlap on folder + "...".
    // The maker's number in the name tells a later start whether the file
    // is left over.
    std::string temp = folder;
    temp += "/.dvtmp-" + std::to_string(getpid()) + "-XXXXXX";
    std::vector<char> tbuf(temp.begin(), temp.end());
    tbuf.push_back(0);
    FolderNames* kept = currentnames(folder);
    int fd = mkostemp(tbuf.data(), O_CLOEXEC);
    if (fd >= 0) notemade(kept, fs::path(tbuf.data()).filename().string());
    if (fd < 0) {
        failset();
        return false;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        failset();
        close(fd);
        unlink(tbuf.data());
        return false;
    }
    bool ok = writer(f);
    if (killed) {
        // Killed half way through: the temporary file stays, cut short,
        // and the file keeps its old bytes.
        std::fflush(f);
        const long written = std::ftell(f);
        if (written > 0) (void)!ftruncate(fileno(f), written / 2);
        std::fclose(f);
        return false;
    }
    ok = ok && std::fflush(f) == 0 && !std::ferror(f);
    ok = ok && fdatasync(fileno(f)) == 0;
    // The file keeps ordinary permissions, not mkstemp's private ones.
    ok = ok && fchmod(fileno(f), 0644) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tbuf.data(), path.c_str()) == 0;
    if (!ok) {
        failset();
        unlink(tbuf.data());
        return false;
    }
    syncfolder(folder);
    g_settled.insert(path);
    return true;
}

bool write_atomic(const std::string& path, const void* data, size_t size) {
    return write_atomic(path, [&](FILE* f) { return std::fwrite(data, 1, size, f) == size; });
}

namespace {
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

FILE* open_held(const std::string& path) {
    const Held* h = g_staging ? held(path) : nullptr;
    if (!h || h->gone) return nullptr;
    auto* s = new HeldStream{h->bytes, 0};
    FILE* f = fopencookie(s, "rb", cookie_io_functions_t{heldread, nullptr, heldseek, heldclose});
    if (!f) delete s;
    return f;
}

bool is_held(const std::string& path) {
    const Held* h = g_staging ? held(path) : nullptr;
    return h && !h->gone;
}

bool is_held_removed(const std::string& path) {
    const Held* h = g_staging ? held(path) : nullptr;
    return h && h->gone;
}

bool is_in_set(const std::string& path) { return g_staging && held(path) != nullptr; }

void drop_held(const std::string& path) {
    if (Held* h = g_staging ? held(path) : nullptr) g_held.erase(g_held.begin() + (h - g_held.data()));
}

int remove_held(const std::string& path) {
    const std::string rel = g_staging ? underroot(path) : std::string();
    if (rel.empty()) return -1;
    // The file on disk stays as it is, and as settled, until the set commits.
    const bool settled = g_settled.count(path) != 0;
    if (!before_change(path)) return 0;
    if (Held* h = held(path)) g_held.erase(g_held.begin() + (h - g_held.data()));
    g_held.push_back({path, rel, {}, true});
    if (settled) g_settled.insert(path);
    return 1;
}

bool read_file(const std::string& path, size_t max, std::vector<uint8_t>& out) {
    if (const Held* h = g_staging ? held(path) : nullptr) {
        if (h->gone || h->bytes.size() > max) return false;
        out = h->bytes;
        return true;
    }
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > max) {
        close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t r = read(fd, out.data() + got, out.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    close(fd);
    out.resize(got);
    return got == static_cast<size_t>(st.st_size);
}

void set_text(char* buf, size_t size, const char* text) {
    if (!buf || size == 0) return;
    if (!text) text = "";
    size_t n = strnlen(text, size - 1);
    std::memmove(buf, text, n);
    buf[n] = 0;
}

void format(char* buf, size_t size, const char* fmt, ...) {
    if (!buf || size == 0) return;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, size, fmt, ap);
    va_end(ap);
}

void append(char* buf, size_t size, const char* fmt, ...) {
    if (!buf || size == 0) return;
    size_t used = strnlen(buf, size);
    if (used >= size - 1) return;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf + used, size - used, fmt, ap);
    va_end(ap);
}

void fail(const char* fmt, ...) {
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    errormessage(text);
}

static std::string keyed(const char* key, const char* suffix) {
    if (!is_league_key(key)) return {};
    return std::string(key) + suffix;
}
std::string league_file(const char* key) { return keyed(key, ".LEG"); }
std::string roster_file(const char* key, int slot) { return keyed(key, (".T" + std::to_string(slot)).c_str()); }
std::string schedule_file(const char* key) { return keyed(key, ".sch"); }
std::string stats_file(const char* key, int slot) { return keyed(key, (".S" + std::to_string(slot)).c_str()); }
std::string highlight_file(const char* key, int slot) {
    return keyed(key, (".H" + std::to_string(slot)).c_str());
}
std::string playaccount_file(int game) {
    char name[24];
    std::snprintf(name, sizeof name, "PAC%4d", game);
    for (char* c = name; *c; ++c)
        if (*c == ' ') *c = '0';
    return std::string(name) + ".prt";
}
std::string freeagent_file(const char* key) { return keyed(key, ".FRE"); }
std::string linescore_file(const char* key) { return keyed(key, ".LSC"); }
std::string gamelog_file(const char* key) { return keyed(key, "b.LOG"); }
std::string notes_file(const char* key) { return keyed(key, "b.NOT"); }
std::string traded_file(const char* key) { return keyed(key, ".TRD"); }
std::string leaguestats_file(const char* key) { return keyed(key, ".LST"); }

std::vector<std::string> league_file_names(const char* key) {
    std::vector<std::string> out;
    if (!is_league_key(key)) return out;
    for (const char* suffix : {".LEG", ".sch", ".FRE", ".LSC", "b.LOG", "b.NOT", ".TRD", ".LST", ".TST", ".sav",
                               "NP.txt", "SC.TXT", "schpit.txt", "md.prt"})
        out.push_back(std::string(key) + suffix);
    // The extra players the league may merge into its free agents.
    out.push_back(std::string(key) + ".XTR");
    for (int slot = 0; slot < 30; ++slot) {
        out.push_back(roster_file(key, slot));
        out.push_back(stats_file(key, slot));
        out.push_back(highlight_file(key, slot));
    }
    // The clubs' information and ballpark files.
    for (int slot = 0; slot < 30; ++slot) {
        out.push_back(clubinfo_file(key, slot));
        out.push_back(clubpark_file(key, slot));
    }
    return out;
}

}  // namespace host

extern "C" DOVO_API int host_kill_writes_from(int n) {
    const int counted = host::g_writes;
    host::g_writes = 0;
    host::g_killAt = n < 0 ? -1 : n;
    return counted;
}

extern "C" DOVO_API int host_die_at_file_step(int n) {
    const int counted = host::g_steps;
    host::g_steps = 0;
    host::g_dieAt = n < 0 ? -1 : n;
    return counted;
}

extern "C" DOVO_API const HostFileOps* host_set_file_ops(const HostFileOps* ops) {
    const HostFileOps* was = host::g_ops == &host::kSystemOps ? nullptr : host::g_ops;
    host::g_ops = ops ? ops : &host::kSystemOps;
    return was;
}
