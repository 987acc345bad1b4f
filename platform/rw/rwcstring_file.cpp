// RWCString's values in keyed files.
#include <cstdint>

#include "platform/rw/rwcstring.h"
#include "platform/rw/rwfile.h"

// The bytes go out as they are, embedded NULs included, because the stored length and not a
// terminator marks the end.
bool RWCString::saveOn(RWFile& file) const {
    if (s_.size() > 0x7FFFFFFFu) return false;
    uint32_t n = static_cast<uint32_t>(s_.size());
    // Low byte first, whatever the machine's byte order: a length of 300 is stored as 44, 1, 0, 0.
    unsigned char len[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                            static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    return file.Write(len, 4) && file.Write(s_.data(), s_.size());
}

bool RWCString::restoreFrom(RWFile& file) {
    unsigned char len[4];
    if (!file.Read(len, 4)) return false;
    uint32_t n = len[0] | (len[1] << 8) | (len[2] << 16) | (static_cast<uint32_t>(len[3]) << 24);
    // The length is outside data: never trust it beyond what the file holds.
    long here = file.CurOffset();
    long end = file.EndOffset();
    // The position is already past the length here, so with 10 bytes left a length of 11 fails
    // before memory is reserved for it.
    if (here < 0 || end < here || n > static_cast<uint64_t>(end - here)) return false;
    // Reading into a local keeps s_ intact if Read fails, though the file position may have moved.
    std::string text(n, '\0');
    if (n > 0 && !file.Read(text.data(), n)) return false;
    s_ = std::move(text);
    return true;
}

