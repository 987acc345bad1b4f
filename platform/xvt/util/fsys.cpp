// Directories and paths on std::filesystem. Paths use '/', with no drive
// letters; file names in listings are matched without regard to case.
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/xvt/xvt.h"

namespace fs = std::filesystem;

namespace {

// Copies all or nothing: the text must leave room for its terminator, so a size of 4 takes "abc"
// but refuses "abcd" and leaves buf as it was.
bool copy_text(const std::string& s, char* buf, long size) {
    if (!buf || size <= 0 || s.size() >= size_t(size)) return false;
    std::memcpy(buf, s.c_str(), s.size() + 1);
    return true;
}

// A failed lookup comes back as an empty path, which is what the callers test for.
fs::path current_or_empty() {
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? fs::path() : p;
}

// The directory current when the layer was first used.
const fs::path& startup_dir() {
    // Set on the first call only, so later changes of directory do not move it.
    static const fs::path dir = current_or_empty();
    return dir;
}
// Touch it at load time so that it records the start-up directory.
[[maybe_unused]] const fs::path& g_startup = startup_dir();

// A single slot: a second save replaces the first. While it is empty, restoring does nothing.
fs::path g_saved_dir;

// With no directory the name is taken relative to the current one. An absolute name replaces the
// directory, as the path operator / works that way.
fs::path file_path(const FILE_SPEC* f) {
    fs::path dir(f->dir.path);
    return dir.empty() ? fs::path(f->name) : dir / f->name;
}

}  // namespace

BOOLEAN xvt_fsys_convert_dir_to_str(const DIRECTORY* dir, char* buf, long size) {
    if (!dir) return FALSE;
    // strnlen stops at the end of the array, so a path that fills it without a terminator is not
    // read past.
    return copy_text(std::string(dir->path, strnlen(dir->path, sizeof dir->path)), buf, size) ? TRUE : FALSE;
}

// "/a/b//" is stored as "/a/b", and "//" as "/". A path too long for the DIRECTORY fails rather
// than being cut.
BOOLEAN xvt_fsys_convert_str_to_dir(const char* path, DIRECTORY* dir) {
    if (!path || !dir) return FALSE;
    std::string s(path);
    // A trailing separator names the same directory; the root keeps its own.
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return copy_text(s, dir->path, sizeof dir->path) ? TRUE : FALSE;
}

BOOLEAN xvt_fsys_get_dir(DIRECTORY* dir) {
    fs::path p = current_or_empty();
    if (p.empty() || !dir) return FALSE;
    return copy_text(p.string(), dir->path, sizeof dir->path) ? TRUE : FALSE;
}

BOOLEAN xvt_fsys_set_dir(const DIRECTORY* dir) {
    if (!dir || !dir->path[0]) return FALSE;
    std::error_code ec;
    fs::current_path(fs::path(dir->path), ec);
    return ec ? FALSE : TRUE;
}

BOOLEAN xvt_fsys_get_default_dir(DIRECTORY* dir) {
    if (!dir || startup_dir().empty()) return FALSE;
    return copy_text(startup_dir().string(), dir->path, sizeof dir->path) ? TRUE : FALSE;
}

BOOLEAN xvt_fsys_set_dir_startup(void) {
    if (startup_dir().empty()) return FALSE;
    std::error_code ec;
    fs::current_path(startup_dir(), ec);
    return ec ? FALSE : TRUE;
}

void xvt_fsys_save_dir(void) { g_saved_dir = current_or_empty(); }

void xvt_fsys_restore_dir(void) {
    if (g_saved_dir.empty()) return;
    std::error_code ec;
    fs::current_path(g_saved_dir, ec);
}

// Lists the current directory, not the start-up one. XVT_DIR_TYPE or dirs asks for directories in
// place of files; other values of type do not narrow the list. A directory that cannot be read
// gives an empty list, not an error.
SLIST xvt_fsys_list_files(const char* type, const char* pattern, BOOLEAN dirs) {
    bool want_dirs = dirs || (type && std::strcmp(type, XVT_DIR_TYPE) == 0);
    bool any = !pattern || !*pattern;
    SLIST list = xvt_slist_create();
    std::error_code ec;
    // increment(ec) is used because ++ would throw. An error part way ends the loop and keeps the
    // names found so far.
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that an entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code sec;
        bool is_dir = it->is_directory(sec);
        bool is_file = it->is_regular_file(sec);
        if (want_dirs ? !is_dir : !is_file) continue;
        std::string name = it->path().filename().string();
        if (any || xvt_str_match(name.c_str(), pattern)) xvt_slist_add_sorted(list, name.c_str(), 0, FALSE, FALSE);
    }
    return list;
}

BOOLEAN xvt_fsys_rem_file(const FILE_SPEC* f) {
    if (!f || !f->name[0]) return FALSE;
    std::error_code ec;
    fs::path p = file_path(f);
    // Directories and missing files are refused here. The test follows a symbolic link, while the
    // removal below takes away the link itself and not its target.
    if (!fs::is_regular_file(p, ec)) return FALSE;
    return fs::remove(p, ec) ? TRUE : FALSE;
}

// A missing file answers 0 to every attribute, as does an unknown attribute. The permission
// answers come from the owner's bits alone, not those of group or others.
long xvt_fsys_get_file_attr(const FILE_SPEC* f, long attr) {
    if (!f || !f->name[0]) return 0;
    std::error_code ec;
    fs::path p = file_path(f);
    fs::file_status st = fs::status(p, ec);
    if (ec || !fs::exists(st)) return 0;
    fs::perms pm = st.permissions();
    switch (attr) {
        case XVT_FILE_ATTR_EXIST:
            return 1;
        case XVT_FILE_ATTR_READ:
            return (pm & fs::perms::owner_read) != fs::perms::none;
        case XVT_FILE_ATTR_WRITE:
            return (pm & fs::perms::owner_write) != fs::perms::none;
        case XVT_FILE_ATTR_EXECUTE:
            return (pm & fs::perms::owner_exec) != fs::perms::none;
        case XVT_FILE_ATTR_DIRECTORY:
            return fs::is_directory(st);
        case XVT_FILE_ATTR_SIZE: {
            // Only regular files have a size here; a directory gives 0.
            auto n = fs::is_regular_file(st) ? fs::file_size(p, ec) : 0;
            return ec ? 0 : long(n);
        }
        default:
            return 0;
    }
}

BOOLEAN xvt_fsys_build_pathname(const FILE_SPEC* f, char* buf, long size) {
    if (!f) return FALSE;
    return copy_text(file_path(f).string(), buf, size) ? TRUE : FALSE;
}
