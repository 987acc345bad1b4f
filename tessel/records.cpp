/*
 * Keeps the application's side of the connection: a record for each window and font, the ids that
 * name them to the display, and small caches. A window handle is the address of its record, so it
 * is checked against the list of live records before it is read. Fonts are shared: resolving one
 * finds or makes an equal entry in the font cache, has the display create that entry, and
 * remembers it as the font's twin. Releasing a record also gives its id back to the handle table
 * in TSL_OBJECTS, so that table has to outlive every record that holds an id from it.
 */
#include "tessel/records.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/xvt/axvt.h"
#include "tessel/core/codeset.h"
#include "tessel/core/requests.h"

namespace {

// Four times -1 stands for a rectangle that is not known, which an empty rectangle of zeros could
// not express.
const RCT kUnknownRect{-1, -1, -1, -1};

bool all_minus_one(const RCT& r) { return r.top == -1 && r.left == -1 && r.bottom == -1 && r.right == -1; }

// The caller gives the packet up here. A null packet is skipped, so the result of make_request can
// be passed in unchecked, and without a send callback the packet is freed.
void send(TSL_OBJECTS* objects, TSL_PACKET* packet) {
    if (!packet) return;
    if (objects && objects->send)
        objects->send(objects->context, packet);
    else
        tsl_packet_free(packet);
}

void warn(TSL_OBJECTS* objects, const char* text) {
    if (objects && objects->warn) objects->warn(objects->context, text);
}

char* dup_or_null(const char* s) { return s ? strdup(s) : nullptr; }

// Matches by record, not by id, and closes the gap in place with the order kept. Removing B from
// {A, B, C} leaves A at 0, moves C to 1, clears slot 2 and sets count to 2.
void remove_pair(TSL_CHILD_PAIR* pairs, int32_t& count, const TSL_WIN_REC* record) {
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (pairs[i].record != record) pairs[kept++] = pairs[i];
    for (int32_t i = kept; i < count; ++i) pairs[i] = TSL_CHILD_PAIR{};
    count = kept;
}

}  // namespace

// ------------------------------------------------------------ the tables

TSL_OBJECTS* tsl_objects_new() {
    auto* o = new (std::nothrow) TSL_OBJECTS();
    return o;
}

void tsl_objects_free(TSL_OBJECTS* objects) {
    if (!objects) return;
    // Top-level records first; each takes its children with it.
    while (!objects->windows.empty()) {
        // The front is fetched anew in each pass, because releasing top erases it and its children
        // from this vector.
        TSL_WIN_REC* top = objects->windows.front();
        while (top->parent && tsl_win_rec_is_known(objects, top->parent)) top = top->parent;
        tsl_win_rec_free(top);
    }
    // The cached fonts must go before the delete below: freeing a font gives its id back to
    // objects->handles.
    for (int32_t i = 0; i < objects->font_cache_count; ++i) tsl_font_rec_free(objects->font_cache[i]);
    delete objects;
}

uint32_t TslRecordIds::window_id(WINDOW win) const {
    TSL_WIN_REC* r = tsl_win_rec_of(objects_, win);
    return r ? r->id : 0;
}

WINDOW TslRecordIds::window(uint32_t id) const { return tsl_win_of(tsl_win_rec_from_id(objects_, id)); }

// The handle is read as a record to test its magic, so it must be 0 or point to readable memory.
// Asking may issue the font's id if it has none yet.
uint32_t TslRecordIds::font_id(XVT_FNTID font) const {
    auto* f = reinterpret_cast<TSL_FONT_REC*>(font);
    return f && f->magic == TSL_REC_MAGIC ? tsl_font_rec_id(objects_, f) : 0;
}

XVT_FNTID TslRecordIds::font(uint32_t id) const {
    return reinterpret_cast<XVT_FNTID>(tsl_font_rec_from_id(objects_, id));
}

