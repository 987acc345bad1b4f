// Paths, folders, atomic replacement and bounded texts.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/club_files.h"
#include "platform/rw/rwfile.h"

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
// being read again for the next missing name (each held file of a day
// makes a temporary file in its folder).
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

// Files written whole while staging, not yet in their places: each keeps
// its descriptor so that its data is flushed once, when the set is put in
// place, however often the file was written meanwhile.
struct Staged {
    std::string path, temp;
    int fd;
};
bool g_staging = false;
bool g_stageFailed = false;
std::vector<Staged> g_staged;
// Keyed files changed while staging: each stays open with its changes in
// memory, committed once when the set is put in place (with the flat
// files' data already on disk, before any of them is renamed), or dropped
// with the set.
struct HeldKeyed {
    std::string path;
    std::unique_ptr<RWFileManager> file;
    bool made;  // the set made the file: dropped, it goes again
};
std::vector<HeldKeyed> g_keyed;
// A set put aside while other work runs with its writes unheld.
struct PausedSet {
    bool open = false, failed = false;
    std::vector<Staged> files;
    std::vector<HeldKeyed> keyed;
};
PausedSet g_paused;

Staged* staged(const std::string& path) {
    for (Staged& s : g_staged)
        if (s.path == path) return &s;
    return nullptr;
}

// A write of the set being made failed: the set is not put in place.
void failset() {
    if (g_staging) g_stageFailed = true;
}

void syncfolder(const std::string& folder) {
    int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
}

// The data of every held file on disk. Write-back is started for all of
// them first, so that each flush after it finds its file's data (and the
// journal entry that allocated it) on the way or already done, rather than
// the files being written one flush after another.
bool syncstaged() {
    for (const Staged& s : g_staged) (void)sync_file_range(s.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    bool ok = true;
    for (const Staged& s : g_staged) ok = fdatasync(s.fd) == 0 && ok;
    return ok;
}

// Each held keyed file's changes committed (ok), or forgotten.
bool endkeyed(bool ok) {
    for (HeldKeyed& k : g_keyed) {
        if (ok) ok = k.file->Flush();
        if (ok) continue;
        k.file->Drop();
        k.file.reset();
        if (k.made) {
            unlink(k.path.c_str());
            unlink((k.path + "-journal").c_str());
        }
    }
    g_keyed.clear();
    return ok;
}
}  // namespace

bool staging_writes() { return g_staging; }

bool stage_writes(bool on, bool commit) {
    if (on) {
        stage_writes(false, false);
        g_staging = true;
        return true;
    }
    bool ok = commit && !g_stageFailed;
    ok = ok && syncstaged();
    ok = endkeyed(ok);
    // The files go into their places in the order they were last written,
    // and the last (the one that tells what the others hold: a game's or a
    // day's schedule status) only once the renames before it are on disk:
    // each folder is flushed once before it, and its own folder after it.
    std::vector<std::string> folders;
    auto flushfolders = [&folders] {
        for (const std::string& folder : folders) syncfolder(folder);
        folders.clear();
    };
    for (size_t i = 0; i < g_staged.size(); ++i) {
        const Staged& s = g_staged[i];
        close(s.fd);
        if (ok && i + 1 == g_staged.size()) flushfolders();
        if (ok && std::rename(s.temp.c_str(), s.path.c_str()) == 0) {
            std::string folder = fs::path(s.path).parent_path().string();
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
            continue;
        }
        ok = false;
        unlink(s.temp.c_str());
    }
    flushfolders();
    g_staged.clear();
    g_staging = false;
    g_stageFailed = false;
    return ok;
}

bool pause_staging(bool pause) {
    if (pause) {
        if (!g_staging) return false;
        g_paused.open = true;
        g_paused.failed = g_stageFailed;
        g_paused.files = std::move(g_staged);
        g_paused.keyed = std::move(g_keyed);
        g_staged.clear();
        g_keyed.clear();
        g_staging = false;
        g_stageFailed = false;
        return true;
    }
    if (!g_paused.open) return false;
    // A set the work in between left open is dropped, as an unfinished set.
    if (g_staging) stage_writes(false, false);
    g_staged = std::move(g_paused.files);
    g_keyed = std::move(g_paused.keyed);
    g_stageFailed = g_paused.failed;
    g_staging = true;
    g_paused = PausedSet{};
    return true;
}

