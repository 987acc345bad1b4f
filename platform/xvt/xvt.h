// Our XVT layer: the types, constants, event and control numbers shared by
// Tessel, the framework, the user interface, the headless screen and the
// display stand-in, and the declarations of the pure utilities (rectangles,
// string lists, strings, paths, local images and BMP files).
//
// Handles (WINDOW, XVT_FNTID, XVT_IMAGE, ...) are opaque pointer-sized
// values: each side gives them its own meaning (on the application side of
// a connection a WINDOW is Tessel's window record; in the headless screen it
// is the screen's own window). Application data words are `long`, wide
// enough to carry a pointer.
//
// The local image engine is named xvt_limage_*: on the remote side the
// xvt_image_* names are Tessel's request stubs, which keep their pixels in a
// local image of this engine.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- basics

typedef short BOOLEAN;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef struct xvt_window_opaque* WINDOW;      // window, dialog, control, print window, pixmap
typedef struct xvt_font_opaque* XVT_FNTID;     // font
typedef struct xvt_image_opaque* XVT_IMAGE;    // image as the API hands it out
typedef struct xvt_palette_opaque* XVT_PALETTE;
typedef struct xvt_pixmap_opaque* XVT_PIXMAP;
typedef struct xvt_txedit_opaque* TXEDIT;      // text edit
typedef struct xvt_nav_opaque* XVT_NAV;        // keyboard navigator
typedef struct xvt_picture_opaque* PICTURE;
typedef struct xvt_cxo_opaque* XVT_CXO;        // object attached to a window
typedef struct xvt_errmsg_opaque* XVT_ERRMSG;  // raised error
typedef struct xvt_print_opaque* PRINT_RCD;
typedef struct xvt_iostr_opaque* XVT_IOSTR;
typedef struct xvt_slist_opaque* SLIST;        // string list
typedef struct xvt_slist_elt_opaque* SLIST_ELT;

#define NULL_WIN ((WINDOW)0)
#define NULL_FNTID ((XVT_FNTID)0)
#define NULL_IMAGE ((XVT_IMAGE)0)
#define NULL_TXEDIT ((TXEDIT)0)
#define NULL_PICTURE ((PICTURE)0)
#define NULL_PALETTE ((XVT_PALETTE)0)

typedef uint32_t COLOR;
typedef int16_t MENU_TAG;
typedef long EVENT_MASK;

// --------------------------------------------------------------- geometry

// A rectangle: four signed 16-bit coordinates in this order.
struct RCT {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(RCT) == 8);

// A point: vertical first, as on the wire.
struct PNT {
    int16_t v;
    int16_t h;
};
static_assert(sizeof(PNT) == 4);

// ----------------------------------------------------------------- colours

// The top byte is the standard colour's index, the low three bytes its RGB.
#define COLOR_INVALID ((COLOR)0xFFFFFFFFu)
#define COLOR_RED ((COLOR)0x01FF0000u)
#define COLOR_GREEN ((COLOR)0x0200FF00u)
#define COLOR_BLUE ((COLOR)0x030000FFu)
#define COLOR_CYAN ((COLOR)0x0400FFFFu)
#define COLOR_MAGENTA ((COLOR)0x05FF00FFu)
#define COLOR_YELLOW ((COLOR)0x06FFFF00u)
#define COLOR_BLACK ((COLOR)0x07000000u)
#define COLOR_DKGRAY ((COLOR)0x08404040u)
#define COLOR_GRAY ((COLOR)0x09808080u)
#define COLOR_LTGRAY ((COLOR)0x0AC0C0C0u)
#define COLOR_WHITE ((COLOR)0x0BFFFFFFu)

#define XVT_MAKE_COLOR(r, g, b) ((COLOR)((((r) & 0xFFu) << 16) | (((g) & 0xFFu) << 8) | ((b) & 0xFFu)))
#define XVT_COLOR_GET_RED(c) ((unsigned)(((c) >> 16) & 0xFFu))
#define XVT_COLOR_GET_GREEN(c) ((unsigned)(((c) >> 8) & 0xFFu))
#define XVT_COLOR_GET_BLUE(c) ((unsigned)((c) & 0xFFu))
// The RGB part without the standard colour's index.
#define XVT_COLOR_RGB(c) ((COLOR)((c) & 0x00FFFFFFu))

