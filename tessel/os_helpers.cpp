// Operating-system helpers: posix_spawn with an argument vector, the
// password database for the user name, dlopen from the program's folder.
#include "tessel/os_helpers.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xvt/api/win.h"
#include "tessel/stub_link.h"

extern char** environ;

namespace {

std::string g_library_folder;

std::string program_folder() {
    if (!g_library_folder.empty()) return g_library_folder;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Nobody but its owner (the user or root) may change what is loaded.
bool trusted(const struct stat& st) {
    return (st.st_uid == geteuid() || st.st_uid == 0) && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

}  // namespace

int tsl_spawn_process(const char* const* argv, int /*minimized*/, pid_t* child) {
    if (!argv || !argv[0] || !*argv[0]) return 0;
    pid_t pid = 0;
    // posix_spawnp takes char* const*: the strings are not changed.
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return 0;
    if (child) *child = pid;
    return 1;
}

int tsl_get_user_name(char* buffer) {
    if (!buffer) return 0;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> scratch(size > 0 ? size_t(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, scratch.data(), scratch.size(), &found) != 0 || !found || !found->pw_name)
        return 0;
    std::strncpy(buffer, found->pw_name, TSL_USER_NAME_MAX - 1);
    buffer[TSL_USER_NAME_MAX - 1] = '\0';
    return 1;
}

int tsl_load_dll_handler(WINDOW window, const char* library, const char* function) {
    if (!tsl_stub_rec(tsl_stub_link(), window) || !library || !function || !*library || !*function) return 0;
    std::string name = library;
    if (name.find('/') != std::string::npos || name == "." || name == "..") return 0;
    std::string folder = program_folder();
    if (folder.empty()) return 0;
    std::string path = folder + "/" + name;

    struct stat folder_st {};
    if (stat(folder.c_str(), &folder_st) != 0 || !S_ISDIR(folder_st.st_mode) || !trusted(folder_st)) return 0;
    // The file as it is, not what a link points to.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && trusted(st);
    // Load exactly the file that was checked.
    std::string by_fd = "/proc/self/fd/" + std::to_string(fd);
    void* handle = ok ? dlopen(by_fd.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    close(fd);
    if (!handle) return 0;
    void* symbol = dlsym(handle, function);
    if (!symbol) {
        dlclose(handle);
        return 0;
    }
    xvt_win_set_handler(window, reinterpret_cast<EVENT_HANDLER>(symbol));
    return 1;
}

void tsl_set_library_folder_for_test(const char* folder) { g_library_folder = folder ? folder : ""; }