// Resolves the font of each definition up front, which may send the requests that create it on the
// display. font_id then only has to search the collected pairs.
TslDefinitionIds::TslDefinitionIds(TSL_OBJECTS* objects, const WIN_DEF* defs) : records_(objects) {
    for (const WIN_DEF* d = defs; d && d->wtype != W_NONE; ++d) {
        XVT_FNTID font = tsl_win_def_font(*d);
        auto* f = reinterpret_cast<TSL_FONT_REC*>(font);
        if (!f || f->magic != TSL_REC_MAGIC) continue;
        // Several definitions may share one font; one entry for it is enough.
        if (std::any_of(fonts_.begin(), fonts_.end(), [&](const auto& e) { return e.first == font; })) continue;
        TSL_FONT_REC* shown = tsl_font_resolve(objects, f);
        // A font that could not be resolved is kept with id 0, the same answer font_id gives for a
        // font it does not hold.
        fonts_.emplace_back(font, shown ? tsl_font_rec_id(objects, shown) : 0);
    }
}

uint32_t TslDefinitionIds::font_id(XVT_FNTID font) const {
    for (const auto& [f, id] : fonts_)
        if (f == font) return id;
    return 0;
}

// --------------------------------------------------------- window records

namespace {
// Records whose title the display's user cannot change: windows, and the
// controls that show a fixed text (an edit or list control's text is the
// user's to change).
bool title_is_the_applications(int32_t type) {
    switch (type) {
        case W_DOC: case W_PLAIN: case W_DBL: case W_NO_BORDER: case W_MODAL:
        case WD_MODAL: case WD_MODELESS:
        case WC_PUSHBUTTON: case WC_RADIOBUTTON: case WC_CHECKBOX: case WC_TEXT: case WC_GROUPBOX:
            return true;
        default:
            return false;
    }
}
// Longer titles are asked for: the mirror is for the short titles of windows.
constexpr size_t kTitleMirrorMax = 1024;
}  // namespace

// Keeps a local copy of the title so that it need not be asked for. The old copy goes first, so
// each early return below leaves title null, which means the display has to be asked.
void tsl_win_rec_note_title(TSL_WIN_REC* record, const char* title) {
    if (!record || record->magic != TSL_REC_MAGIC) return;
    std::free(record->title);
    record->title = nullptr;
    if (!title_is_the_applications(record->window_type)) return;
    // A null title is noted as the empty text. That is a known title, unlike a null record->title.
    const char* text = title ? title : "";
    size_t n = std::strlen(text);
    // The limit counts bytes without the ending NUL: 1024 are still kept, 1025 are not.
    if (n > kTitleMirrorMax) return;
    // What the display would answer: the text as it went out, read back in.
    char* kept = static_cast<char*>(std::malloc(n + 1));
    if (!kept) return;
    std::memcpy(kept, text, n + 1);
    // Both maps work in place on the n bytes. The terminator lies outside that range and stays as
    // it was copied.
    if (TSL_CODESET_MAPS* maps = tsl_current_codeset_maps()) {
        if (maps->outgoing) tsl_codeset_translate(maps->outgoing, kept, kept, n);
        if (maps->incoming) tsl_codeset_translate(maps->incoming, kept, kept, n);
    }
    // A map that makes a NUL of a character leaves a text C strings
    // cannot stand for: that title is asked for.
    if (std::memchr(kept, '\0', n)) {
        std::free(kept);
        return;
    }
    record->title = kept;
}

void tsl_win_rec_forget_title(TSL_WIN_REC* record) {
    if (!record || record->magic != TSL_REC_MAGIC) return;
    std::free(record->title);
    record->title = nullptr;
}

void tsl_win_rec_set_bound(TSL_WIN_REC* record, const RCT* bound) {
    if (!record) return;
    // The flag tells a missing bound from a bound whose sides are all 0.
    record->has_bound = bound ? 1 : 0;
    record->bound = bound ? *bound : RCT{};
}