// Colour component of a control or window (list ended by type 0).
typedef uint32_t XVT_COLOR_TYPE;
enum : XVT_COLOR_TYPE {
    XVT_COLOR_NULL = 0,
    XVT_COLOR_BACKGROUND = 1,
    XVT_COLOR_FOREGROUND = 2,
    XVT_COLOR_BLEND = 3,
    XVT_COLOR_BORDER = 4,
    XVT_COLOR_SELECT = 5,
    XVT_COLOR_HIGHLIGHT = 6,
    XVT_COLOR_TROUGH = 7,
};
struct XVT_COLOR_COMPONENT {
    XVT_COLOR_TYPE type;
    COLOR color;
};

// ---------------------------------------------------------- drawing tools

enum PAT_STYLE : int16_t {
    PAT_NONE = 0,
    PAT_HOLLOW = 1,
    PAT_SOLID = 2,
    PAT_HORZ = 3,
    PAT_VERT = 4,
    PAT_FDIAG = 5,
    PAT_BDIAG = 6,
    PAT_CROSS = 7,
    PAT_DIAGCROSS = 8,
    PAT_RUBBER = 9,
    PAT_SPECIAL = 10,
};

enum PEN_STYLE : int16_t {
    P_SOLID = 0,
    P_DOT = 1,
    P_DASH = 2,
};

enum DRAW_MODE : int16_t {
    M_COPY = 0,
    M_OR = 1,
    M_XOR = 2,
    M_CLEAR = 3,
    M_NOT_COPY = 4,
    M_NOT_OR = 5,
    M_NOT_XOR = 6,
    M_NOT_CLEAR = 7,
};

struct CPEN {
    int16_t width;
    int16_t pat;    // PAT_STYLE
    int16_t style;  // PEN_STYLE
    COLOR color;
};

struct CBRUSH {
    int16_t pat;  // PAT_STYLE
    COLOR color;
};

struct DRAW_CTOOLS {
    CPEN pen;
    CBRUSH brush;
    int16_t mode;  // DRAW_MODE
    COLOR fore_color;
    COLOR back_color;
    BOOLEAN opaque_text;
};

// ---------------------------------------------------------------- events

// Event types, numbered in the order of the protocol's event names (the
// request code of event type n is 412 + n). Bit n of an event mask stands
// for event type n.
enum EVENT_TYPE : int16_t {
    E_CREATE = 0,
    E_DESTROY = 1,
    E_FOCUS = 2,
    E_SIZE = 3,
    E_UPDATE = 4,
    E_CLOSE = 5,
    E_MOUSE_DOWN = 6,
    E_MOUSE_UP = 7,
    E_MOUSE_MOVE = 8,
    E_MOUSE_DBL = 9,
    E_CHAR = 10,
    E_VSCROLL = 11,
    E_HSCROLL = 12,
    E_COMMAND = 13,
    E_FONT = 14,
    E_CONTROL = 15,
    E_TIMER = 16,
    E_QUIT = 17,
    E_HELP = 18,
    E_USER = 19,
    E_CXO = 20,
};
inline constexpr int XVT_EVENT_COUNT = 21;
inline constexpr int XVT_EVENT_REQUEST_CODE_BASE = 412;

#define XVT_EVENT_BIT(type) (1L << (type))
#define EM_ALL (-1L)
#define EM_NONE 0L

// Scroll-bar part codes (E_VSCROLL, E_HSCROLL, scroll-bar controls).
enum SCROLL_CONTROL : int16_t {
    SC_NONE = 0,
    SC_LINE_UP = 1,
    SC_LINE_DOWN = 2,
    SC_PAGE_UP = 3,
    SC_PAGE_DOWN = 4,
    SC_THUMB = 5,
    SC_THUMBTRACK = 6,
};

// Scroll-bar types of the xvt_sbar_ calls.
enum SCROLL_TYPE : int16_t {
    HSCROLL = 0,
    VSCROLL = 1,
    HVSCROLL = 2,
};

