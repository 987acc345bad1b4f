// XVT dialog and message box calls. The message boxes take printf-style
// arguments; the text is formatted before it goes to the screen.
#pragma once

#include "platform/xvt/xvt.h"

WINDOW xvt_dlg_create_def(WIN_DEF* defs, EVENT_MASK mask, EVENT_HANDLER handler, long app_data);
WINDOW xvt_dlg_create_res(int16_t type, int16_t rid, EVENT_MASK mask, EVENT_HANDLER handler, long app_data);

enum ASK_RESPONSE : int16_t {
    RESP_DEFAULT = 1,
    RESP_2 = 2,
    RESP_3 = 3,
};

void xvt_dm_post_about_box(void);
int xvt_dm_post_ask(const char* button1, const char* button2, const char* button3, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
void xvt_dm_post_error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void xvt_dm_post_fatal_exit(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void xvt_dm_post_message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void xvt_dm_post_note(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void xvt_dm_post_warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
BOOLEAN xvt_dm_post_font_sel(WINDOW win, XVT_FNTID font, PRINT_RCD* print, unsigned long reserved);
BOOLEAN xvt_dm_post_page_setup(PRINT_RCD* print);
// Shows message with default in the answer field; the answer goes to
// response (cut to size). Returns response, or null when cancelled.
char* xvt_dm_post_string_prompt(const char* message, char* response, int size);