// Makes a record with its own font and its own id and lists it as live. It is not entered in the
// parent's control or text edit table; that takes a separate call of tsl_win_rec_add_control or
// tsl_win_rec_add_text_edit.
TSL_WIN_REC* tsl_win_rec_new(int32_t window_type, long app_data, const RCT* rect, EVENT_HANDLER handler,
                             TSL_WIN_REC* parent, TSL_OBJECTS* objects, TSL_CONNECTION* connection) {
    if (!objects) return nullptr;
    // The zeroed memory matters: the release code relies on null pointers and zero counts for
    // whatever was not set since.
    auto* r = static_cast<TSL_WIN_REC*>(std::calloc(1, sizeof(TSL_WIN_REC)));
    if (!r) return nullptr;
    r->connection = connection;
    r->objects = objects;
    r->magic = TSL_REC_MAGIC;
    r->parent = parent;
    r->app_data = app_data;
    r->handler = handler;
    r->window_type = window_type;

    // The client area is moved to the origin and keeps just its size. A rect with top 10, left 20,
    // bottom 110, right 220 becomes {0, 0, 100, 200}.
    if (!rect)
        r->client = kUnknownRect;
    else if (all_minus_one(*rect))
        r->client = *rect;
    else
        r->client = RCT{0, 0, int16_t(rect->bottom - rect->top), int16_t(rect->right - rect->left)};
    r->clip = r->update = r->last_update = r->client;
    // Controls keep the rectangle as it was given; for other types the outer one starts as
    // unknown. The test needs the control types to be numbered without a gap for others between
    // WC_PUSHBUTTON and WC_ICON.
    r->outer = (window_type >= WC_PUSHBUTTON && window_type <= WC_ICON && rect) ? *rect : kUnknownRect;

    r->checked = -1;
    r->control_id = -1;
    r->font = tsl_font_rec_new();
    r->id = objects->handles.issue(TSL_ID_WINDOW, r);
    bool listed = false;
    if (r->id && r->font) {
        // Growing the vector may throw. The exception is turned into the same null result as the
        // other failures.
        try {
            objects->windows.push_back(r);
            listed = true;
        } catch (const std::bad_alloc&) {
        }
    }
    // Undoes everything at once, whichever step failed, so that no id is left pointing to the
    // freed record.
    if (!listed) {
        objects->handles.release(r->id);
        tsl_font_rec_free(r->font);
        std::free(r);
        return nullptr;
    }
    return r;
}

// Compares addresses and does not read the record, so it may be asked about a pointer whose record
// is already released.
int tsl_win_rec_is_known(TSL_OBJECTS* objects, const TSL_WIN_REC* record) {
    if (!objects || !record) return 0;
    return std::find(objects->windows.begin(), objects->windows.end(), record) != objects->windows.end() ? 1 : 0;
}

TSL_WIN_REC* tsl_win_rec_from_id(TSL_OBJECTS* objects, uint32_t id) {
    if (!objects) return nullptr;
    return static_cast<TSL_WIN_REC*>(objects->handles.resolve(id, TSL_ID_WINDOW));
}

// The handle is turned into a pointer but not followed: a handle that is not in the live list
// gives null.
TSL_WIN_REC* tsl_win_rec_of(TSL_OBJECTS* objects, WINDOW win) {
    auto* r = reinterpret_cast<TSL_WIN_REC*>(win);
    return tsl_win_rec_is_known(objects, r) ? r : nullptr;
}

static void win_rec_free_in(TSL_OBJECTS* objects, TSL_WIN_REC* record);

// Reads the record before the live list is searched, so the pointer must be null or still point to
// allocated memory.
void tsl_win_rec_free(TSL_WIN_REC* record) {
    if (!record || record->magic != TSL_REC_MAGIC) return;
    win_rec_free_in(record->objects, record);
}