// Control and window types (WIN_TYPE).
enum WIN_TYPE : int16_t {
    W_NONE = 0,
    W_DOC = 1,        // document window
    W_PLAIN = 2,
    W_DBL = 3,
    W_PRINT = 4,      // print window
    W_TASK = 5,
    W_SCREEN = 6,
    W_NO_BORDER = 7,
    W_PIXMAP = 8,
    W_MODAL = 9,      // modal window (creation waits for the display)
    WD_MODAL = 10,    // modal dialog
    WD_MODELESS = 11, // modeless dialog
    WC_PUSHBUTTON = 12,
    WC_RADIOBUTTON = 13,
    WC_CHECKBOX = 14,
    WC_HSCROLL = 15,
    WC_VSCROLL = 16,
    WC_EDIT = 17,
    WC_TEXT = 18,
    WC_LBOX = 19,
    WC_LISTBUTTON = 20,
    WC_LISTEDIT = 21,
    WC_GROUPBOX = 22,
    WC_TEXTEDIT = 23,
    WC_ICON = 24,
};
#define XVT_IS_WINDOW_TYPE(t) ((t) >= W_DOC && (t) <= W_MODAL)
#define XVT_IS_DIALOG_TYPE(t) ((t) == WD_MODAL || (t) == WD_MODELESS)
#define XVT_IS_CONTROL_TYPE(t) ((t) >= WC_PUSHBUTTON && (t) <= WC_ICON)

// What an E_CONTROL event tells about the control.
// (The handle leads so that an E_CONTROL event stays small.)
struct CONTROL_INFO {
    WINDOW win;    // the control
    int16_t type;  // WIN_TYPE of the control
    union {
        struct {   // WC_HSCROLL, WC_VSCROLL
            int16_t what;  // SCROLL_CONTROL
            int16_t pos;
        } scroll;
        struct {   // WC_EDIT, WC_LISTEDIT, WC_TEXTEDIT
            BOOLEAN focus_change;
            BOOLEAN active;
        } edit;
        struct {   // WC_LBOX
            BOOLEAN dbl_click;
        } lbox;
    } v;
};

// Kinds of help topic carried by E_HELP.
enum XVT_HELP_TID_KIND : int16_t {
    XVT_HELP_TID_NONE = 0,
    XVT_HELP_TID_WIN = 1,
    XVT_HELP_TID_MENU = 2,
    XVT_HELP_TID_CTL = 3,
};

// An event: type first, then the fields of that type.
struct EVENT {
    int16_t type;  // EVENT_TYPE
    union {
        struct {
            BOOLEAN active;
        } active;  // E_FOCUS
        struct {
            int16_t width;
            int16_t height;
        } size;    // E_SIZE
        struct {
            RCT rct;
        } update;  // E_UPDATE
        struct {
            PNT where;
            BOOLEAN shift;
            BOOLEAN control;
            int16_t button;
        } mouse;   // E_MOUSE_DOWN, E_MOUSE_UP, E_MOUSE_MOVE, E_MOUSE_DBL
        struct {
            int16_t ch;
            BOOLEAN shift;
            BOOLEAN control;
            BOOLEAN virtual_key;
            uint32_t modifiers;
        } chr;     // E_CHAR
        struct {
            int16_t what;  // SCROLL_CONTROL
            int16_t pos;
        } scroll;  // E_VSCROLL, E_HSCROLL
        struct {
            MENU_TAG tag;
            BOOLEAN shift;
            BOOLEAN control;
        } cmd;     // E_COMMAND
        struct {
            XVT_FNTID font_id;
        } font;    // E_FONT
        struct {
            int16_t id;
            CONTROL_INFO ci;
        } ctl;     // E_CONTROL
        struct {
            long id;
        } timer;   // E_TIMER
        struct {
            BOOLEAN query;
        } query;   // E_QUIT
        struct {
            WINDOW obj;
            int16_t tid_kind;  // XVT_HELP_TID_KIND
            uint32_t tid;
        } help;    // E_HELP
        struct {
            long id;
            void* ptr;
        } user;    // E_USER
        struct {
            long msg;
            long arg;
        } cxo;     // E_CXO: a message to a class extension object
    } v;
};
// With 64-bit handles the union needs 24 bytes behind the type.
static_assert(sizeof(EVENT) == 32);

