// The data root, the host's directories, and opening, copying, moving and
// deleting files in them.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/engine/call_log.h"
#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"

namespace fs = std::filesystem;

namespace {

std::string g_root;

std::string default_root() {
    if (const char* env = std::getenv("DOVOVAVO_DATA"); env && *env) return env;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.dovovavo";
    return (fs::current_path() / "dovovavo-data").string();
}

void set_dir(s_dir& dir, const std::string& path) { host::set_text(dir.path, sizeof dir.path, path.c_str()); }

bool dir_valid(const s_dir* dir) {
    return dir && strnlen(dir->path, sizeof dir->path) > 0 && strnlen(dir->path, sizeof dir->path) < sizeof dir->path;
}

}  // namespace

extern "C" {

DOVO_API int host_set_data_root(const char* path) {
    if (!path || !*path) return 0;
    std::string p(path);
    if (p[0] == '~' && (p.size() == 1 || p[1] == '/')) {
        const char* home = std::getenv("HOME");
        if (!home) return 0;
        p = home + p.substr(1);
    }
    if (p[0] != '/') {
        std::error_code ec;
        p = fs::absolute(p, ec).string();
        if (ec) return 0;
    }
    if (p.size() + 16 >= XVT_DIR_PATH_MAX) return 0;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    g_root = p;
    return 1;
}

DOVO_API const char* host_data_root(void) {
    if (g_root.empty()) host_set_data_root(default_root().c_str());
    return g_root.c_str();
}

DOVO_API int host_init_from_args(int argc, char** argv) {
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char* a = argv[i];
        if (std::strncmp(a, "--data-root=", 12) == 0) {
            if (!host_set_data_root(a + 12)) return 0;
        } else if (std::strcmp(a, "--data-root") == 0) {
            // An option without its folder must not fall back on the default
            // root and write there.
            if (i + 1 >= argc || !argv[i + 1] || !host_set_data_root(argv[++i])) return 0;
        }
    }
    InitializeDirectories();
    // A root that is a file, or a folder this user cannot write in, holds
    // no league: the caller says so and stops.
    std::string root = host_data_root();
    std::error_code ec;
    return fs::is_directory(root, ec) && ::access(root.c_str(), W_OK | X_OK) == 0 ? 1 : 0;
}

void InitializeDirectories(void) {
    std::string root = host_data_root();
    struct Entry {
        s_dir* dir;
        const char* sub;
    } entries[] = {{&DataDirectory, "data"},       {&GameDirectory, "game"},
                   {&StatsDirectory, "stats"},     {&HTMLDirectory, "html"},
                   {&ProgramDirectory, ""},        {&CurrentPrintDirectory, "print"},
                   {&RosterDirectory, "rosters"},  {&SubsetsDirectory, "subsets"},
                   {&ReportDirectory, "reports"},  {&ImportDirectory, "import"},
                   {&ImportedDirectory, "import/done"}, {&ExportDirectory, "export"},
                   {&BackupDirectory, "backup"}};
    for (auto& e : entries) {
        std::string path = *e.sub ? root + "/" + e.sub : root;
        host::make_folder(path);
        set_dir(*e.dir, path);
    }
    // The toolbar picture's folder beside the data folder.
    host::make_folder(root + "/online");
    // What a crash left half done is finished or taken back.
    host::recover_files();
}

int SelectDirectory(s_dir* dir) {
    if (!dir) {
        LastDirectory = nullptr;
        return 1;
    }
    if (!dir_valid(dir)) return 0;
    std::error_code ec;
    fs::current_path(fs::path(dir->path), ec);
    if (ec) return 0;
    LastDirectory = dir;
    return 1;
}

int qxw_fsys_set_dir(s_dir* dir) { return SelectDirectory(dir); }