// Releases record when it is still one of objects' live records; a record
// already released is never read.
static void win_rec_free_in(TSL_OBJECTS* objects, TSL_WIN_REC* record) {
    if (!tsl_win_rec_is_known(objects, record)) return;
    // The callback runs first, while the record is still listed and its id, children and font are
    // all in place.
    if (objects->on_window_free) objects->on_window_free(objects->context, record);

    // Controls, text edits and child windows go with the window, so that
    // none of their ids resolves afterwards and no child keeps a parent
    // pointer to a released record.
    std::vector<TSL_WIN_REC*> children;
    // The children are collected in a vector of their own, because each release below changes
    // objects->windows. A control may be collected twice, through its table entry and through its
    // parent pointer.
    for (int32_t i = 0; i < record->control_count; ++i) children.push_back(record->controls[i].record);
    for (int32_t i = 0; i < record->text_edit_count; ++i) children.push_back(record->text_edits[i].record);
    for (TSL_WIN_REC* w : objects->windows)
        if (w->parent == record) children.push_back(w);
    // With the counts at 0, the children find no entries to remove from this record while they are
    // released.
    record->control_count = record->text_edit_count = 0;
    for (TSL_WIN_REC* child : children) win_rec_free_in(objects, child);  // ones already gone are skipped

    // Takes the record out of its parent's tables, so that a later tsl_win_rec_find_control cannot
    // return a freed record.
    if (record->parent && tsl_win_rec_is_known(objects, record->parent)) {
        remove_pair(record->parent->controls, record->parent->control_count, record);
        remove_pair(record->parent->text_edits, record->parent->text_edit_count, record);
    }
    // tsl_nav_rec_free does not know the handle table, so the id is given back here, while the nav
    // record can still be read.
    if (record->nav && record->nav->id) objects->handles.release(record->nav->id);
    tsl_nav_rec_free(record->nav);
    for (TSL_CXO_REC* c = record->cxo; c;) {
        TSL_CXO_REC* next = c->next;
        tsl_cxo_rec_free(c);
        c = next;
    }
    tsl_font_rec_free(record->font);
    std::free(record->tx_line);
    std::free(record->title);

    // The id and the list entry go before the memory does, so that neither way of looking up a
    // window leads to a freed record.
    objects->handles.release(record->id);
    objects->windows.erase(std::remove(objects->windows.begin(), objects->windows.end(), record),
                           objects->windows.end());
    record->magic = 0;
    std::free(record);
}

// Refuses a pair when the table is full. Ids are not compared, so an id added twice stands there
// twice.
static int add_pair(TSL_CHILD_PAIR* pairs, int32_t& count, int32_t id, TSL_WIN_REC* child) {
    if (count >= TSL_MAX_CHILD_PAIRS) return 0;
    pairs[count++] = TSL_CHILD_PAIR{id, child};
    return 1;
}

int tsl_win_rec_add_control(TSL_WIN_REC* parent, int32_t control_id, TSL_WIN_REC* control) {
    if (!parent || !control) return 0;
    return add_pair(parent->controls, parent->control_count, control_id, control);
}

int tsl_win_rec_add_text_edit(TSL_WIN_REC* parent, int32_t tx_id, TSL_WIN_REC* tx) {
    if (!parent || !tx) return 0;
    return add_pair(parent->text_edits, parent->text_edit_count, tx_id, tx);
}

TSL_WIN_REC* tsl_win_rec_find_control(TSL_WIN_REC* parent, int32_t control_id) {
    if (!parent) return nullptr;
    // With an id present twice, the record added first is found.
    for (int32_t i = 0; i < parent->control_count; ++i)
        if (parent->controls[i].id == control_id) return parent->controls[i].record;
    return nullptr;
}

// ----------------------------------------------------------- font records

TSL_FONT_REC* tsl_font_rec_new() {
    // A new font is "system" in size 12 with style 0. Metrics of -1 mean not measured yet, and the
    // zeroed id means that the handle table does not know the font yet.
    auto* f = static_cast<TSL_FONT_REC*>(std::calloc(1, sizeof(TSL_FONT_REC)));
    if (!f) return nullptr;
    f->magic = TSL_REC_MAGIC;
    f->family = strdup("system");
    if (!f->family) {
        std::free(f);
        return nullptr;
    }
    f->leading = f->ascent = f->descent = -1;
    f->size = 12;
    f->style = 0;
    return f;
}

// Frees what the record owns. The twin and the mapped window belong to others and are left alone.
void tsl_font_rec_free(TSL_FONT_REC* font) {
    if (!font || font->magic != TSL_REC_MAGIC) return;
    if (font->objects && font->id) font->objects->handles.release(font->id);
    std::free(font->family);
    std::free(font->native_desc);
    std::free(font->widths);
    font->magic = 0;
    std::free(font);
}

// The id is issued when first asked for and then kept. It belongs to the table that issued it, so
// asking with another objects gives 0.
uint32_t tsl_font_rec_id(TSL_OBJECTS* objects, TSL_FONT_REC* font) {
    if (!objects || !font) return 0;
    if (!font->id) {
        font->id = objects->handles.issue(TSL_ID_FONT, font);
        if (font->id) font->objects = objects;
    }
    return font->objects == objects ? font->id : 0;
}

TSL_FONT_REC* tsl_font_rec_from_id(TSL_OBJECTS* objects, uint32_t id) {
    if (!objects) return nullptr;
    return static_cast<TSL_FONT_REC*>(objects->handles.resolve(id, TSL_ID_FONT));
}