typedef long (*EVENT_HANDLER)(WINDOW win, EVENT* ev);
// A CXO's event handler receives the CXO itself.
typedef long (*CXO_EVENT_HANDLER)(XVT_CXO cxo, EVENT* ev);

// ------------------------------------------------------------------ menus

enum : uint8_t {
    MENU_FLAG_ENABLED = 1,
    MENU_FLAG_CHECKED = 2,
    MENU_FLAG_CHECKABLE = 4,
    MENU_FLAG_SEPARATOR = 8,
};

// A menu is an array of items ended by an item whose tag is 0.
struct MENU_ITEM {
    MENU_TAG tag;
    char* text;
    int16_t mkey;      // mnemonic key
    BOOLEAN enabled;
    BOOLEAN checked;
    BOOLEAN checkable;
    BOOLEAN separator;
    MENU_ITEM* child;  // sub-menu array, or null
};

// ------------------------------------------------------ window definitions

// Window flags (WSF_*) given at creation.
#define WSF_NONE 0x0L
#define WSF_SIZE 0x1L
#define WSF_CLOSE 0x2L
#define WSF_HSCROLL 0x4L
#define WSF_VSCROLL 0x8L
#define WSF_DECORATED 0x10L
#define WSF_INVISIBLE 0x20L
#define WSF_DISABLED 0x40L
#define WSF_ICONIZABLE 0x80L
#define WSF_ICONIZED 0x100L
#define WSF_MAXIMIZED 0x400L
#define WSF_NO_MENUBAR 0x800L

// Control flags (CTL_FLAG_*) given at creation.
#define CTL_FLAG_INVISIBLE 0x1L
#define CTL_FLAG_DISABLED 0x2L
#define CTL_FLAG_CHECKED 0x4L
#define CTL_FLAG_DEFAULT 0x8L
#define CTL_FLAG_MULTIPLE 0x20L
#define CTL_FLAG_READ_ONLY 0x40L
#define CTL_FLAG_PASSWORD 0x80L

// One window, dialog, control or text-edit definition; an array of them is
// ended by an entry of type W_NONE.
struct WIN_DEF {
    int16_t wtype;  // WIN_TYPE
    RCT rct;
    char* text;
    int16_t units;
    XVT_COLOR_COMPONENT* ctlcolors;  // list ended by type XVT_COLOR_NULL, or null
    union {
        struct {   // windows (types 1 to 9)
            int16_t menu_rid;
            MENU_ITEM* menu_p;
            long flags;
            XVT_FNTID ctl_font_id;
        } win;
        struct {   // dialogs (types 10, 11)
            long flags;
            XVT_FNTID ctl_font_id;
        } dlg;
        struct {   // controls (types 12 to 22 and 24)
            int16_t ctrl_id;
            int16_t icon_id;
            long flags;
            XVT_FNTID font_id;
        } ctl;
        struct {   // text edit (type 23)
            int16_t ctrl_id;
            XVT_FNTID font_id;
            int16_t margin;
            int16_t limit;
            uint16_t tx_attrib;
        } tx;
    } v;
};

// Application configuration handed to application creation.
struct XVT_CONFIG {
    int16_t menu_bar_ID;
    int16_t about_box_ID;
    char* base_appl_name;
    char* appl_name;
    char* taskwin_title;
};

// ------------------------------------------------------------ file system

inline constexpr size_t XVT_DIR_PATH_MAX = 1024;  // a directory's path text, NUL included
inline constexpr size_t SZ_FNAME = 256;           // a file name, NUL excluded
inline constexpr size_t SZ_FTYPE = 5;             // a file type, NUL excluded

struct s_dir {
    char path[XVT_DIR_PATH_MAX];
};
typedef s_dir DIRECTORY;

