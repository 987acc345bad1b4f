// XVT streams: a small byte stream over a C file or over the caller's own
// read or write function, for the image readers and writers. Local only.
#pragma once

#include <cstdio>

#include "platform/xvt/xvt.h"

// Reads up to size bytes into buf: the count read, 0 at the end, -1 on
// failure.
typedef long (*XVT_IOSTR_READ)(void* context, void* buf, long size);
// Writes size bytes: the count taken, -1 on failure.
typedef long (*XVT_IOSTR_WRITE)(void* context, const void* data, long size);

// Streams over an open C file (which stays the caller's).
XVT_IOSTR xvt_iostr_create_fread(FILE* file);
XVT_IOSTR xvt_iostr_create_fwrite(FILE* file);
// Streams over the caller's function and context.
XVT_IOSTR xvt_iostr_create_read(XVT_IOSTR_READ read, void* context);
XVT_IOSTR xvt_iostr_create_write(XVT_IOSTR_WRITE write, void* context);
void xvt_iostr_destroy(XVT_IOSTR stream);
// The file or the context the stream was made over.
void* xvt_iostr_get_context(XVT_IOSTR stream);

// Reading and writing through a stream (for the image readers and writers):
// read gives the count read (0 at the end, -1 on failure or a stream of the
// other direction); write gives TRUE when all size bytes were taken.
long xvt_iostr_read(XVT_IOSTR stream, void* buf, long size);
BOOLEAN xvt_iostr_write(XVT_IOSTR stream, const void* data, long size);
