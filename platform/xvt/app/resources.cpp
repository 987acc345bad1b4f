// The program's own resources, registered at start-up by id: menus,
// window and dialog definitions, fonts and images. Copies handed out are
// allocated the way the XVT data readers allocate theirs (arrays with
// calloc, texts with strdup), so either kind of list is freed alike.
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/xvt/axvt.h"

namespace {

// A font the registry owns: its texts live with it.
struct FontCopy {
    // The descriptor handed out. Its family and native_desc point into the two strings below, so a
    // FontCopy must stay at the address where it was filled.
    AXVT_FONT_DESC desc{};
    std::string family;
    std::string native_desc;
    bool has_native = false;
};

// With these deleters the maps own whole structures: replacing or clearing an entry also frees the
// nested texts, submenus and colours.
struct MenuFree {
    void operator()(MENU_ITEM* m) const { axvt_res_free_menu(m); }
};
struct DefsFree {
    void operator()(WIN_DEF* d) const { axvt_res_free_win_def(d); }
};
struct ImageFree {
    void operator()(xvt_limage* i) const { xvt_limage_destroy(i); }
};

// Each kind has its own id space, so one rid can name a menu, a window, a dialog, a font, an image
// and an icon at once.
struct Registry {
    std::map<int16_t, std::unique_ptr<MENU_ITEM, MenuFree>> menus;
    std::map<int16_t, std::unique_ptr<WIN_DEF, DefsFree>> win_defs;
    std::map<int16_t, std::unique_ptr<WIN_DEF, DefsFree>> dlg_defs;
    // Not owning: the pointers lead into font_store.
    std::map<int16_t, const AXVT_FONT_DESC*> fonts;
    std::map<int16_t, std::unique_ptr<xvt_limage, ImageFree>> images;
    std::map<int16_t, std::unique_ptr<xvt_limage, ImageFree>> icons;
    // Every font copy ever made: definitions handed out point at them.
    std::deque<std::unique_ptr<FontCopy>> font_store;
};

// Built on the first call, so registration also works from another file's static initialisers.
Registry& reg() {
    static Registry r;
    return r;
}

char* copy_text(const char* s) { return s ? strdup(s) : nullptr; }

// Copies the descriptor with its texts and returns the copy's lasting address. A null font, or one
// whose kind does not match, gives null.
const AXVT_FONT_DESC* keep_font(const AXVT_FONT_DESC* f) {
    if (!f || f->kind != AXVT_FONT_DESC_KIND) return nullptr;
    auto c = std::make_unique<FontCopy>();
    c->desc = *f;
    c->family = f->family ? f->family : "";
    c->has_native = f->native_desc != nullptr;
    if (c->has_native) c->native_desc = f->native_desc;
    // A null family stays null and is not turned into an empty text, so readers can still tell the
    // two apart.
    c->desc.family = f->family ? c->family.c_str() : nullptr;
    c->desc.native_desc = c->has_native ? c->native_desc.c_str() : nullptr;
    // The store holds pointers, so its growth moves no FontCopy and the text addresses set above
    // stay valid.
    reg().font_store.push_back(std::move(c));
    return &reg().font_store.back()->desc;
}

// A font field of a definition being registered: the registry's copy.
XVT_FNTID keep_font_id(XVT_FNTID font) {
    return reinterpret_cast<XVT_FNTID>(const_cast<AXVT_FONT_DESC*>(
        keep_font(reinterpret_cast<const AXVT_FONT_DESC*>(font))));
}

// Deep copy by recursion into child. An empty menu gives a lone end item, not null. The depth
// limit bounds the recursion: a submenu nested beyond it is left out as null.
MENU_ITEM* copy_menu(const MENU_ITEM* menu, int depth) {
    if (!menu || depth > 1000) return nullptr;
    size_t n = 0;
    while (menu[n].tag != 0) ++n;
    // The extra item stays zeroed, and its tag of 0 ends the copy.
    auto* out = static_cast<MENU_ITEM*>(std::calloc(n + 1, sizeof(MENU_ITEM)));
    if (!out) return nullptr;
    for (size_t i = 0; i < n; ++i) {
        out[i] = menu[i];
        out[i].text = copy_text(menu[i].text);
        out[i].child = copy_menu(menu[i].child, depth + 1);
    }
    return out;
}

// Counts up to the XVT_COLOR_NULL entry and copies what stands before it, with one zeroed entry
// behind.
XVT_COLOR_COMPONENT* copy_colors(const XVT_COLOR_COMPONENT* colors) {
    if (!colors) return nullptr;
    size_t n = 0;
    while (colors[n].type != XVT_COLOR_NULL) ++n;
    auto* out = static_cast<XVT_COLOR_COMPONENT*>(std::calloc(n + 1, sizeof(XVT_COLOR_COMPONENT)));
    if (out) std::memcpy(out, colors, n * sizeof(XVT_COLOR_COMPONENT));
    return out;
}

// keep: fonts become the registry's copies (registration); otherwise the
// font fields are copied as they are (they already name registry fonts).
WIN_DEF* copy_defs(const WIN_DEF* defs, bool keep) {
    if (!defs) return nullptr;
    size_t n = 0;
    while (defs[n].wtype != W_NONE) ++n;
    auto* out = static_cast<WIN_DEF*>(std::calloc(n + 1, sizeof(WIN_DEF)));
    if (!out) return nullptr;
    for (size_t i = 0; i < n; ++i) {
        WIN_DEF& d = out[i];
        // The plain copy still shares the source's pointers; the lines below replace those that
        // axvt_res_free_win_def will free.
        d = defs[i];
        d.text = copy_text(defs[i].text);
        d.ctlcolors = copy_colors(defs[i].ctlcolors);
        int16_t t = d.wtype;
        // The type decides which member of v is in use, so only that member may be touched. The
        // text edit case comes before the general control case because its font lies in v.tx, not
        // in v.ctl.
        if (XVT_IS_WINDOW_TYPE(t)) {
            d.v.win.menu_p = copy_menu(defs[i].v.win.menu_p, 0);
            if (keep) d.v.win.ctl_font_id = keep_font_id(d.v.win.ctl_font_id);
        } else if (XVT_IS_DIALOG_TYPE(t)) {
            if (keep) d.v.dlg.ctl_font_id = keep_font_id(d.v.dlg.ctl_font_id);
        } else if (t == WC_TEXTEDIT) {
            if (keep) d.v.tx.font_id = keep_font_id(d.v.tx.font_id);
        } else if (XVT_IS_CONTROL_TYPE(t)) {
            if (keep) d.v.ctl.font_id = keep_font_id(d.v.ctl.font_id);
        }
    }
    out[n].wtype = W_NONE;
    return out;
}

// Builds a second image of the same format and size, then carries over the colour table, the
// resolution and the pixels. The caller owns the result.
XVT_LIMAGE copy_image(XVT_LIMAGE image) {
    if (!image) return nullptr;
    int16_t w = 0, h = 0;
    xvt_limage_get_dimensions(image, &w, &h);
    XVT_LIMAGE out = xvt_limage_create(xvt_limage_get_format(image), w, h);
    if (!out) return nullptr;
    int16_t colors = xvt_limage_get_ncolors(image);
    xvt_limage_set_ncolors(out, colors);
    for (int16_t i = 0; i < colors; ++i) xvt_limage_set_clut(out, i, xvt_limage_get_clut(image, i));
    long hres = 0, vres = 0;
    xvt_limage_get_resolution(image, &hres, &vres);
    xvt_limage_set_resolution(out, hres, vres);
    // Format and width are equal, so the source's row size serves for both images.
    size_t row = size_t(xvt_limage_get_scanline_size(image));
    for (int16_t y = 0; y < h; ++y) std::memcpy(xvt_limage_get_scanline(out, y), xvt_limage_get_scanline(image, y), row);
    return out;
}

}  // namespace

