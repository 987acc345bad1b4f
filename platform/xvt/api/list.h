// XVT list box calls.
#pragma once

#include "platform/xvt/xvt.h"

// Adds a text, or every element of a list, at index (-1: the end).
BOOLEAN xvt_list_add(WINDOW win, int index, const char* text);
BOOLEAN xvt_list_add(WINDOW win, int index, SLIST list);
BOOLEAN xvt_list_clear(WINDOW win);
int xvt_list_count_all(WINDOW win);
int xvt_list_count_sel(WINDOW win);
// A new list (the caller destroys it), or null.
SLIST xvt_list_get_all(WINDOW win);
SLIST xvt_list_get_sel(WINDOW win);
// The text goes to buf (cut to size).
BOOLEAN xvt_list_get_elt(WINDOW win, int index, char* buf, int size);
BOOLEAN xvt_list_get_first_sel(WINDOW win, char* buf, int size);
int xvt_list_get_sel_index(WINDOW win);
BOOLEAN xvt_list_is_sel(WINDOW win, int index);
BOOLEAN xvt_list_rem(WINDOW win, int index);
void xvt_list_resume(WINDOW win);
BOOLEAN xvt_list_set_sel(WINDOW win, int index, BOOLEAN select);
void xvt_list_suspend(WINDOW win);
