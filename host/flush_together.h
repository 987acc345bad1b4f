// Many files flushed to disk at once.
#pragma once

#include <vector>

namespace host {

// Flushes each open file's data (fdatasync) and each open folder's names
// (fsync), every flush handed to the kernel together and waited for
// together, so that their waits for the disk overlap instead of following
// one another. 1 when every flush succeeded, 0 when one failed, -1 when the
// kernel offers no way to hand them over together (the caller flushes them
// one by one).
struct OpenToFlush {
    int fd;
    bool folder;
};
int flush_together(const std::vector<OpenToFlush>& files);

}  // namespace host