struct FILE_SPEC {
    DIRECTORY dir;
    char type[SZ_FTYPE + 1];
    char name[SZ_FNAME + 1];
    char creator[SZ_FTYPE + 1];
};

// The file type that asks a listing for directories.
#define XVT_DIR_TYPE "/\x01\x02\x03"

// Attributes of xvt_fsys_get_file_attr.
enum XVT_FILE_ATTR : long {
    XVT_FILE_ATTR_EXIST = 1,
    XVT_FILE_ATTR_READ = 2,
    XVT_FILE_ATTR_WRITE = 3,
    XVT_FILE_ATTR_EXECUTE = 4,
    XVT_FILE_ATTR_DIRECTORY = 5,
    XVT_FILE_ATTR_SIZE = 6,
};

// ----------------------------------------------------------- images, fonts

// Image formats: 1 indexed (one byte per pixel into the colour table),
// 2 direct colour (three bytes per pixel: red, green, blue), 3 monochrome
// (one bit per pixel, most significant bit first, indexing a colour table of
// two entries, black and white at creation).
enum XVT_IMAGE_FORMAT : int16_t {
    XVT_IMAGE_NONE = 0,
    XVT_IMAGE_CL8 = 1,
    XVT_IMAGE_RGB = 2,
    XVT_IMAGE_MONO = 3,
};

// Font style bits.
typedef unsigned long XVT_FONT_STYLE_MASK;
#define XVT_FS_NONE 0x0UL
#define XVT_FS_BOLD 0x1UL
#define XVT_FS_ITALIC 0x2UL
#define XVT_FS_UNDERLINE 0x4UL
#define XVT_FS_STRIKEOUT 0x8UL

#define XVT_FFN_FIXED "fixed"
#define XVT_FFN_SYSTEM "system"
#define XVT_FFN_TIMES "times"
#define XVT_FFN_HELVETICA "helvetica"
#define XVT_FFN_COURIER "courier"

// Cursors.
enum : int16_t {
    CURSOR_ARROW = 0,
    CURSOR_IBEAM = 1,
    CURSOR_CROSS = 2,
    CURSOR_PLUS = 3,
    CURSOR_WAIT = 4,
    CURSOR_HELP = 5,
    CURSOR_USER = 11,
};

// ------------------------------------------------------------- attributes

// Attributes read and set with the vobj attribute calls.
enum XVT_ATTR : long {
    ATTR_DEFAULT_BUTTON = 8,          // a push button that is the window's default
    ATTR_BACK_COLOR = 100,            // the display's default background colour
    ATTR_CONFIG = 104,                // the application's XVT_CONFIG
    ATTR_ICON_WIDTH = 207,
    ATTR_ICON_HEIGHT = 208,
    ATTR_SCREEN_WINDOW = 300,         // the screen window (null window)
    ATTR_TASK_WINDOW = 301,           // the task window (null window)
    ATTR_SCREEN_HEIGHT = 400,
    ATTR_SCREEN_WIDTH = 401,
    ATTR_CASCADE_STEP_H = 408,
    ATTR_CASCADE_STEP_V = 409,
    ATTR_FRAME_WIDTH = 500,
    ATTR_FRAME_HEIGHT = 501,
    ATTR_MENU_HEIGHT = 503,
    ATTR_DOC_TITLE_HEIGHT = 506,
    ATTR_TITLE_HEIGHT = 507,
    ATTR_NATIVE_GRAPHIC = 601,
    ATTR_NATIVE_WINDOW = 602,         // a window's native handle
    ATTR_NATIVE_MSG_HOOK = 703,       // native message hook
    ATTR_ERRMSG_HANDLER = 706,        // the error handler below the pushed ones
    ATTR_EVENT_HOOK = 710,            // hook called before every window handler
    ATTR_EVENT_HOOK_DATA = 711,       // first argument of the event hook
    ATTR_FONT_MAPPER = 800,           // the application's font mapper
    ATTR_FONT_DIALOG = 801,           // the application's own font dialog
    ATTR_APP_INSTANCE = 10001,
};

// -------------------------------------------------------------- errors

