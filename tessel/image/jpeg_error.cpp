/*
 * Turns libjpeg's fatal errors into a jump: the message is formatted into the caller's
 * TslJpegError, then control returns to its setjmp, whose function must still be running.
 */
#include "tessel/image/jpeg_error.h"

#include <cstring>

namespace {

void error_exit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TslJpegError*>(cinfo->err);
    err->mgr.format_message(cinfo, err->message);
    longjmp(err->jump, 1);
}

void emit_message(j_common_ptr, int) {}
void output_message(j_common_ptr) {}

}  // namespace

jpeg_error_mgr* tsl_jpeg_error_setup(TslJpegError* err) {
    std::memset(err->message, 0, sizeof err->message);
    jpeg_error_mgr* mgr = jpeg_std_error(&err->mgr);
    mgr->error_exit = error_exit;
    mgr->emit_message = emit_message;
    mgr->output_message = output_message;
    return mgr;
}
