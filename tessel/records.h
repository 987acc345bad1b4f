// Application-side records of the display's objects: a TSL_WIN_REC for each
// window, dialog, control, text edit and pixmap, a TSL_FONT_REC for each
// font, with what the display last reported or the application last set, so
// that most queries are answered without asking the display.
//
// The WINDOW and XVT_FNTID values that the user interface holds are these
// records; on the wire each record is named by the id it got from its
// connection's handle table (never its address). An id from the wire is
// turned back into a record only through that table, by kind, so a stale,
// forged or wrong-kind id resolves to nothing.
//
// The per-connection part lives in TSL_OBJECTS, which the connection context
// holds (one per connection).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/xvt/xvt.h"
#include "tessel/core/handles.h"
#include "tessel/core/packet.h"
#include "tessel/core/xvt_codec.h"

struct TSL_CONNECTION;
struct TSL_OBJECTS;
struct TSL_FONT_REC;
struct TSL_NAV_REC;
struct TSL_CXO_REC;

inline constexpr uint32_t TSL_REC_MAGIC = 0x87CD87CDu;
inline constexpr int TSL_MAX_CHILD_PAIRS = 500;
inline constexpr int TSL_FONT_CACHE_MAX = 100;
inline constexpr int TSL_ATTR_CACHE_MAX = 100;

struct TSL_CHILD_PAIR {
    int32_t id;  // control or text-edit id
    struct TSL_WIN_REC* record;
};

struct TSL_SBAR_CACHE {
    int32_t minimum, maximum, position, proportion;
};

struct TSL_WIN_REC {
    TSL_CONNECTION* connection;  // owner (may be null in tests)
    TSL_OBJECTS* objects;        // the owner's tables
    uint32_t magic;              // TSL_REC_MAGIC while the record lives
    uint32_t id;                 // the record's name on the wire
    TSL_WIN_REC* parent;         // null for top-level records
    RCT client;                  // (0, 0, height, width); all -1 when not known
    RCT clip;
    RCT update;
    RCT outer;
    RCT last_update;
    int16_t update_depth;
    long app_data;
    EVENT_HANDLER handler;       // the window's own handler; null when none
    TSL_CHILD_PAIR controls[TSL_MAX_CHILD_PAIRS];
    int32_t control_count;
    TSL_CHILD_PAIR text_edits[TSL_MAX_CHILD_PAIRS];
    int32_t text_edit_count;
    TSL_SBAR_CACHE sbar[2];      // [0]: types 0 and 2, [1]: the others
    int32_t attr_value;          // the window's value of attribute 28001
    int16_t checked;             // -1 when not known
    XVT_PALETTE palette;
    int32_t window_type;
    int16_t closing;
    DRAW_CTOOLS tools;
    int16_t tools_set;
    TSL_FONT_REC* font;
    int32_t control_id;          // -1 when not known
    TSL_NAV_REC* nav;
    TSL_CXO_REC* cxo;
    uint32_t formatter;          // registered formatter token, 0 when none
    long formatter_data;
    char* tx_line;               // a text edit's copy of the line last read (xvt_tx_get_line), or null
    // The title as the display holds it, for windows whose title only the
    // application sets (tsl_win_rec_note_title); null when not known.
    char* title;
    // A child drawn inside its parent: its clip never reaches past this
    // rectangle (set with tsl_win_rec_set_bound).
    RCT bound;
    int16_t has_bound;
};

// Notes the title the application gave the record (at creation or with
// xvt_vobj_set_title), as the display will hold it, when the record is of
// a kind whose title nobody on the display can change: windows and the
// controls the user cannot type into. Any other record, or a title that
// cannot be kept, leaves the title unknown.
void tsl_win_rec_note_title(TSL_WIN_REC* record, const char* title);
// The title is the display's to tell from now on.
void tsl_win_rec_forget_title(TSL_WIN_REC* record);

// Gives a child window the rectangle its drawing stays inside (null: none).
void tsl_win_rec_set_bound(TSL_WIN_REC* record, const RCT* bound);

