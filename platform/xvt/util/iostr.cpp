// XVT streams over C files or the caller's functions.
#include "platform/xvt/api/iostr.h"

#include <new>

// A stream goes one way: the create functions set either read or write and leave the other null,
// and the transfer calls refuse a null one.
struct xvt_iostr_opaque {
    uint32_t magic;
    FILE* file;  // null for a stream over functions
    XVT_IOSTR_READ read;
    XVT_IOSTR_WRITE write;
    void* context;
};

namespace {

constexpr uint32_t kMagic = 0x494F5354u;  // "IOST"

xvt_iostr_opaque* checked(XVT_IOSTR s) { return s && s->magic == kMagic ? s : nullptr; }

XVT_IOSTR make(FILE* file, XVT_IOSTR_READ read, XVT_IOSTR_WRITE write, void* context) {
    // Running out of memory gives a null stream instead of an exception.
    return new (std::nothrow) xvt_iostr_opaque{kMagic, file, read, write, context};
}

long file_read(void* context, void* buf, long size) {
    FILE* f = static_cast<FILE*>(context);
    size_t n = std::fread(buf, 1, size_t(size), f);
    // 0 means the end of the file. Bytes that arrived before an error are still handed over, and
    // -1 is returned only when there were none.
    return n == 0 && std::ferror(f) ? -1 : long(n);
}

long file_write(void* context, const void* data, long size) {
    size_t n = std::fwrite(data, 1, size_t(size), static_cast<FILE*>(context));
    return n == size_t(size) ? long(n) : -1;
}

}  // namespace

// The FILE serves as the context too, so xvt_iostr_get_context returns it for streams over files.
XVT_IOSTR xvt_iostr_create_fread(FILE* file) { return file ? make(file, file_read, nullptr, file) : nullptr; }
XVT_IOSTR xvt_iostr_create_fwrite(FILE* file) { return file ? make(file, nullptr, file_write, file) : nullptr; }
XVT_IOSTR xvt_iostr_create_read(XVT_IOSTR_READ read, void* context) {
    return read ? make(nullptr, read, nullptr, context) : nullptr;
}
XVT_IOSTR xvt_iostr_create_write(XVT_IOSTR_WRITE write, void* context) {
    return write ? make(nullptr, nullptr, write, context) : nullptr;
}

// Frees the stream alone; the file stays open and the context stays with the caller.
void xvt_iostr_destroy(XVT_IOSTR stream) {
    if (xvt_iostr_opaque* s = checked(stream)) {
        s->magic = 0;
        delete s;
    }
}

void* xvt_iostr_get_context(XVT_IOSTR stream) {
    xvt_iostr_opaque* s = checked(stream);
    return s ? s->context : nullptr;
}

// Makes a single call, so fewer bytes than asked may come back.
long xvt_iostr_read(XVT_IOSTR stream, void* buf, long size) {
    xvt_iostr_opaque* s = checked(stream);
    if (!s || !s->read || !buf || size < 0) return -1;
    long n = s->read(s->context, buf, size);
    return n > size ? -1 : n;  // a function that claims more than asked is broken
}

BOOLEAN xvt_iostr_write(XVT_IOSTR stream, const void* data, long size) {
    xvt_iostr_opaque* s = checked(stream);
    if (!s || !s->write || (!data && size > 0) || size < 0) return FALSE;
    const auto* p = static_cast<const uint8_t*>(data);
    // The function may take the data in parts: 10 bytes at up to 4 a call go as 4, 4 and 2. Taking
    // nothing counts as failure, which keeps the loop from running for ever.
    while (size > 0) {
        long n = s->write(s->context, p, size);
        if (n <= 0 || n > size) return FALSE;
        p += n;
        size -= n;
    }
    return TRUE;
}