// Dropping the twin as well makes the next tsl_font_resolve search the cache again, unless the
// font itself is on the display.
void tsl_font_rec_clear_metrics(TSL_FONT_REC* font) {
    if (!font) return;
    std::free(font->native_desc);
    font->native_desc = nullptr;
    std::free(font->widths);
    font->widths = nullptr;
    font->leading = font->ascent = font->descent = -1;
    font->twin = nullptr;
}

void tsl_font_rec_reset(TSL_FONT_REC* font) {
    if (!font) return;
    std::free(font->family);
    font->family = nullptr;
    // Size and style of -1 mean not set; tsl_font_create_remote sends no request for them.
    font->size = -1;
    font->style = -1;
    font->mapped = 0;
    tsl_font_rec_clear_metrics(font);
}

// Copies the description and the measures but not id, objects or on_display: dest keeps its own
// identity towards the display. Copying a font onto itself is ruled out because dest's strings are
// freed before src's are read.
void tsl_font_rec_copy(TSL_FONT_REC* dest, const TSL_FONT_REC* src) {
    if (!dest || !src || dest == src) return;
    std::free(dest->family);
    std::free(dest->native_desc);
    std::free(dest->widths);
    dest->app_data = src->app_data;
    dest->leading = src->leading;
    dest->ascent = src->ascent;
    dest->descent = src->descent;
    dest->size = src->size;
    dest->style = src->style;
    dest->mapped_window = src->mapped_window;
    dest->twin = src->twin;
    dest->mapped = src->mapped;
    dest->family = dup_or_null(src->family);
    dest->native_desc = dup_or_null(src->native_desc);
    dest->widths = nullptr;
    if (src->widths) {
        // A width table has 256 bytes. If there is no memory for it, widths stays null, which
        // reads as not measured.
        dest->widths = static_cast<uint8_t*>(std::malloc(256));
        if (dest->widths) std::memcpy(dest->widths, src->widths, 256);
    }
}

void tsl_font_rec_refresh(TSL_FONT_REC* font) {
    if (!font) return;
    // The twin is the font that stands for this one on the display, so its measures replace these,
    // even with -1 where it has none. Without a twin the old measures are dropped.
    if (font->twin) {
        TSL_FONT_REC* twin = font->twin;
        font->leading = twin->leading;
        font->ascent = twin->ascent;
        font->descent = twin->descent;
        std::free(font->widths);
        font->widths = nullptr;
        if (twin->widths && (font->widths = static_cast<uint8_t*>(std::malloc(256))))
            std::memcpy(font->widths, twin->widths, 256);
    } else {
        tsl_font_rec_clear_metrics(font);
    }
}

// ------------------------------------------------------------- font cache

