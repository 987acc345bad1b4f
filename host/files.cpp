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
#include <unordered_map>
#include <unordered_set>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/club_files.h"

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
    // The names as they are, and each name in lower case with the first of
    // the names (in the order read) it stands for: folders of a season's
    // result files hold thousands of names, looked up several times a game.
    std::unordered_set<std::string> exact;
    std::unordered_map<std::string, std::string> anycase;
    void add(const std::string& name) {
        names.push_back(name);
        exact.insert(name);
        anycase.emplace(lowered(name), name);
    }
    static std::string lowered(std::string name) {
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return name;
    }
    // The name as the folder holds it in any case; empty when none.
    std::string find(const char* name) const {
        const auto it = anycase.find(lowered(name));
        return it == anycase.end() ? std::string() : it->second;
    }
};
namespace {
constexpr size_t kFoldersKept = 8;
std::vector<FolderNames> g_folderNames;
long long g_settledNs = 50'000'000;

bool sametime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool settled(const timespec& changed, const timespec& now) {
    const long long ns = (now.tv_sec - changed.tv_sec) * 1'000'000'000LL + (now.tv_nsec - changed.tv_nsec);
    return ns > g_settledNs;
}

bool names_still_current(const FolderNames& f, const struct stat& st) {
    return f.dev == st.st_dev && f.ino == st.st_ino && sametime(f.mtime, st.st_mtim) && sametime(f.ctime, st.st_ctim);
}

// The kept names of folder when they are still the folder's (st: the
// folder as it is now), else null.
const FolderNames* kept_names_of(const std::string& folder, const struct stat& st) {
    for (const FolderNames& f : g_folderNames)
        if (f.folder == folder) return names_still_current(f, st) ? &f : nullptr;
    return nullptr;
}

// The name as folder holds it in any case (st: the folder, looked at once
// the clock was read as now); empty when it holds none.
std::string name_in_any_case(const std::string& folder, const char* name, const struct stat& st, const timespec& now) {
    if (!S_ISDIR(st.st_mode)) return {};
    if (const FolderNames* kept = kept_names_of(folder, st)) return kept->find(name);
    auto kept = std::find_if(g_folderNames.begin(), g_folderNames.end(),
                             [&](const FolderNames& f) { return f.folder == folder; });
    if (kept != g_folderNames.end()) g_folderNames.erase(kept);
    // The times are taken before the folder is read: a change while it is
    // read makes the next look read it again.
    FolderNames read{folder, st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, {}, {}, {}};
    DIR* d = opendir(folder.c_str());
    if (!d) return {};
    while (dirent* e = readdir(d)) read.add(e->d_name);
    closedir(d);
    const std::string found = read.find(name);
    if (settled(st.st_mtim, now) && settled(st.st_ctim, now)) {
        if (g_folderNames.size() >= kFoldersKept) g_folderNames.erase(g_folderNames.begin());
        g_folderNames.push_back(std::move(read));
    }
    return found;
}

std::string name_in_any_case(const std::string& folder, const char* name) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return {};
    return name_in_any_case(folder, name, st, now);
}

}  // namespace

extern "C" DOVO_API long long host_set_settled_margin(long long ns) {
    const long long was = g_settledNs;
    g_settledNs = ns;
    return was;
}

FolderNames* kept_folder_names(const std::string& folder) {
    for (FolderNames& f : g_folderNames) {
        if (f.folder != folder) continue;
        struct stat st;
        if (stat(folder.c_str(), &st) == 0 && names_still_current(f, st)) return &f;
        return nullptr;
    }
    return nullptr;
}

void note_made_name(FolderNames* kept, const std::string& name) {
    if (!kept) return;
    struct stat st;
    if (stat(kept->folder.c_str(), &st) != 0) {
        kept->folder.clear();
        return;
    }
    kept->mtime = st.st_mtim;
    kept->ctime = st.st_ctim;
    kept->add(name);
}

namespace {

// The folder of dir and the exact path of name in it; false when the name
// is no base name or dir holds no path.
bool exact_path_in(const s_dir& dir, const char* name, std::string& folder, std::string& exact) {
    if (!is_base_name(name)) return false;
    size_t dlen = strnlen(dir.path, sizeof dir.path);
    if (dlen == 0 || dlen == sizeof dir.path) return false;
    folder.assign(dir.path, dlen);
    exact = folder + "/" + name;
    return true;
}

}  // namespace

std::string join(const s_dir& dir, const char* name) {
    std::string folder, exact;
    if (!exact_path_in(dir, name, folder, exact)) return {};
    // A file the open set holds (written or removed) goes by the name it
    // was held under, which a look-up found on disk or made: the day's
    // files are looked up again and again while it runs.
    if (is_in_set(exact)) return exact;
    // A folder whose names are kept and have not changed answers for its
    // files with one look at the folder: the name as it is, else the same
    // name in another case, else the name as asked (a file to be made).
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat fst;
    const bool folder_seen = stat(folder.c_str(), &fst) == 0;
    if (folder_seen)
        if (const FolderNames* kept = kept_names_of(folder, fst)) {
            if (kept->exact.count(name)) return exact;
            const std::string found = kept->find(name);
            return found.empty() ? exact : folder + "/" + found;
        }
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) return exact;
    // Look for the same name in another case.
    const std::string found = folder_seen ? name_in_any_case(folder, name, fst, now) : std::string();
    return found.empty() ? exact : folder + "/" + found;
}

