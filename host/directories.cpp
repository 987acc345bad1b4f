// The data root, the host's directories, and opening, copying, moving and
// deleting files in them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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
        } else if (std::strcmp(a, "--data-root") == 0 && i + 1 < argc && argv[i + 1]) {
            if (!host_set_data_root(argv[++i])) return 0;
        }
    }
    InitializeDirectories();
    return 1;
}

void InitializeDirectories(void) {
    std::string root = host_data_root();
    struct Entry {
        s_dir* dir;
        const char* sub;
    } entries[] = {{&DataDirectory, "data"},      {&GameDirectory, "game"},
                   {&StatsDirectory, "stats"},    {&HTMLDirectory, "html"},
                   {&ProgramDirectory, ""},       {&CurrentPrintDirectory, "print"},
                   {&RosterDirectory, "rosters"}};
    for (auto& e : entries) {
        std::string path = *e.sub ? root + "/" + e.sub : root;
        host::make_folder(path);
        set_dir(*e.dir, path);
    }
    // The toolbar picture's folder beside the data folder.
    host::make_folder(root + "/online");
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
    if (std::rename(src.c_str(), dst.c_str()) == 0) return 1;
    // Another file system: copy, then remove the original.
    if (!CopyFile(to, name, from, name)) return 0;
    return unlink(src.c_str()) == 0 ? 1 : 0;
}

int erasefiles(const char* name, s_dir* dir) {
    eng::hostcall("erasefiles(%s)", name ? name : "");
    if (!dir_valid(dir)) return 0;
    std::string path = host::join(*dir, name);
    if (path.empty()) return 0;
    return unlink(path.c_str()) == 0 ? 1 : 0;
}

}  // extern "C"