struct TSL_FONT_REC {
    uint32_t magic;
    uint32_t id;              // the record's name on the wire; 0 for cache-owned records until issued
    long app_data;
    char* family;             // "system" at creation
    char* native_desc;        // null when not known
    int32_t leading, ascent, descent;  // -1 when not known
    uint8_t* widths;          // 256-byte width table, or null
    int32_t size;             // 12 at creation; <= 0 not set
    int32_t style;            // 0 at creation; -1 not set
    TSL_WIN_REC* mapped_window;
    uint16_t mapped;
    uint16_t on_display;
    uint16_t print;           // mapped to a print window (type 4)
    TSL_FONT_REC* twin;       // the cached record that exists on the display for this one
    TSL_OBJECTS* objects;     // the tables the id was issued from (null: not issued)
    // Font cache entries only: the asks (tsl_ask_reply) for this font's
    // width table and metrics sent ahead and not yet claimed; 0: none.
    uint64_t widths_asked;
    uint64_t metrics_asked;
};

// Small records.
struct TSL_PICT_REC {
    uint32_t value;
};
struct TSL_NAV_REC {
    TSL_WIN_REC* window;
    SLIST list;
    uint32_t id;  // the navigator's name on the wire (TSL_ID_NAV), 0 when none was issued
};
struct TSL_IMAGE_REC {
    XVT_LIMAGE image;
    int16_t pixels_dirty;
    int16_t palette_dirty;
    uint32_t id;  // the mirror's name on the wire (TSL_ID_IMAGE), 0 until issued
};
struct TSL_CXO_REC {
    TSL_WIN_REC* window;
    int16_t value;
    long first;
    CXO_EVENT_HANDLER handler;
    long third;
    char* name;
    long app_data;
    TSL_CXO_REC* next;
};

// Where the records of one connection send their requests and warnings
// (the connection sets these; tests capture them).
using TSL_SEND_FN = void (*)(void* context, TSL_PACKET* packet);  // takes the packet
using TSL_WARN_FN = void (*)(void* context, const char* text);

struct TSL_ATTR_PAIR {
    int32_t id;
    long value;
};

struct TSL_OBJECTS {
    TslHandleTable handles;
    std::vector<TSL_WIN_REC*> windows;  // every live window record, in creation order
    TSL_FONT_REC* font_cache[TSL_FONT_CACHE_MAX];
    int32_t font_cache_count;
    TSL_ATTR_PAIR attr_cache[TSL_ATTR_CACHE_MAX];
    int32_t attr_cache_count;
    TSL_SEND_FN send;
    TSL_WARN_FN warn;
    void* context;
    struct Token {
        TSL_ID_KIND purpose;
        void (*function)();
        uint32_t token;
    };
    std::vector<Token> tokens;
    // Called for each window record being released, before it goes (the
    // connection removes the window's local timers here).
    void (*on_window_free)(void* context, TSL_WIN_REC* record);
};

TSL_OBJECTS* tsl_objects_new();
// Releases every window record and every cached font.
void tsl_objects_free(TSL_OBJECTS* objects);

// The handle map of a connection's records for the XVT data encodings.
class TslRecordIds final : public TslIdMap {
public:
    explicit TslRecordIds(TSL_OBJECTS* objects) : objects_(objects) {}
    uint32_t window_id(WINDOW win) const override;
    WINDOW window(uint32_t id) const override;
    uint32_t font_id(XVT_FNTID font) const override;
    XVT_FNTID font(uint32_t id) const override;

private:
    TSL_OBJECTS* objects_;
};

// The handle map for a definition array on its way to the display: window
// ids as TslRecordIds gives them; each font of the definitions as the
// display font that stands for it (tsl_font_resolve), made on the display
// when the map is built, so that the creation names only fonts the display
// already holds. A font the display holds under its own id goes as itself;
// any other goes as the shared record of the font cache, which lives as
// long as the connection, so the definition and its fonts may be freed as
// soon as the creation is sent. A font that cannot be resolved goes as 0.
class TslDefinitionIds final : public TslIdMap {
public:
    TslDefinitionIds(TSL_OBJECTS* objects, const WIN_DEF* defs);
    uint32_t window_id(WINDOW win) const override { return records_.window_id(win); }
    WINDOW window(uint32_t id) const override { return records_.window(id); }
    uint32_t font_id(XVT_FNTID font) const override;
    XVT_FNTID font(uint32_t id) const override { return records_.font(id); }

private:
    TslRecordIds records_;
    std::vector<std::pair<XVT_FNTID, uint32_t>> fonts_;  // font of a definition, id it travels as
};

// ---- window records
TSL_WIN_REC* tsl_win_rec_new(int32_t window_type, long app_data, const RCT* rect, EVENT_HANDLER handler,
                             TSL_WIN_REC* parent, TSL_OBJECTS* objects, TSL_CONNECTION* connection = nullptr);