RWFileManager* held_keyed_file(const std::string& path) {
    if (!g_staging) return nullptr;
    for (HeldKeyed& k : g_keyed)
        if (k.path == path) return k.file.get();
    struct stat st;
    const bool made = lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    auto file = std::make_unique<RWFileManager>(path.c_str());
    if (!file->isValid()) {
        failset();
        return nullptr;
    }
    g_keyed.push_back({path, std::move(file), made});
    return g_keyed.back().file.get();
}

void fail_set() { failset(); }

bool write_killed() {
    const int n = g_writes++;
    const bool killed = g_killAt >= 0 && n >= g_killAt;
    // A process killed in a set never puts the set in place.
    if (killed) failset();
    return killed;
}

bool write_atomic(const std::string& path, const std::function<bool(FILE*)>& writer) {
    if (path.empty() || !before_change(path)) return false;
    const bool killed = write_killed();
    fs::path target(path);
    fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string folder = parent.string();
    // Built in steps: GCC warns falsely of an overlap on folder + "...".
    std::string temp = folder;
    temp += "/.dvtmpXXXXXX";
    std::vector<char> tbuf(temp.begin(), temp.end());
    tbuf.push_back(0);
    // A file written again while it is held is written over its held copy:
    // no new file is made (and another dropped) for each write of the set.
    const Staged* held_before = g_staging ? staged(path) : nullptr;
    const bool again = held_before != nullptr;
    int fd = -1;
    if (again) {
        tbuf.assign(held_before->temp.begin(), held_before->temp.end());
        tbuf.push_back(0);
        // Written over from its start and cut to its new length after, not
        // emptied first: its blocks stay the file's rather than being freed
        // and taken again.
        fd = dup(held_before->fd);
        if (fd >= 0 && lseek(fd, 0, SEEK_SET) != 0) {
            close(fd);
            fd = -1;
        }
    } else {
        FolderNames* kept = currentnames(folder);
        fd = mkostemp(tbuf.data(), O_CLOEXEC);
        if (fd >= 0) notemade(kept, fs::path(tbuf.data()).filename().string());
    }
    if (fd < 0) {
        failset();
        return false;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        failset();
        close(fd);
        if (!again) unlink(tbuf.data());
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
    if (ok && again) {
        const off_t length = lseek(fileno(f), 0, SEEK_CUR);
        struct stat st;
        ok = length >= 0 && fstat(fileno(f), &st) == 0 && (st.st_size <= length || ftruncate(fileno(f), length) == 0);
    }
    // A staged file is flushed when its set is put in place (only its last
    // copy, if it is written again meanwhile); it keeps a descriptor for it.
    const int held = ok && g_staging && !again ? dup(fileno(f)) : -1;
    ok = ok && (g_staging ? again || held >= 0 : fdatasync(fileno(f)) == 0);
    // The file keeps ordinary permissions, not mkstemp's private ones.
    ok = ok && fchmod(fileno(f), 0644) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && g_staging) {
        // Held back until the set is put in place; a file written again
        // moves to the end, as the set is put in place in the order of the
        // files' last writes.
        if (again) {
            Staged* s = staged(path);
            const Staged kept = *s;
            g_staged.erase(g_staged.begin() + (s - g_staged.data()));
            g_staged.push_back(kept);
        } else {
            g_staged.push_back({path, tbuf.data(), held});
        }
        return true;
    }
    if (held >= 0) close(held);
    if (ok) ok = std::rename(tbuf.data(), path.c_str()) == 0;
    if (!ok) {
        failset();
        // A held copy stays until the failed set is dropped.
        if (!again) unlink(tbuf.data());
        return false;
    }
    syncfolder(folder);
    return true;
}

bool write_atomic(const std::string& path, const void* data, size_t size) {
    return write_atomic(path, [&](FILE* f) { return std::fwrite(data, 1, size, f) == size; });
}

std::string read_path(const std::string& path) {
    const Staged* held = g_staging ? staged(path) : nullptr;
    return held ? held->temp : path;
}

bool read_file(const std::string& path, size_t max, std::vector<uint8_t>& out) {
    int fd = open(read_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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
