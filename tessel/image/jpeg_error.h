// libjpeg's error manager with the exit replaced: errors jump back to the
// call that set the jump point instead of ending the process.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

struct TslJpegError {
    jpeg_error_mgr mgr;  // first, so libjpeg's pointer is ours
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Standard error manager, with error_exit jumping to err->jump and
// warnings kept quiet (a damaged stream is an error, not a trace line).
jpeg_error_mgr* tsl_jpeg_error_setup(TslJpegError* err);