enum XVT_ERRSEV : int {
    SEV_NONE = 0,
    SEV_WARNING = 1,
    SEV_ERROR = 2,
    SEV_FATAL = 3,
};
typedef unsigned long XVT_ERRMSG_ID;
// An error handler answers TRUE when it handled the error.
typedef BOOLEAN (*XVT_ERRMSG_HANDLER)(XVT_ERRMSG err, long data);

// ---------------------------------------------------------- timers

#define XVT_TIMER_ERROR (-1L)

// ======================================================== pure utilities

// Rectangles. Width is right - left, height bottom - top; a rectangle is
// empty when either is not positive. A point lies in a rectangle when
// left <= h < right and top <= v < bottom.
void xvt_rect_set(RCT* r, int16_t left, int16_t top, int16_t right, int16_t bottom);
void xvt_rect_set_empty(RCT* r);
BOOLEAN xvt_rect_is_empty(const RCT* r);
int16_t xvt_rect_get_width(const RCT* r);
int16_t xvt_rect_get_height(const RCT* r);
void xvt_rect_set_width(RCT* r, int16_t width);
void xvt_rect_set_height(RCT* r, int16_t height);
PNT xvt_rect_get_pos(const RCT* r);
void xvt_rect_set_pos(RCT* r, PNT pos);
void xvt_rect_offset(RCT* r, int16_t dh, int16_t dv);
BOOLEAN xvt_rect_has_point(const RCT* r, PNT p);
// Nonzero when a and b overlap; the overlap (or an empty rectangle) goes to
// out when it is not null. out may be a or b.
BOOLEAN xvt_rect_intersect(RCT* out, const RCT* a, const RCT* b);

// String lists: strings (copied) with a data word each, in list order.
SLIST xvt_slist_create(void);
void xvt_slist_destroy(SLIST list);
BOOLEAN xvt_slist_is_valid(SLIST list);
int xvt_slist_count(SLIST list);
// Adds after elt (at the front when elt is null).
BOOLEAN xvt_slist_add_at_elt(SLIST list, SLIST_ELT elt, const char* text, long data);
// Adds at position pos (0 the front; negative or beyond the end: the end).
BOOLEAN xvt_slist_add_at_pos(SLIST list, int pos, const char* text, long data);
// Adds in ascending order (after equal entries); with unique an equal entry
// already present is returned instead. Comparison with or without case.
SLIST_ELT xvt_slist_add_sorted(SLIST list, const char* text, long data, BOOLEAN unique, BOOLEAN case_sensitive);
SLIST_ELT xvt_slist_get_first(SLIST list);
SLIST_ELT xvt_slist_get_next(SLIST list, SLIST_ELT elt);
// The element's text (owned by the list); its data word goes to data.
char* xvt_slist_get(SLIST list, SLIST_ELT elt, long* data);
long* xvt_slist_get_data(SLIST_ELT elt);
SLIST_ELT xvt_slist_get_elt(SLIST list, int index, long* data);
BOOLEAN xvt_slist_rem(SLIST list, SLIST_ELT elt);
void xvt_slist_debug(SLIST list);

// Strings.
// <0, 0, >0 as a and b compare without regard to ASCII letter case.
int xvt_str_compare_ignoring_case(const char* a, const char* b);
// The first CR or LF of s, or its end (NUL or max_len bytes, max_len < 0
// meaning no limit).
const char* xvt_str_find_eol(const char* s, long max_len);
// Wildcard match ('*' any run, '?' one character) without regard to case.
BOOLEAN xvt_str_match(const char* text, const char* pattern);

