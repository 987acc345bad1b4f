// The file operations of the host's writes, behind the one seam a test
// swaps (HostFileOps, host/hooks.h): the system's own unless a test
// installed others. Product code makes these calls and nothing else of a
// test's.
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstdint>
#include <string>

namespace host {

// Before a league file is replaced or changed: false (errno set) when it
// is not to be written.
bool ops_change(const std::string& path);
// pwritev, fdatasync (fsync for a folder), ftruncate and unlinkat, as the
// installed operations make them.
ssize_t ops_write(int fd, const iovec* pieces, int count, uint64_t at);
int ops_flush(int fd, bool folder);
int ops_truncate(int fd, uint64_t size);
int ops_remove(int folder, const char* name);
// Whether the system's own flush is in place, so that many flushes may be
// handed to the kernel together.
bool ops_flush_is_system();

}  // namespace host
