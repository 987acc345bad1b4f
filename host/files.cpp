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

#include "host/functions.h"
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
};
namespace {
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

}  // namespace

FolderNames* kept_folder_names(const std::string& folder) {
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

void note_made_name(FolderNames* kept, const std::string& name) {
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

bool write_atomic(const std::string& path, const std::function<bool(FILE*)>& writer) {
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

bool read_file(const std::string& path, size_t max, std::vector<uint8_t>& out) {
    bool gone = false;
    if (const std::vector<uint8_t>* held = held_bytes(path, gone)) {
        if (gone || held->size() > max) return false;
        out = *held;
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