// Directories and paths. Paths use '/'; there are no drive letters.
BOOLEAN xvt_fsys_convert_dir_to_str(const DIRECTORY* dir, char* buf, long size);
BOOLEAN xvt_fsys_convert_str_to_dir(const char* path, DIRECTORY* dir);
BOOLEAN xvt_fsys_get_dir(DIRECTORY* dir);            // the current directory
BOOLEAN xvt_fsys_set_dir(const DIRECTORY* dir);      // makes dir current
BOOLEAN xvt_fsys_get_default_dir(DIRECTORY* dir);    // the directory current at start-up
BOOLEAN xvt_fsys_set_dir_startup(void);              // back to the start-up directory
void xvt_fsys_save_dir(void);                        // remembers the current directory
void xvt_fsys_restore_dir(void);                     // returns to the remembered one
// Names in the current directory that match pattern (no regard to case,
// null or empty: every name), sorted without regard to case: directories
// when dirs is set or type is XVT_DIR_TYPE, else regular files.
SLIST xvt_fsys_list_files(const char* type, const char* pattern, BOOLEAN dirs);
BOOLEAN xvt_fsys_rem_file(const FILE_SPEC* fs);
long xvt_fsys_get_file_attr(const FILE_SPEC* fs, long attr);
// The file's full path text: directory, '/', name.
BOOLEAN xvt_fsys_build_pathname(const FILE_SPEC* fs, char* buf, long size);

// Local images (see the top of this file for the name).
typedef struct xvt_limage* XVT_LIMAGE;
XVT_LIMAGE xvt_limage_create(int16_t format, int16_t width, int16_t height);
void xvt_limage_destroy(XVT_LIMAGE img);
int16_t xvt_limage_get_format(XVT_LIMAGE img);
void xvt_limage_get_dimensions(XVT_LIMAGE img, int16_t* width, int16_t* height);
// Colour table (format 1 up to 256 entries, format 3 two).
int16_t xvt_limage_get_ncolors(XVT_LIMAGE img);
void xvt_limage_set_ncolors(XVT_LIMAGE img, int16_t n);
COLOR xvt_limage_get_clut(XVT_LIMAGE img, int16_t index);
void xvt_limage_set_clut(XVT_LIMAGE img, int16_t index, COLOR color);
void xvt_limage_get_resolution(XVT_LIMAGE img, long* hres, long* vres);
void xvt_limage_set_resolution(XVT_LIMAGE img, long hres, long vres);
// Pixel colours as 0x00RRGGBB; format 1 maps through the colour table.
COLOR xvt_limage_get_pixel(XVT_LIMAGE img, int16_t x, int16_t y);
void xvt_limage_set_pixel(XVT_LIMAGE img, int16_t x, int16_t y, COLOR color);
// Format 1: the colour table index of a pixel.
int16_t xvt_limage_get_index(XVT_LIMAGE img, int16_t x, int16_t y);
void xvt_limage_set_index(XVT_LIMAGE img, int16_t x, int16_t y, int16_t index);
// A row's bytes (width for format 1, 3 x width for format 2 in the order
// red, green, blue, (width + 7) / 8 for format 3), top row 0.
uint8_t* xvt_limage_get_scanline(XVT_LIMAGE img, int16_t row);
long xvt_limage_get_scanline_size(XVT_LIMAGE img);
void xvt_limage_fill_rect(XVT_LIMAGE img, COLOR color, const RCT* r);
// Copies the source rectangle of src scaled into the destination rectangle
// of dst (nearest pixel); null rectangles mean the whole image.
void xvt_limage_transfer(XVT_LIMAGE dst, XVT_LIMAGE src, const RCT* dst_rct, const RCT* src_rct);
// BMP files (uncompressed): 1 bit is read into format 3, 4 and 8 bits into
// format 1, 24 bits into format 2, each with the file's colour table.
// Writing: format 3 as 1 bit, format 1 as 4 bits when every index is below
// 16, else 8, format 2 as 24 bits.
XVT_LIMAGE xvt_limage_read_bmp_mem(const uint8_t* data, size_t size);
XVT_LIMAGE xvt_limage_read_bmp(const char* path);
// Writes into buf (when not null and big enough); returns the file size, 0
// on failure.
size_t xvt_limage_write_bmp_mem(XVT_LIMAGE img, uint8_t* buf, size_t size);
BOOLEAN xvt_limage_write_bmp(XVT_LIMAGE img, const char* path);
// Writes with a given depth (1, 4, 8 or 24); 0 when the image cannot be
// written at that depth.
size_t xvt_limage_write_bmp_depth(XVT_LIMAGE img, int bits, uint8_t* buf, size_t size);
