// The day journal's flushes counted, for the tests of how often a run of
// automatic play commits its files: each commit of a set flushes the
// journal once. Host program only (the host's files are the host's).
//
//   journal_flushes count   from now on each flush of the day journal counts
//   journal_flushes read    "ok N": those counted; the system's operations again
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/hooks.h"
#include "tests/ui/scenes/scene.h"

namespace {

int flushes = 0;

// Whether fd is the day journal's file (".dvday" in the data root).
bool isjournal(int fd) {
    char link[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(proc.c_str(), link, sizeof link - 1);
    if (n <= 0) return false;
    const std::string path(link, size_t(n));
    return path.size() >= 7 && path.compare(path.size() - 7, 7, "/.dvday") == 0;
}

int countedflush(void*, int fd, int folder) {
    if (!folder && isjournal(fd)) ++flushes;
    return folder ? fsync(fd) : fdatasync(fd);
}

const HostFileOps counting{nullptr, nullptr, nullptr, countedflush, nullptr, nullptr};

}  // namespace

KV_SCENE(journal_flushes) {
    if (args.empty()) return "error args";
    if (args[0] == "count") {
        flushes = 0;
        host_set_file_ops(&counting);
        return "ok";
    }
    if (args[0] == "read") {
        host_set_file_ops(nullptr);
        return "ok " + std::to_string(flushes);
    }
    return "error args";
}