static bool same_family(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// The display measures a font by its family, size and style alone: a font
// mapped to a window and an unmapped one of the same three are one font
// there, with one width table and one set of metrics.
static bool same_display_font(const TSL_FONT_REC* a, const TSL_FONT_REC* b) {
    return a->size == b->size && a->style == b->style && same_family(a->family, b->family);
}

static bool fonts_equal(const TSL_FONT_REC* a, const TSL_FONT_REC* b) {
    // Only whether a font is mapped counts, not to which window: equal fonts mapped to two
    // different windows share one cache entry.
    return same_display_font(a, b) && (a->mapped != 0) == (b->mapped != 0);
}

static TSL_FONT_REC* cache_lookup(TSL_OBJECTS* objects, const TSL_FONT_REC* font) {
    for (int32_t i = 0; i < objects->font_cache_count; ++i)
        if (fonts_equal(objects->font_cache[i], font)) return objects->font_cache[i];
    return nullptr;
}

// A difference in measures is only warned about; the entry is returned all the same. Values not
// measured on either side are not compared: a cached leading of 3 against -1 passes silently,
// against 4 it warns.
TSL_FONT_REC* tsl_font_cache_find(TSL_OBJECTS* objects, const TSL_FONT_REC* font) {
    if (!objects || !font) return nullptr;
    TSL_FONT_REC* c = cache_lookup(objects, font);
    if (!c) return nullptr;
    if (c->leading >= 0 && font->leading >= 0 && c->leading != font->leading)
        warn(objects, "Font cache entry mismatch for leading");
    if (c->ascent >= 0 && font->ascent >= 0 && c->ascent != font->ascent)
        warn(objects, "Font cache entry mismatch for ascent");
    if (c->descent >= 0 && font->descent >= 0 && c->descent != font->descent)
        warn(objects, "Font cache entry mismatch for descent");
    if (c->widths && font->widths && std::memcmp(c->widths, font->widths, 256) != 0)
        warn(objects, "Font cache entry mismatch for char sizes");
    return c;
}

void tsl_font_cache_add(TSL_OBJECTS* objects, const TSL_FONT_REC* font) {
    if (!objects || !font) return;
    TSL_FONT_REC* c = cache_lookup(objects, font);
    // When the cache is full, a font without an entry is not stored, so callers must be ready for
    // a later lookup to find nothing.
    if (!c && objects->font_cache_count < TSL_FONT_CACHE_MAX) {
        c = tsl_font_rec_new();
        if (!c) return;
        tsl_font_rec_copy(c, font);
        // The entry is a record of its own and has yet to be created on the display, even if the
        // font it was copied from is there.
        c->on_display = 0;
        objects->font_cache[objects->font_cache_count++] = c;
    }
    if (!c) return;
    // Values the font has measured replace those of the entry; unmeasured ones leave the entry as
    // it is.
    if (font->leading >= 0) c->leading = font->leading;
    if (font->ascent >= 0) c->ascent = font->ascent;
    if (font->descent >= 0) c->descent = font->descent;
    // The pointers are equal when font is the cache entry itself; then there is nothing to copy.
    if (font->widths && c->widths != font->widths) {
        if (!c->widths) c->widths = static_cast<uint8_t*>(std::malloc(256));
        if (c->widths) std::memcpy(c->widths, font->widths, 256);
    }
    if (font->twin) c->twin = font->twin;
}

// The measures entry c holds, copied into font: every one c has, or
// (missing_only) only those the font lacks.
static void take_measures(TSL_FONT_REC* font, const TSL_FONT_REC* c, bool missing_only) {
    // Leading, ascent and descent are taken as a set: if one of them is missing, all that c has
    // measured are copied, so that they come from the same entry where possible.
    if (!missing_only || font->leading < 0 || font->ascent < 0 || font->descent < 0) {
        if (c->leading >= 0) font->leading = c->leading;
        if (c->ascent >= 0) font->ascent = c->ascent;
        if (c->descent >= 0) font->descent = c->descent;
    }
    if (c->widths && (!missing_only || !font->widths)) {
        if (!font->widths) font->widths = static_cast<uint8_t*>(std::malloc(256));
        if (font->widths) std::memcpy(font->widths, c->widths, 256);
    }
}

void tsl_font_rec_take_metrics(TSL_OBJECTS* objects, TSL_FONT_REC* font) {
    if (!objects || !font) return;
    TSL_FONT_REC* c = cache_lookup(objects, font);
    // The font may itself be a cache entry, in which case the lookup returns it and there is
    // nothing to take over.
    if (c && c != font) {
        take_measures(font, c, false);
        if (c->native_desc) {
            std::free(font->native_desc);
            font->native_desc = strdup(c->native_desc);
        }
        if (c->twin) font->twin = c->twin;
    }
    // What the entry of the font mapped the other way has measured.
    for (int32_t i = 0; i < objects->font_cache_count; ++i) {
        // The exact entry has been used above, so this pass just fills gaps from the remaining
        // entries of the same family, size and style.
        const TSL_FONT_REC* other = objects->font_cache[i];
        if (other != font && other != c && same_display_font(other, font)) take_measures(font, other, true);
    }
}

// ask selects a field of the record, and a nonzero value there makes an entry preferred. The exact
// entry comes first, then one mapped the other way; if neither has the field set, the exact entry
// is returned, or null if there is none.
TSL_FONT_REC* tsl_font_cache_find_asked(TSL_OBJECTS* objects, const TSL_FONT_REC* font, uint64_t TSL_FONT_REC::*ask) {
    if (!objects || !font) return nullptr;
    TSL_FONT_REC* exact = cache_lookup(objects, font);
    if (exact && exact->*ask) return exact;
    for (int32_t i = 0; i < objects->font_cache_count; ++i) {
        TSL_FONT_REC* other = objects->font_cache[i];
        if (other->*ask && same_display_font(other, font)) return other;
    }
    return exact;
}

void tsl_font_create_remote(TSL_OBJECTS* objects, TSL_FONT_REC* font) {
    if (!objects || !font || font->on_display) return;
    uint32_t id = tsl_font_rec_id(objects, font);
    if (!id) return;
    namespace rq = tsl::rq;
    // The create request goes first, since the requests after it refer to the font by this id.
    send(objects, tsl::make_request<rq::xvt_font_create>(id, uint16_t(1)));
    if (font->family) send(objects, tsl::make_request<rq::xvt_font_set_family>(id, font->family));
    if (font->size > 0) send(objects, tsl::make_request<rq::xvt_font_set_size>(id, uint32_t(font->size)));
    if (font->style != -1) send(objects, tsl::make_request<rq::xvt_font_set_style>(id, uint32_t(font->style)));
    // The font does not own its mapped window, which may be gone by now, so it is looked up before
    // its id is read.
    if (font->mapped_window && tsl_win_rec_is_known(objects, font->mapped_window))
        send(objects, tsl::make_request<rq::xvt_font_map>(id, font->mapped_window->id));
    // Set without waiting for an answer; from here on further calls send nothing for this font.
    font->on_display = 1;
}

// Gives the record that stands for this font on the display. Of two separate "system" fonts of
// size 12 and style 0, the first adds a cache entry and sends its requests; the second finds that
// entry on the display, takes it as twin and sends nothing.
TSL_FONT_REC* tsl_font_resolve(TSL_OBJECTS* objects, TSL_FONT_REC* font) {
    if (!objects || !font) return nullptr;
    if (font->on_display) return font;
    if (font->twin) return font->twin;
    TSL_FONT_REC* c = tsl_font_cache_find(objects, font);
    if (c) {
        if (c->on_display) {
            font->twin = c;
        } else if (c->twin) {
            // The entry is not on the display itself but was added from a font that already had a
            // twin, so that one is used.
            font->twin = c->twin;
        } else {
            // An entry the cache took only for its metrics (a window's
            // text widths) is made on the display now; without that no
            // font equal to it could ever be resolved.
            tsl_font_create_remote(objects, c);
            if (c->on_display) font->twin = c;
        }
    } else {
        tsl_font_cache_add(objects, font);
        // tsl_font_cache_add does not report whether it stored the font, so the entry is looked up
        // again. It is null when the cache was full or memory ran out, and then the result is null
        // too.
        c = cache_lookup(objects, font);
        if (c) {
            tsl_font_create_remote(objects, c);
            font->twin = c;
        }
    }
    return font->twin;
}

// -------------------------------------------------------- attribute cache

int tsl_attr_cache_find(TSL_OBJECTS* objects, int32_t id) {
    if (!objects) return -1;
    for (int32_t i = 0; i < objects->attr_cache_count; ++i)
        if (objects->attr_cache[i].id == id) return i;
    return -1;
}

void tsl_attr_cache_set(TSL_OBJECTS* objects, int32_t id, long value) {
    if (!objects) return;
    int i = tsl_attr_cache_find(objects, id);
    if (i >= 0) {
        objects->attr_cache[i].value = value;
    } else if (objects->attr_cache_count < TSL_ATTR_CACHE_MAX) {
        // When the cache is full, a new id is dropped and tsl_attr_cache_find keeps answering -1
        // for it; ids already held can still be updated.
        objects->attr_cache[objects->attr_cache_count++] = TSL_ATTR_PAIR{id, value};
    }
}

// ------------------------------------------------------ connection lookup

static long no_cxo_events(XVT_CXO, EVENT*) { return 0; }

TSL_CONNECTION* tsl_get_connection(WINDOW win) {
    // The task window's connection hangs on a CXO named "Tessel" instead of the window's own data,
    // which is left untouched. Other windows carry it as their data.
    if (win == axvt_task_win()) {
        XVT_CXO cxo = axvt_win_get_cxo(win, "Tessel");
        return cxo ? reinterpret_cast<TSL_CONNECTION*>(axvt_cxo_get_data(cxo)) : nullptr;
    }
    return reinterpret_cast<TSL_CONNECTION*>(axvt_vobj_get_data(win));
}

void tsl_set_connection(WINDOW win, TSL_CONNECTION* connection) {
    if (win == axvt_task_win()) {
        XVT_CXO cxo = axvt_win_get_cxo(win, "Tessel");
        // The CXO is made when a connection is first set and reused afterwards. If it cannot be
        // made, nothing is stored.
        if (!cxo) cxo = axvt_cxo_create(win, "Tessel", no_cxo_events, 0);
        if (cxo) axvt_cxo_set_data(cxo, reinterpret_cast<long>(connection));
        return;
    }
    axvt_vobj_set_data(win, reinterpret_cast<long>(connection));
}

// ---------------------------------------------------------- small records

TSL_PICT_REC* tsl_pict_rec_new(uint32_t value) {
    auto* r = static_cast<TSL_PICT_REC*>(std::calloc(1, sizeof(TSL_PICT_REC)));
    if (r) r->value = value;
    return r;
}

void tsl_pict_rec_free(TSL_PICT_REC* record) { std::free(record); }

// The record takes over the list: tsl_nav_rec_free destroys it, so the caller must not destroy it
// as well.
TSL_NAV_REC* tsl_nav_rec_new(TSL_WIN_REC* window, SLIST list) {
    auto* r = static_cast<TSL_NAV_REC*>(std::calloc(1, sizeof(TSL_NAV_REC)));
    if (!r) return nullptr;
    r->window = window;
    r->list = list;
    return r;
}

void tsl_nav_rec_free(TSL_NAV_REC* record) {
    if (!record) return;
    if (record->list) xvt_slist_destroy(record->list);
    std::free(record);
}

TSL_IMAGE_REC* tsl_image_rec_new(XVT_LIMAGE image) {
    auto* r = static_cast<TSL_IMAGE_REC*>(std::calloc(1, sizeof(TSL_IMAGE_REC)));
    if (!r) return nullptr;
    r->image = image;
    // A new image counts as changed in both pixels and palette.
    r->pixels_dirty = 1;
    r->palette_dirty = 1;
    return r;
}

// The image belongs to the record and is destroyed with it.
void tsl_image_rec_free(TSL_IMAGE_REC* record) {
    if (!record) return;
    if (record->image) xvt_limage_destroy(record->image);
    std::free(record);
}

// The name is copied, so the caller may free its own. The record is not linked into the window's
// cxo chain here, though the window's release frees what hangs there.
TSL_CXO_REC* tsl_cxo_rec_new(TSL_WIN_REC* window, long first, CXO_EVENT_HANDLER handler, long third, const char* name,
                             long app_data, int16_t value) {
    auto* r = static_cast<TSL_CXO_REC*>(std::calloc(1, sizeof(TSL_CXO_REC)));
    if (!r) return nullptr;
    r->window = window;
    r->first = first;
    r->handler = handler;
    r->third = third;
    r->name = dup_or_null(name);
    r->app_data = app_data;
    r->value = value;
    return r;
}

void tsl_cxo_rec_free(TSL_CXO_REC* record) {
    if (!record) return;
    std::free(record->name);
    std::free(record);
}

// -------------------------------------------------------- function tokens

uint32_t tsl_token_register(TSL_OBJECTS* objects, TSL_ID_KIND purpose, void (*function)()) {
    if (!objects || !function) return 0;
    // Registering the same function again for the same purpose gives the same token; for another
    // purpose it gets a separate one.
    for (const auto& t : objects->tokens)
        if (t.purpose == purpose && t.function == function) return t.token;
    uint32_t token = objects->handles.issue(purpose, reinterpret_cast<void*>(function));
    if (!token) return 0;
    try {
        objects->tokens.push_back({purpose, function, token});
    } catch (const std::bad_alloc&) {
        // A token that could not be listed is given back, as a later registration would not find
        // it and would issue a second one.
        objects->handles.release(token);
        return 0;
    }
    return token;
}

// The purpose must be the one the token was registered for. The result has a general function type
// and must be cast back to the function's real type before it is called.
void (*tsl_token_lookup(TSL_OBJECTS* objects, TSL_ID_KIND purpose, uint32_t token))() {
    if (!objects) return nullptr;
    return reinterpret_cast<void (*)()>(objects->handles.resolve(token, purpose));
}
