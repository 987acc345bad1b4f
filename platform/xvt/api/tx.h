// XVT text edit calls. Text edits are carried out by the display's editor.
#pragma once

#include "platform/xvt/xvt.h"

typedef uint16_t T_PNUM;  // paragraph number
typedef uint16_t T_LNUM;  // line number
typedef uint16_t T_CNUM;  // character number
typedef uint16_t TX_ATTR;
typedef void (*TX_SCROLL_CALLBACK)(long value, short a, short b, short c);

// Attributes of a text edit (xvt_tx_create): the text scrolls down to keep
// the caret in view as the user types; the user cannot change the text;
// paragraphs are broken into lines that fit the edit's width.
enum : TX_ATTR {
    TX_AUTOVSCROLL = 0x2,
    TX_READONLY = 0x4,
    TX_WRAP = 0x10,
};

// Actions of xvt_tx_get_line.
enum : int16_t {
    TX_LINE_READ = 1,
    TX_LINE_RELEASE = 2,
};

BOOLEAN xvt_tx_add_par(TXEDIT tx, T_PNUM par, const char* text);
BOOLEAN xvt_tx_append(TXEDIT tx, T_PNUM par, const char* text);
BOOLEAN xvt_tx_clear(TXEDIT tx);
TXEDIT xvt_tx_create(WINDOW win, const RCT* rect, TX_ATTR attrs, XVT_FNTID font, int margin, int limit);
TXEDIT xvt_tx_create_def(WIN_DEF* def, WINDOW parent, long app_data);
void xvt_tx_destroy(TXEDIT tx);
TXEDIT xvt_tx_get_active(void);
TX_ATTR xvt_tx_get_attr(TXEDIT tx);
int16_t xvt_tx_get_cid(TXEDIT tx);
long xvt_tx_get_data(TXEDIT tx);
XVT_FNTID xvt_tx_get_font(TXEDIT tx);
int xvt_tx_get_limit(TXEDIT tx);
// The line's text (the text edit's own copy, kept until the next read of
// it or action TX_LINE_RELEASE), its length to *length.
char* xvt_tx_get_line(TXEDIT tx, T_PNUM par, int16_t action, T_LNUM line, int* length);
int xvt_tx_get_margin(TXEDIT tx);
TXEDIT xvt_tx_get_next_tx(TXEDIT tx, WINDOW win);
T_CNUM xvt_tx_get_num_chars(TXEDIT tx, T_PNUM par, T_LNUM line);
T_LNUM xvt_tx_get_num_lines(TXEDIT tx);
T_LNUM xvt_tx_get_num_par_lines(TXEDIT tx, T_PNUM par);
T_PNUM xvt_tx_get_num_pars(TXEDIT tx);
void xvt_tx_get_origin(TXEDIT tx, T_PNUM* par, T_LNUM* line, T_CNUM* ch, int16_t* h);
RCT* xvt_tx_get_rect(TXEDIT tx, RCT* rect);
void xvt_tx_get_sel(TXEDIT tx, T_PNUM* p1, T_LNUM* l1, T_CNUM* c1, T_PNUM* p2, T_LNUM* l2, T_CNUM* c2);
int xvt_tx_get_tabstop(TXEDIT tx);
RCT* xvt_tx_get_view(TXEDIT tx, RCT* rect);
WINDOW xvt_tx_get_win(TXEDIT tx);
BOOLEAN xvt_tx_is_scroll_update(void);
void xvt_tx_move(TXEDIT tx, const RCT* rect);
BOOLEAN xvt_tx_process_event(WINDOW win, EVENT* ev);
BOOLEAN xvt_tx_rem_par(TXEDIT tx, T_PNUM par);
void xvt_tx_reset(TXEDIT tx);
void xvt_tx_resume(TXEDIT tx);
void xvt_tx_scroll_hor(TXEDIT tx, int delta);
void xvt_tx_scroll_vert(TXEDIT tx, int delta);
void xvt_tx_set_active(TXEDIT tx);
void xvt_tx_set_attr(TXEDIT tx, TX_ATTR attrs);
void xvt_tx_set_colors(TXEDIT tx, COLOR text, COLOR back, COLOR frame);
void xvt_tx_set_data(TXEDIT tx, long data);
void xvt_tx_set_font(TXEDIT tx, XVT_FNTID font);
void xvt_tx_set_limit(TXEDIT tx, int limit);
void xvt_tx_set_margin(TXEDIT tx, int margin);
BOOLEAN xvt_tx_set_par(TXEDIT tx, T_PNUM par, const char* text);
void xvt_tx_set_scroll_callback(TXEDIT tx, TX_SCROLL_CALLBACK callback);
void xvt_tx_set_sel(TXEDIT tx, T_PNUM p1, T_LNUM l1, T_CNUM c1, T_PNUM p2, T_LNUM l2, T_CNUM c2);
void xvt_tx_set_tabstop(TXEDIT tx, int tabstop);
void xvt_tx_suspend(TXEDIT tx);