bool make_folder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool write_atomic(const std::string& path, const std::function<bool(FILE*)>& writer) {
    forget_read(path);
    // Held in a set, the file on disk stays as settled as it was.
    const bool settled = is_settled(path);
    if (path.empty() || !before_change(path) || !change_allowed(path)) return false;
    // In a set, the file's new bytes are held until the set commits.
    if (set_holds(path)) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        if (!f) {
            fail_set();
            return false;
        }
        const bool ok = writer(f) && std::fflush(f) == 0 && !std::ferror(f);
        std::fclose(f);
        std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
        std::free(buffer);
        if (!ok || !hold_written(path, std::move(bytes))) {
            fail_set();
            return false;
        }
        if (settled) note_durable(path);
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
    FolderNames* kept = kept_folder_names(folder);
    int fd = mkostemp(tbuf.data(), O_CLOEXEC);
    if (fd >= 0) note_made_name(kept, fs::path(tbuf.data()).filename().string());
    if (fd < 0) {
        fail_set();
        return false;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        fail_set();
        close(fd);
        unlink(tbuf.data());
        return false;
    }
    bool ok = writer(f);
    ok = ok && std::fflush(f) == 0 && !std::ferror(f);
    ok = ok && fdatasync(fileno(f)) == 0;
    // The file keeps ordinary permissions, not mkstemp's private ones.
    ok = ok && fchmod(fileno(f), 0644) == 0;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tbuf.data(), path.c_str()) == 0;
    if (!ok) {
        fail_set();
        unlink(tbuf.data());
        return false;
    }
    // The new name lasts as well as the bytes.
    const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    note_durable(path);
    return true;
}

bool write_atomic(const std::string& path, const void* data, size_t size) {
    return write_atomic(path, [&](FILE* f) { return std::fwrite(data, 1, size, f) == size; });
}

namespace {

// Files read whole lately, each with what the file was when it was read:
// a read that finds the file as it was (its device, inode, size and both
// change times) takes the kept bytes with one look at the file, in place of
// opening and reading it again (a game reads its clubs' rosters and
// statistics several times). A file is kept only when any later change to
// it must show in those times: its last change was some ticks of the file
// system's clock before it was read (as for the folders' names). The
// host's own writes drop what is kept of the file they write; a change by
// anyone else shows in its times.
struct KeptFile {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{}, ctime{};
    std::vector<uint8_t> bytes;
};
// At most this many files and bytes are kept (a thirty-club league's
// rosters, statistics and club files come to about 1 MiB).
constexpr size_t kFilesKept = 128;
constexpr size_t kKeptBytes = size_t(8) << 20;
constexpr size_t kKeptFileMax = size_t(1) << 20;
std::vector<KeptFile> g_keptFiles;  // the most recently read last
size_t g_keptBytes = 0;

bool same_file(const KeptFile& k, const struct stat& st) {
    return S_ISREG(st.st_mode) && k.dev == st.st_dev && k.ino == st.st_ino && k.size == st.st_size &&
           sametime(k.mtime, st.st_mtim) && sametime(k.ctime, st.st_ctim);
}

void forget_kept(std::vector<KeptFile>::iterator kept) {
    g_keptBytes -= kept->bytes.size();
    g_keptFiles.erase(kept);
}

std::vector<KeptFile>::iterator kept_file(const std::string& path) {
    return std::find_if(g_keptFiles.begin(), g_keptFiles.end(), [&](const KeptFile& k) { return k.path == path; });
}

void keep_file(const std::string& path, const struct stat& st, const timespec& now, const std::vector<uint8_t>& bytes) {
    if (!settled(st.st_mtim, now) || !settled(st.st_ctim, now) || bytes.size() > kKeptFileMax) return;
    while (!g_keptFiles.empty() && (g_keptFiles.size() >= kFilesKept || g_keptBytes + bytes.size() > kKeptBytes))
        forget_kept(g_keptFiles.begin());
    g_keptFiles.push_back(KeptFile{path, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, bytes});
    g_keptBytes += bytes.size();
}

// The file at path read whole: 1 read, 0 not read (too big, not a plain
// file, a failed read), -1 not there.
int read_whole(const std::string& path, size_t max, std::vector<uint8_t>& out) {
    auto kept = kept_file(path);
    if (kept != g_keptFiles.end()) {
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && same_file(*kept, st)) {
            if (kept->bytes.size() > max) return 0;
            out = kept->bytes;
            // The most recently read goes last, away from the next to go.
            std::rotate(kept, kept + 1, g_keptFiles.end());
            return 1;
        }
        forget_kept(kept);
    }
    // The clock is read before the file is looked at: a file changed since
    // that time is not kept.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? -1 : 0;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > max) {
        close(fd);
        return 0;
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
    if (got != static_cast<size_t>(st.st_size)) return 0;
    keep_file(path, st, now, out);
    return 1;
}

}  // namespace

void forget_read(const std::string& path) {
    auto kept = kept_file(path);
    if (kept != g_keptFiles.end()) forget_kept(kept);
}

bool read_file(const std::string& path, size_t max, std::vector<uint8_t>& out) {
    bool gone = false;
    if (const std::vector<uint8_t>* held = held_bytes(path, gone)) {
        if (gone || held->size() > max) return false;
        out = *held;
        return true;
    }
    return read_whole(path, max, out) == 1;
}

bool read_named(const s_dir& dir, const char* name, size_t max, std::vector<uint8_t>& out) {
    std::string folder, exact;
    if (!exact_path_in(dir, name, folder, exact)) return false;
    // Held in the open set, the file is read as the set will leave it.
    if (is_in_set(exact)) return read_file(exact, max, out);
    // The name as asked first; the same name in another case only when no
    // file has it as asked.
    const int read = read_whole(exact, max, out);
    if (read >= 0) return read == 1;
    const std::string found = name_in_any_case(folder, name);
    return !found.empty() && read_file(folder + "/" + found, max, out);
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

