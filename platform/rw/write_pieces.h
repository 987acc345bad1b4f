// Every byte of a list of pieces written one after the other from an
// offset, through a pwritev of the caller's (the system's, or a seam a
// test replaces): again after a short write or an interrupted one, at most
// 1024 pieces a call (Linux takes no more).
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rwkeyed {

inline constexpr size_t kMaxWritePieces = 1024;

// write(fd, pieces, count, at) answers as pwritev does. The pieces are
// used up as the writes go on. False on an error or a write of nothing
// (errno as the write left it).
template <typename Write>
bool write_pieces(int fd, std::vector<iovec>& pieces, uint64_t at, Write write) {
    size_t first = 0;
    auto skipempty = [&] {
        while (first < pieces.size() && pieces[first].iov_len == 0) ++first;
    };
    skipempty();
    while (first < pieces.size()) {
        const int count = int(std::min(pieces.size() - first, kMaxWritePieces));
        const ssize_t w = write(fd, pieces.data() + first, count, at);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        at += uint64_t(w);
        for (size_t done = size_t(w); done > 0 && first < pieces.size();) {
            iovec& v = pieces[first];
            const size_t k = std::min(done, v.iov_len);
            v.iov_base = static_cast<uint8_t*>(v.iov_base) + k;
            v.iov_len -= k;
            done -= k;
            if (v.iov_len == 0) ++first;
        }
        skipempty();
    }
    return true;
}

}  // namespace rwkeyed