extern "C" {

// The copy is made before the map is touched, so a failed registration leaves the id's earlier
// menu in place. The other add functions keep the same order.
BOOLEAN axvt_res_add_menu(int16_t rid, const MENU_ITEM* menu) {
    MENU_ITEM* copy = copy_menu(menu, 0);
    if (!copy) return FALSE;
    reg().menus[rid].reset(copy);
    return TRUE;
}

BOOLEAN axvt_res_add_win_def(int16_t rid, const WIN_DEF* defs) {
    WIN_DEF* copy = copy_defs(defs, true);
    if (!copy) return FALSE;
    // Frees the definitions the id held before; copies already handed out are separate and stay
    // usable.
    reg().win_defs[rid].reset(copy);
    return TRUE;
}

BOOLEAN axvt_res_add_dlg_def(int16_t rid, const WIN_DEF* defs) {
    WIN_DEF* copy = copy_defs(defs, true);
    if (!copy) return FALSE;
    reg().dlg_defs[rid].reset(copy);
    return TRUE;
}

BOOLEAN axvt_res_add_font(int16_t rid, const AXVT_FONT_DESC* font) {
    const AXVT_FONT_DESC* copy = keep_font(font);
    if (!copy) return FALSE;
    // Only the pointer is replaced. The earlier copy stays in font_store, because definitions or
    // callers may still hold its address.
    reg().fonts[rid] = copy;
    return TRUE;
}

BOOLEAN axvt_res_add_image(int16_t rid, XVT_LIMAGE image) {
    XVT_LIMAGE copy = copy_image(image);
    if (!copy) return FALSE;
    reg().images[rid].reset(copy);
    return TRUE;
}

BOOLEAN axvt_res_add_icon(int16_t rid, XVT_LIMAGE image) {
    XVT_LIMAGE copy = copy_image(image);
    if (!copy) return FALSE;
    reg().icons[rid].reset(copy);
    return TRUE;
}

// The caller gets its own copy and may change or free it without touching the registry.
MENU_ITEM* axvt_res_get_menu(int16_t rid) {
    auto it = reg().menus.find(rid);
    return it == reg().menus.end() ? nullptr : copy_menu(it->second.get(), 0);
}

// Frees depth first: texts and submenus go while the array that names them still exists. The walk
// needs the end item with tag 0.
void axvt_res_free_menu(MENU_ITEM* menu) {
    if (!menu) return;
    for (MENU_ITEM* item = menu; item->tag != 0; ++item) {
        std::free(item->text);
        axvt_res_free_menu(item->child);
    }
    std::free(menu);
}

// Fonts in the result are shared with the registry, not copied, which is why keep is false.
WIN_DEF* axvt_res_get_win_def(int16_t rid) {
    auto it = reg().win_defs.find(rid);
    return it == reg().win_defs.end() ? nullptr : copy_defs(it->second.get(), false);
}

WIN_DEF* axvt_res_get_dlg_def(int16_t rid) {
    auto it = reg().dlg_defs.find(rid);
    return it == reg().dlg_defs.end() ? nullptr : copy_defs(it->second.get(), false);
}

// Leaves the fonts alone, since the registry owns them. The deleter uses this too, so it must suit
// registered and handed-out definitions alike.
void axvt_res_free_win_def(WIN_DEF* defs) {
    if (!defs) return;
    for (WIN_DEF* d = defs; d->wtype != W_NONE; ++d) {
        std::free(d->text);
        std::free(d->ctlcolors);
        // Only a window type has a menu in v; for other types the same bytes mean something else.
        if (XVT_IS_WINDOW_TYPE(d->wtype)) axvt_res_free_menu(d->v.win.menu_p);
    }
    std::free(defs);
}

// Unlike the other getters this returns the registry's own object, which the caller must not free.
const AXVT_FONT_DESC* axvt_res_get_font(int16_t rid) {
    auto it = reg().fonts.find(rid);
    return it == reg().fonts.end() ? nullptr : it->second;
}

XVT_LIMAGE axvt_res_get_image(int16_t rid) {
    auto it = reg().images.find(rid);
    return it == reg().images.end() ? nullptr : copy_image(it->second.get());
}

XVT_LIMAGE axvt_res_get_icon(int16_t rid) {
    auto it = reg().icons.find(rid);
    return it == reg().icons.end() ? nullptr : copy_image(it->second.get());
}

// Menus, definitions and images handed out earlier remain the caller's to free, but font addresses
// obtained before this call must no longer be used.
void axvt_res_reset(void) {
    Registry& r = reg();
    r.menus.clear();
    r.win_defs.clear();
    r.dlg_defs.clear();
    r.fonts.clear();
    r.images.clear();
    r.icons.clear();
    r.font_store.clear();
}

}  // extern "C"
