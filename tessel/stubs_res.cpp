// Resources: the program's own, read from the application machine's
// runtime where the program registered them. Fonts in them become font
// records of this library, images image mirrors made on the display.
#include <cstdlib>
#include <cstring>

#include "platform/xvt/api/font.h"
#include "platform/xvt/api/res.h"
#include "tessel/host.h"
#include "tessel/menubar.h"
#include "tessel/stubs_common.h"
#include "tessel/stubs_image.h"

using namespace tsl::stubs;
namespace rq = tsl::rq;

namespace {

// A font record of this library carrying what the resource's font says.
// A font of a definition stays a record of this side only: a definition
// sent to the display carries the shared display font it resolves to, so
// the record need not exist there (and its destruction with the definition
// takes nothing from the display).
XVT_FNTID font_from(const AXVT_FONT_DESC* d, bool in_definition = false) {
    if (!d || d->kind != AXVT_FONT_DESC_KIND) return NULL_FNTID;
    XVT_FNTID f = in_definition ? font_of(tsl_font_rec_new()) : xvt_font_create();
    if (!f) return NULL_FNTID;
    xvt_font_set_app_data(f, d->app_data);
    if (d->family) xvt_font_set_family(f, d->family);
    if (d->native_desc) xvt_font_set_native_desc(f, d->native_desc);
    xvt_font_set_size(f, d->size);
    xvt_font_set_style(f, d->style);
    return f;
}

XVT_FNTID* font_field(WIN_DEF* d) {
    int16_t t = d->wtype;
    // A modal window keeps its font as read.
    if (t >= W_DOC && t <= W_PIXMAP) return &d->v.win.ctl_font_id;
    if (XVT_IS_DIALOG_TYPE(t)) return &d->v.dlg.ctl_font_id;
    if (t == WC_TEXTEDIT) return &d->v.tx.font_id;
    if (XVT_IS_CONTROL_TYPE(t)) return &d->v.ctl.font_id;
    return nullptr;
}

WIN_DEF* with_own_fonts(WIN_DEF* defs) {
    if (!defs) return nullptr;
    for (WIN_DEF* d = defs; d->wtype != W_NONE; ++d)
        if (XVT_FNTID* f = font_field(d))
            *f = *f ? font_from(reinterpret_cast<const AXVT_FONT_DESC*>(*f), true) : NULL_FNTID;
    return defs;
}

MENU_ITEM* least_menubar() {
    auto* bar = static_cast<MENU_ITEM*>(std::calloc(2, sizeof(MENU_ITEM)));
    auto* file = static_cast<MENU_ITEM*>(std::calloc(2, sizeof(MENU_ITEM)));
    if (!bar || !file) {
        std::free(bar);
        std::free(file);
        return nullptr;
    }
    file[0].tag = TSL_CMD_QUIT;
    file[0].text = strdup("Quit");
    file[0].enabled = TRUE;
    bar[0].tag = TSL_MENU_FILE;
    bar[0].text = strdup("File");
    bar[0].enabled = TRUE;
    bar[0].child = file;
    return bar;
}

}  // namespace

MENU_ITEM* xvt_res_get_menu(int16_t rid) { return axvt_res_get_menu(rid); }
void xvt_res_free_menu_tree(MENU_ITEM* tree) { axvt_res_free_menu(tree); }

WIN_DEF* xvt_res_get_win_def(int16_t rid) { return with_own_fonts(axvt_res_get_win_def(rid)); }
WIN_DEF* xvt_res_get_dlg_def(int16_t rid) { return with_own_fonts(axvt_res_get_dlg_def(rid)); }

void xvt_res_free_win_def(WIN_DEF* defs) {
    if (!defs) return;
    for (WIN_DEF* d = defs; d->wtype != W_NONE; ++d)
        if (XVT_FNTID* f = font_field(d)) {
            if (font_rec(*f)) xvt_font_destroy(*f);
            *f = NULL_FNTID;
        }
    axvt_res_free_win_def(defs);
}

XVT_FNTID xvt_res_get_font(int16_t rid) { return font_from(axvt_res_get_font(rid)); }

XVT_IMAGE xvt_res_get_image(int16_t rid) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return NULL_IMAGE;
    XVT_LIMAGE img = axvt_res_get_image(rid);
    if (!img) return NULL_IMAGE;
    TSL_IMAGE_REC* m = tsl_image_mirror_new(link, img);
    if (!m) {
        xvt_limage_destroy(img);
        return NULL_IMAGE;
    }
    // Its pixels reach the display when it is first drawn.
    m->pixels_dirty = 1;
    m->palette_dirty = 1;
    return tsl_image_mirror_announce(link, m);
}

// ---- the menu bar of a window

MENU_ITEM* tsl_menubar_load(int16_t rid) {
    if (MENU_ITEM* own = rid > 0 ? xvt_res_get_menu(rid) : nullptr) {
        for (MENU_ITEM* item = own; item->tag != 0; ++item)
            if (item->tag == 32050 || item->tag == 32051) {
                item->tag = 28999;
                xvt_res_free_menu_tree(item->child);
                item->child = nullptr;
            }
        return own;
    }
    if (MENU_ITEM* bar = xvt_res_get_menu(TSL_DEFAULT_MENUBAR_RID)) return bar;
    return least_menubar();
}

void tsl_put_menubar(TSL_PACKET* packet, int16_t rid) {
    MENU_ITEM* bar = tsl_menubar_load(rid);
    tsl_put_menu_tree(packet, bar);
    xvt_res_free_menu_tree(bar);
}
