// XVT application and clipboard calls.
#pragma once

#include <cstdarg>

#include "platform/xvt/xvt.h"

void xvt_app_allow_quit(void);
// Starts an application with its task handler and configuration; returns
// once the application has ended.
void xvt_app_create(int argc, char** argv, unsigned long flags, EVENT_HANDLER task_eh, XVT_CONFIG* config);
// Ends the application instance this copy of the user interface runs in.
void xvt_app_destroy(void);
// Escape 4000 takes a long and four long* after the code; any other code
// does nothing and returns 0.
long xvt_app_escape(int code, ...);
// Escape 4000's arguments after the code, and the four answers put where
// they point (a null pointer takes none).
struct XvtEscapeArgs {
    long first;
    long* out[4];
    void answer(const long (&values)[4]) const {
        for (int i = 0; i < 4; ++i)
            if (out[i]) *out[i] = values[i];
    }
};
inline XvtEscapeArgs xvt_escape_args(va_list ap) {
    XvtEscapeArgs a{};
    a.first = va_arg(ap, long);
    for (long*& o : a.out) o = va_arg(ap, long*);
    return a;
}
DRAW_CTOOLS* xvt_app_get_default_ctools(DRAW_CTOOLS* ctools);
// A new FILE_SPEC (free with free()), or null.
FILE_SPEC* xvt_app_get_file(void);
int xvt_app_get_files_count(int16_t* action);
void xvt_app_process_pending_events(void);
void xvt_app_set_file_processed(void);

// The clipboard data buffer: one at a time, owned by the XVT layer.
char* xvt_cb_alloc_data(long size);
void xvt_cb_free_data(void);
BOOLEAN xvt_cb_open(BOOLEAN writing);
BOOLEAN xvt_cb_close(void);
// Formats: 0 text, 1 picture, 2 named by name.
BOOLEAN xvt_cb_has_format(int16_t format, const char* name);
// The data in the clipboard data buffer; its size goes to size.
char* xvt_cb_get_data(int16_t format, const char* name, long* size);
// Format 0 and 2: the clipboard data buffer; format 1: the picture.
BOOLEAN xvt_cb_put_data(int16_t format, const char* name, long size, PICTURE picture);