// Releases the record, its controls, text edits and child windows.
void tsl_win_rec_free(TSL_WIN_REC* record);
// 1 when the record is one of the live window records of objects.
int tsl_win_rec_is_known(TSL_OBJECTS* objects, const TSL_WIN_REC* record);
// The live window record named by a wire id, or null.
TSL_WIN_REC* tsl_win_rec_from_id(TSL_OBJECTS* objects, uint32_t id);
// Remembers a control or text-edit record under its id in its parent;
// 0 when the parent's table is full.
int tsl_win_rec_add_control(TSL_WIN_REC* parent, int32_t control_id, TSL_WIN_REC* control);
int tsl_win_rec_add_text_edit(TSL_WIN_REC* parent, int32_t tx_id, TSL_WIN_REC* tx);
// The parent's control record of that id, or null.
TSL_WIN_REC* tsl_win_rec_find_control(TSL_WIN_REC* parent, int32_t control_id);

inline WINDOW tsl_win_of(TSL_WIN_REC* r) { return reinterpret_cast<WINDOW>(r); }
// The record behind a WINDOW the user interface holds, or null when it is
// not a live record of objects.
TSL_WIN_REC* tsl_win_rec_of(TSL_OBJECTS* objects, WINDOW win);

// ---- font records
TSL_FONT_REC* tsl_font_rec_new();
void tsl_font_rec_free(TSL_FONT_REC* font);
void tsl_font_rec_copy(TSL_FONT_REC* dest, const TSL_FONT_REC* src);
void tsl_font_rec_reset(TSL_FONT_REC* font);
void tsl_font_rec_clear_metrics(TSL_FONT_REC* font);
void tsl_font_rec_refresh(TSL_FONT_REC* font);
void tsl_font_rec_take_metrics(TSL_OBJECTS* objects, TSL_FONT_REC* font);
// The font's wire id, issuing one on first use; 0 when none can be issued.
uint32_t tsl_font_rec_id(TSL_OBJECTS* objects, TSL_FONT_REC* font);
TSL_FONT_REC* tsl_font_rec_from_id(TSL_OBJECTS* objects, uint32_t id);

// ---- font cache
TSL_FONT_REC* tsl_font_resolve(TSL_OBJECTS* objects, TSL_FONT_REC* font);
void tsl_font_create_remote(TSL_OBJECTS* objects, TSL_FONT_REC* font);
void tsl_font_cache_add(TSL_OBJECTS* objects, const TSL_FONT_REC* font);
TSL_FONT_REC* tsl_font_cache_find(TSL_OBJECTS* objects, const TSL_FONT_REC* font);
// The cache entry whose ask (widths_asked or metrics_asked) is open for the
// font's measures: its own entry's, else that of the same display font
// mapped the other way; else its own entry (or null).
TSL_FONT_REC* tsl_font_cache_find_asked(TSL_OBJECTS* objects, const TSL_FONT_REC* font, uint64_t TSL_FONT_REC::*ask);

// ---- attribute cache
void tsl_attr_cache_set(TSL_OBJECTS* objects, int32_t id, long value);
int tsl_attr_cache_find(TSL_OBJECTS* objects, int32_t id);  // index or -1

// ---- connection lookup (through the application machine's XVT)
TSL_CONNECTION* tsl_get_connection(WINDOW win);
void tsl_set_connection(WINDOW win, TSL_CONNECTION* connection);

// ---- small records
TSL_PICT_REC* tsl_pict_rec_new(uint32_t value);
void tsl_pict_rec_free(TSL_PICT_REC* record);
TSL_NAV_REC* tsl_nav_rec_new(TSL_WIN_REC* window, SLIST list);
void tsl_nav_rec_free(TSL_NAV_REC* record);
TSL_IMAGE_REC* tsl_image_rec_new(XVT_LIMAGE image);
void tsl_image_rec_free(TSL_IMAGE_REC* record);
TSL_CXO_REC* tsl_cxo_rec_new(TSL_WIN_REC* window, long first, CXO_EVENT_HANDLER handler, long third, const char* name,
                             long app_data, int16_t value);
void tsl_cxo_rec_free(TSL_CXO_REC* record);

// ---- function tokens
// A function value given to the display (window handler, scroll callback,
// formatter, print-thread function) goes out as a token registered for its
// purpose; a token that comes back is looked up for the same purpose only.
// Registering the same function twice for one purpose gives the same token.
uint32_t tsl_token_register(TSL_OBJECTS* objects, TSL_ID_KIND purpose, void (*function)());
void (*tsl_token_lookup(TSL_OBJECTS* objects, TSL_ID_KIND purpose, uint32_t token))();
