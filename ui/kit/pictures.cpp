/*
 * Reads BMP files into images, copies images into window pixmaps, and decides how a view whose
 * look has changed gets back on the screen. redrawview combines isvisible and isviewcovered, which
 * both climb the chain of enclosures, to choose between doing nothing, invalidating and drawing at
 * once.
 */
#include "ui/kit/pictures.h"

#include <cstdio>

#include "host/functions.h"
#include "platform/pwr/view.h"
#include "platform/pwr/window.h"
#include "platform/xvt/api/iostr.h"
#include "platform/xvt/xvt_api.h"

XVT_IMAGE readpicture(s_dir* dir, const char* name) {
    // dfopen takes base names only and finds them whatever their case.
    FILE* file = dir && name ? dfopen(dir, name, "crb") : nullptr;
    if (!file) return NULL_IMAGE;
    XVT_IMAGE image = NULL_IMAGE;
    if (XVT_IOSTR stream = xvt_iostr_create_fread(file)) {
        image = xvt_image_read_bmp_from_iostr(stream);
        // The stream reads through file, so it is destroyed before the file is closed.
        xvt_iostr_destroy(stream);
    }
    std::fclose(file);
    return image;
}

// The image stays the caller's; the pixmap is a separate drawable holding a copy of its pixels.
WINDOW picturepixmap(WINDOW win, XVT_IMAGE image) {
    if (!image) return NULL_WIN;
    int16_t w = 0, h = 0;
    xvt_image_get_dimensions(image, &w, &h);
    if (w < 1 || h < 1) return NULL_WIN;
    WINDOW pixmap = xvt_pmap_create(win, 1 /* the window's own format */, w, h, nullptr);
    if (!pixmap) return NULL_WIN;
    xvt_dwin_set_draw_mode(pixmap, M_COPY);
    RCT r{0, 0, h, w};  // top, left, bottom, right
    xvt_dwin_draw_image(pixmap, image, &r, &r);
    return pixmap;
}

bool isvisible(const PWR_CView* view) {
    for (const PWR_CView* v = view; v; v = v->GetEnclosure())
        if (!v->IsShown()) return false;
    return view != nullptr;
}

bool isviewcovered(const PWR_CView* view) {
    if (!view) return false;
    const PWR_CRect frame = view->GetFrame();
    PWR_CWindow* task = PWR_CObjectRWC::GetG()->GetTaskWin();
    // The climb ends below the task window, so other windows lying over this one don't count. At
    // each level only siblings listed after v are tested, always against the original view's
    // frame.
    for (const PWR_CView* v = view; v->GetEnclosure() && v->GetEnclosure() != task; v = v->GetEnclosure()) {
        const auto& list = v->GetEnclosure()->GetSubviews();
        bool after = false;
        for (const PWR_CView* s : list) {
            if (s == v) {
                after = true;
                continue;
            }
            if (after && s->IsShown() && !(s->GetFrame() & frame).IsEmpty()) return true;
        }
    }
    return false;
}

void redrawview(PWR_CView* view) {
    if (!isvisible(view)) return;
    if (isviewcovered(view)) {
        view->Invalidate();
        return;
    }
    WINDOW win = view->GetDrawWindow();
    if (!win) return;
    // A null clip lifts any clipping left on the window, which could otherwise cut off part of the
    // direct drawing.
    xvt_dwin_set_clip(win, nullptr);
    PWR_CRect frame = view->GetFrame();
    view->Draw(&frame);
}
