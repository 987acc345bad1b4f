// XVT data on the wire: one writer and one reader per XVT type, used by the
// application's stubs and inbound dispatch and by the display stand-in alike
// (each end reads what the other writes).
//
// Handles inside structured values (the control of an E_CONTROL, the object
// of an E_HELP, the font of an E_FONT, the font ids of a window definition)
// travel as 32-bit ids. Each end says how its own handles map to those ids
// with a TslIdMap; without one a handle is taken to be the id itself (the
// display stand-in's view, and the tests'). A reader that meets an id the
// map does not know yields a null handle.
//
// Every reader is bounded by the packet: a short payload marks the packet bad
// and yields zeroes; counts are bounded by what the payload can still hold;
// menus nest at most 1000 levels.
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"
#include "tessel/core/packet.h"

// How one end's handles become wire ids and back.
class TslIdMap {
public:
    virtual ~TslIdMap() = default;
    virtual uint32_t window_id(WINDOW win) const = 0;
    virtual WINDOW window(uint32_t id) const = 0;  // null when unknown
    virtual uint32_t font_id(XVT_FNTID font) const = 0;
    virtual XVT_FNTID font(uint32_t id) const = 0;  // null when unknown
};

// A handle's own low 32 bits are its id; an id widens with its sign, so
// that -1 stays -1.
uint32_t tsl_handle_bits(const void* handle);
void* tsl_handle_from_bits(uint32_t id);

// The map that takes each handle as its id (used when none is given).
const TslIdMap& tsl_identity_ids();

// ---- identity forms
void tsl_put_window(TSL_PACKET* p, WINDOW win, const TslIdMap* ids = nullptr);
WINDOW tsl_get_window(TSL_PACKET* p, const TslIdMap* ids = nullptr);
void tsl_put_font_id(TSL_PACKET* p, XVT_FNTID font, const TslIdMap* ids = nullptr);
XVT_FNTID tsl_get_font_id(TSL_PACKET* p, const TslIdMap* ids = nullptr);
// raw: a word in the sender's byte order, only ever interpreted by its maker.
void tsl_put_handle(TSL_PACKET* p, uint32_t word);
uint32_t tsl_get_handle(TSL_PACKET* p);

// ---- geometry and drawing tools
// A null rectangle goes out as four 0xFFFF and comes back as null (the
// destination then holds four -1).
void tsl_put_rect(TSL_PACKET* p, const RCT* r);
RCT* tsl_get_rect(TSL_PACKET* p, RCT* dest);
void tsl_put_point(TSL_PACKET* p, const PNT* pt);
PNT* tsl_get_point(TSL_PACKET* p, PNT* dest);
void tsl_put_cbrush(TSL_PACKET* p, const CBRUSH* b);
CBRUSH* tsl_get_cbrush(TSL_PACKET* p, CBRUSH* dest);
void tsl_put_cpen(TSL_PACKET* p, const CPEN* pen);
CPEN* tsl_get_cpen(TSL_PACKET* p, CPEN* dest);
void tsl_put_draw_ctools(TSL_PACKET* p, const DRAW_CTOOLS* t);
DRAW_CTOOLS* tsl_get_draw_ctools(TSL_PACKET* p, DRAW_CTOOLS* dest);
void tsl_put_color_component(TSL_PACKET* p, const XVT_COLOR_COMPONENT* c);
XVT_COLOR_COMPONENT* tsl_get_color_component(TSL_PACKET* p, XVT_COLOR_COMPONENT* dest);

// Colour-component list ended by type 0: u16 count with the terminator,
// then the components; a null list is count 0. The reader returns null for
// count 0, else a new array (free with free()) whose last entry is always
// the terminator.
void tsl_put_color_components(TSL_PACKET* p, const XVT_COLOR_COMPONENT* list);
XVT_COLOR_COMPONENT* tsl_get_color_components(TSL_PACKET* p);

// ---- lists, directories, files, configuration
// String list: u16 count (-1 for null), then per element str text, u32 data.
// The reader shows "Downloading List..." through the list status hook while
// it reads; the new list is the caller's (xvt_slist_destroy).
void tsl_put_slist(TSL_PACKET* p, SLIST list);
SLIST tsl_get_slist(TSL_PACKET* p);
using TSL_LIST_STATUS_HOOK = void (*)(const char* text);
void tsl_set_list_status_hook(TSL_LIST_STATUS_HOOK hook);

void tsl_put_directory(TSL_PACKET* p, const DIRECTORY* dir);
DIRECTORY* tsl_get_directory(TSL_PACKET* p, DIRECTORY* dest);
void tsl_put_file_spec(TSL_PACKET* p, const FILE_SPEC* fs);
FILE_SPEC* tsl_get_file_spec(TSL_PACKET* p, FILE_SPEC* dest);
// The reader copies each string (free with tsl_free_config_strings).
void tsl_put_config(TSL_PACKET* p, const XVT_CONFIG* config);
XVT_CONFIG* tsl_get_config(TSL_PACKET* p, XVT_CONFIG* dest);
void tsl_free_config_strings(XVT_CONFIG* config);

// ---- menus and window definitions
inline constexpr int TSL_MENU_DEPTH_MAX = 1000;
// A menu array ended by tag 0, sub-menus nested after their item's flag
// byte. A level entered deeper than 1000 writes or reads nothing and yields
// no menu. The reader's tree is the caller's (tsl_free_menu_tree).
void tsl_put_menu_tree(TSL_PACKET* p, const MENU_ITEM* menu);
MENU_ITEM* tsl_get_menu_tree(TSL_PACKET* p);
void tsl_free_menu_tree(MENU_ITEM* menu);
// Nesting depths of the writer and the reader (0 outside a call).
int tsl_menu_put_depth();
int tsl_menu_get_depth();

// An array of definitions ended by type 0. The reader's array (always
// terminated) is the caller's (tsl_free_win_def_list).
void tsl_put_win_def_list(TSL_PACKET* p, const WIN_DEF* defs, const TslIdMap* ids = nullptr);
WIN_DEF* tsl_get_win_def_list(TSL_PACKET* p, const TslIdMap* ids = nullptr);
void tsl_free_win_def_list(WIN_DEF* defs);
// The font a definition carries (the control font of a window or dialog,
// the font of a control or text edit), or null for a type that has none.
XVT_FNTID tsl_win_def_font(const WIN_DEF& def);

// ---- events
void tsl_put_control_info(TSL_PACKET* p, const CONTROL_INFO* ci, const TslIdMap* ids = nullptr);
CONTROL_INFO* tsl_get_control_info(TSL_PACKET* p, CONTROL_INFO* dest, const TslIdMap* ids = nullptr);
void tsl_put_event(TSL_PACKET* p, const EVENT* ev, const TslIdMap* ids = nullptr);
EVENT* tsl_get_event(TSL_PACKET* p, EVENT* dest, const TslIdMap* ids = nullptr);
