// XVT printing calls. Print records are the display's values.
#pragma once

#include "platform/xvt/xvt.h"

typedef BOOLEAN (*PRINT_THREAD_FN)(long data);

void xvt_print_close(void);
BOOLEAN xvt_print_close_page(PRINT_RCD* print);
// A new print record; *size is always 0 on this side.
PRINT_RCD* xvt_print_create(int* size);
WINDOW xvt_print_create_win(PRINT_RCD* print, const char* title);
void xvt_print_destroy(PRINT_RCD* print);
// The next band to draw, or null when the page is done. The rectangle lives
// until the next call.
RCT* xvt_print_get_next_band(void);
BOOLEAN xvt_print_is_valid(PRINT_RCD* print);
BOOLEAN xvt_print_open(void);
BOOLEAN xvt_print_open_page(PRINT_RCD* print);
BOOLEAN xvt_print_start_thread(PRINT_THREAD_FN function, long data);