FILE* dfopen(s_dir* dir, const char* name, const char* mode) {
    if (!dir_valid(dir) || !mode) return nullptr;
    // Leading letters 'c' and 'd' also make the directory current.
    bool select = false;
    while (*mode == 'c' || *mode == 'd') {
        select = true;
        ++mode;
    }
    char kind = mode[0];
    if (kind != 'r' && kind != 'w' && kind != 'a') return nullptr;
    bool plus = false;
    for (const char* m = mode + 1; *m; ++m) {
        if (*m == '+') plus = true;
        else if (*m != 'b' && *m != 't') return nullptr;
    }
    std::string path = host::join(*dir, name);
    if (path.empty()) return nullptr;
    if (select) SelectDirectory(dir);
    // A stream that may change the file: the running undo operation keeps
    // its old bytes first.
    if (kind != 'r' || plus) {
        host::forget_read(path);
        if (!host::before_change(path)) return nullptr;
    }
    // A file the open set removes is not there for a reader; a writer
    // straight to it removes it first, as the set would have.
    if (host::is_held_removed(path)) {
        if (kind == 'r') {
            errno = ENOENT;
            return nullptr;
        }
        host::drop_held(path);
        if (unlink(path.c_str()) != 0 && errno != ENOENT) return nullptr;
    }
    // A reader sees a file held back in a set as the set will leave it.
    if (kind == 'r' && !plus)
        if (FILE* held = host::open_held(path)) return held;
    int flags = O_CLOEXEC | O_NOFOLLOW;
    if (kind == 'r') flags |= plus ? O_RDWR : O_RDONLY;
    else if (kind == 'w') flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    else flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    int fd = open(path.c_str(), flags, 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    char cmode[4] = {kind, 'b', static_cast<char>(plus ? '+' : 0), 0};
    FILE* f = fdopen(fd, cmode);
    if (!f) close(fd);
    return f;
}

int CopyFile(s_dir* dstdir, const char* dstname, s_dir* srcdir, const char* srcname) {
    if (!dir_valid(dstdir) || !dir_valid(srcdir)) return 0;
    std::string src = host::join(*srcdir, srcname);
    std::string dst = host::join(*dstdir, dstname);
    if (src.empty() || dst.empty()) return 0;
    std::vector<uint8_t> data;
    if (!host::read_file(src, size_t(1) << 30, data)) return 0;
    return host::write_atomic(dst, data.data(), data.size()) ? 1 : 0;
}

int MoveFile(const char* name, s_dir* from, s_dir* to) {
    if (!dir_valid(from) || !dir_valid(to)) return 0;
    std::string src = host::join(*from, name);
    std::string dst = host::join(*to, name);
    if (src.empty() || dst.empty()) return 0;
    host::forget_read(src);
    host::forget_read(dst);
    if (!host::before_change(src) || !host::before_change(dst)) return 0;
    if (std::rename(src.c_str(), dst.c_str()) == 0) return 1;
    // Another file system: copy, then remove the original.
    if (!CopyFile(to, name, from, name)) return 0;
    return unlink(src.c_str()) == 0 ? 1 : 0;
}

int replacefile(s_dir* dir, const char* tempname, const char* name) {
    if (!dir_valid(dir) || !tempname || !name) return 0;
    std::string from = host::join(*dir, tempname);
    std::string to = host::join(*dir, name);
    if (from.empty() || to.empty() || from == to) return 0;
    struct stat st;
    if (lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    // The new bytes reach the disk before they take the old name's place.
    int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    const bool synced = fsync(fd) == 0;
    close(fd);
    if (!synced) return 0;
    host::forget_read(from);
    host::forget_read(to);
    if (!host::before_change(to)) return 0;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

namespace {

bool has_wildcard(const char* name) { return std::strpbrk(name, "*?[") != nullptr; }

// A file made in the open set is there to delete as well, though not on
// disk yet: the set removes it in its stead.
bool remove_file(const std::string& path) {
    struct stat st;
    const bool there = lstat(path.c_str(), &st) == 0;
    if (!there && !host::is_held(path)) return true;  // nothing to delete
    if (there && !S_ISREG(st.st_mode)) return false;
    host::forget_read(path);
    if (const int held = host::remove_held(path); held >= 0) return held == 1;
    return host::before_change(path) && unlink(path.c_str()) == 0;
}

}  // namespace

int erasefiles(const char* name, s_dir* dir) {
    eng::hostcall("erasefiles(%s)", name ? name : "");
    if (!dir_valid(dir) || !name) return 0;
    if (!has_wildcard(name)) {
        std::string path = host::join(*dir, name);
        if (path.empty()) return 0;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 && !host::is_held(path)) return 0;
        return remove_file(path) ? 1 : 0;
    }
    // A pattern ("%s*.*", "%s.c*", "%s.h*") deletes only the league's own
    // files: the names a league of that key has, matched against the
    // pattern without regard to case, each deleted by its literal name in
    // this folder. A pattern that does not begin with a league key deletes
    // nothing.
    char key[7] = {};
    if (std::strlen(name) < 6) return 0;
    std::memcpy(key, name, 6);
    if (!host::is_league_key(key) || std::strchr(name, '/') || std::strchr(name, '\\')) return 0;
    // The folder is read once for the whole pattern (a league has some 170
    // names), not once for each name that is not there in its own case.
    const std::string folder(dir->path, strnlen(dir->path, sizeof dir->path));
    std::vector<std::string> present;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) present.emplace_back(e->d_name);
        closedir(d);
    }
    for (std::string& made : host::held_names(folder))
        if (std::find(present.begin(), present.end(), made) == present.end()) present.push_back(std::move(made));
    bool ok = true;
    for (const std::string& candidate : host::league_file_names(key)) {
        if (fnmatch(name, candidate.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
        // As join finds it: its own spelling first, else another case.
        auto it = std::find(present.begin(), present.end(), candidate);
        if (it == present.end()) {
            it = std::find_if(present.begin(), present.end(),
                              [&](const std::string& e) { return strcasecmp(e.c_str(), candidate.c_str()) == 0; });
        }
        if (it != present.end() && !remove_file(folder + "/" + *it)) ok = false;
    }
    return ok ? 1 : 0;
}

SLIST qxw_xvt_fsys_list_files(const char* type, const char* pattern, BOOLEAN dirs) {
    (void)type;  // every type of file is listed
    SLIST list = xvt_slist_create();
    if (!list || !pattern || !*pattern || !dir_valid(LastDirectory)) return list;
    // Confined to the current folder: a base-name pattern only.
    if (std::strchr(pattern, '/') || std::strchr(pattern, '\\') || std::strstr(pattern, "..") ||
        (std::strlen(pattern) >= 2 && pattern[1] == ':'))
        return list;
    std::string folder(LastDirectory->path, strnlen(LastDirectory->path, sizeof LastDirectory->path));
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const char* n = e->d_name;
            if (std::strcmp(n, ".") == 0 || std::strcmp(n, "..") == 0) continue;
            // Our private temporary and backup files stay out of lists.
            if (n[0] == '.' && pattern[0] != '.') continue;
            if (!host::is_base_name(n)) continue;
            if (fnmatch(pattern, n, FNM_CASEFOLD) != 0) continue;
            struct stat st;
            if (lstat((folder + "/" + n).c_str(), &st) != 0) continue;
            if (!(S_ISREG(st.st_mode) || (dirs && S_ISDIR(st.st_mode)))) continue;
            names.emplace_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    // Each name goes in at the front: added from the last, they stand in order.
    for (auto n = names.rbegin(); n != names.rend(); ++n) xvt_slist_add_at_elt(list, nullptr, n->c_str(), 0);
    return list;
}

}  // extern "C"
