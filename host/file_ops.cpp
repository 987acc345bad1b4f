// The file operations seam, and the operations the crash tests install
// through it.
#include "host/file_ops.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "host/hooks.h"

namespace host {

namespace {
const HostFileOps* g_ops = nullptr;
}  // namespace

bool ops_change(const std::string& path) {
    return !g_ops || !g_ops->change || g_ops->change(g_ops->context, path.c_str()) == 0;
}

ssize_t ops_write(int fd, const iovec* pieces, int count, uint64_t at) {
    if (g_ops && g_ops->write) return g_ops->write(g_ops->context, fd, pieces, count, off_t(at));
    return pwritev(fd, pieces, count, off_t(at));
}

int ops_flush(int fd, bool folder) {
    if (g_ops && g_ops->flush) return g_ops->flush(g_ops->context, fd, folder ? 1 : 0);
    return folder ? fsync(fd) : fdatasync(fd);
}

int ops_truncate(int fd, uint64_t size) {
    if (g_ops && g_ops->truncate) return g_ops->truncate(g_ops->context, fd, off_t(size));
    return ftruncate(fd, off_t(size));
}

int ops_remove(int folder, const char* name) {
    if (g_ops && g_ops->remove) return g_ops->remove(g_ops->context, folder, name);
    return unlinkat(folder, name, 0);
}

bool ops_flush_is_system() { return !g_ops || !g_ops->flush; }

namespace {
// The crash tests' operations: a kill falling on a league write from a
// given one on, and a process that dies at a given step (each league
// write, and each write, flush, truncation and removal).
struct CrashSteps {
    int killAt = -1, writes = 0;
    int dieAt = -1, steps = 0;
};
CrashSteps g_crash;

[[noreturn]] void die() {
    kill(getpid(), SIGKILL);
    _exit(137);
}
// A step: true when the process is to die at it.
bool dyingstep() {
    const int n = g_crash.steps++;
    return g_crash.dieAt >= 0 && n == g_crash.dieAt;
}
void step() {
    if (dyingstep()) die();
}

int crashchange(void*, const char*) {
    step();
    const int n = g_crash.writes++;
    if (g_crash.killAt >= 0 && n >= g_crash.killAt) {
        errno = EIO;
        return -1;
    }
    return 0;
}
// A write the process dies at writes the first half of its bytes first.
ssize_t crashwrite(void*, int fd, const iovec* pieces, int count, off_t at) {
    if (!dyingstep()) return pwritev(fd, pieces, count, at);
    size_t total = 0;
    for (int i = 0; i < count; ++i) total += pieces[i].iov_len;
    std::vector<iovec> half(pieces, pieces + count);
    size_t left = total / 2;
    for (iovec& v : half) {
        v.iov_len = std::min(v.iov_len, left);
        left -= v.iov_len;
    }
    // Short writes are not carried on: half is at most what one call takes.
    (void)!pwritev(fd, half.data(), count, at);
    die();
}
int crashflush(void*, int fd, int folder) {
    step();
    return folder ? fsync(fd) : fdatasync(fd);
}
int crashtruncate(void*, int fd, off_t size) {
    step();
    return ftruncate(fd, size);
}
int crashremove(void*, int folder, const char* name) {
    step();
    return unlinkat(folder, name, 0);
}
const HostFileOps kCrashOps{nullptr, crashchange, crashwrite, crashflush, crashtruncate, crashremove};
}  // namespace

}  // namespace host

extern "C" DOVO_API const HostFileOps* host_set_file_ops(const HostFileOps* ops) {
    const HostFileOps* was = host::g_ops;
    host::g_ops = ops;
    return was;
}

namespace host {
namespace {
// The crash operations put in place, one of their counts read and set to
// nothing, and where it falls (n < 0: nowhere).
int arm(int& counted, int& at, int n) {
    const int was = counted;
    counted = 0;
    at = n < 0 ? -1 : n;
    host_set_file_ops(&kCrashOps);
    return was;
}
}  // namespace
}  // namespace host

extern "C" DOVO_API int host_kill_writes_from(int n) {
    return host::arm(host::g_crash.writes, host::g_crash.killAt, n);
}

extern "C" DOVO_API int host_die_at_file_step(int n) { return host::arm(host::g_crash.steps, host::g_crash.dieAt, n); }
