/*
 * Shows one column of a picture strip that is read once into a pixmap. Draw picks the column from
 * cell and the view's width, and SetCell changes the cell and gets it onto the screen. The flag
 * shared decides ownership: only a view with shared at 0 destroys the pixmap. A move to another
 * window replaces the pixmap with one made for that window, which the view then owns even if it
 * shared the old one.
 */
#include "ui/kit/image_view.h"

#include <string>

#include "host/globals.h"
#include "platform/pwr/window.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/pictures.h"

PWR_DEFINE_TYPE(UImageView, &PWR_CSubview::TypeInfo())

namespace {

WINDOW windowof(const PWR_CView* view) {
    PWR_CWindow* w = view ? view->GetCWindow() : nullptr;
    return w ? w->GetXVTWindow() : NULL_WIN;
}

}  // namespace

// The frame starts empty because the height is known only once the picture has been read. A null
// name reads as an empty one.
UImageView::UImageView(PWR_CSubview* enclosure, const PWR_CPoint& origin, int width, const char* name)
    : PWR_CSubview(enclosure, PWR_CRect(0, 0, 0, 0)) {
    std::string file = std::string(name ? name : "") + ".bmp";
    // Named first, so that the display can offer its own copy of the file
    // when the picture is drawn into the pixmap.
    sendpicturename(file.c_str());
    XVT_IMAGE picture = readpicture(&DataDirectory, file.c_str());
    int16_t w = 0, h = 0;
    if (picture) xvt_image_get_dimensions(picture, &w, &h);
    Size(PWR_CRect(origin.x, origin.y, origin.x + float(width), origin.y + PWR_CUnits::VPhysicalToLogical(h)));
    pixmap = CreatePixmap(picture);
    cell = 0;
    shared = 0;
    if (picture) xvt_image_destroy(picture);
}

UImageView::UImageView(const UImageView& other, const PWR_CPoint& offset)
    : PWR_CSubview(other.GetEnclosure(), other.GetFrame()) {
    pixmap = other.pixmap;
    cell = other.cell;
    shared = 1;
    PWR_CRect frame = other.GetFrame();
    frame += offset;
    Size(frame);
}

UImageView& UImageView::operator=(const UImageView& other) {
    if (this == &other) return *this;
    if (!shared && pixmap && pixmap != other.pixmap) xvt_pmap_destroy(pixmap);
    pixmap = other.pixmap;
    cell = other.cell;
    shared = 1;
    return *this;
}

UImageView::~UImageView() {
    if (!shared && pixmap) xvt_pmap_destroy(pixmap);
}

WINDOW UImageView::CreatePixmap(XVT_IMAGE picture) { return picturepixmap(windowof(this), picture); }

void UImageView::Draw(const PWR_CRect* clip) {
    if (!isvisible(this) || cell < 0) return;
    PWR_CView::Draw(clip);
    WINDOW win = GetDrawWindow();
    if (!win || !pixmap) return;
    ApplyEnvironment();
    // The strip offsets below are pixels of the pixmap, so the frame has to be converted in pixel
    // units too.
    PWR_CUnits::SetGlobalUnits(PWR_CUnits::PIXELS);
    RCT dest = GetFrame().ToRCT();
    RCT source{};
    if (!xvt_vobj_get_client_rect(pixmap, &source)) return;
    const int16_t width = int16_t(dest.right - dest.left);
    // With a view 32 pixels wide, cell 3 takes the columns 96 to 128. If the view starts at -5,
    // the source then begins at 101 and the destination at 0, so both stay 27 wide and nothing is
    // stretched.
    source.left = int16_t(cell * width);
    source.right = int16_t(source.left + width);
    // A view standing out of the window's left or top copies only the
    // part that shows.
    if (dest.left < 0) {
        source.left = int16_t(source.left - dest.left);
        dest.left = 0;
    }
    if (dest.top < 0) {
        source.top = int16_t(source.top - dest.top);
        dest.top = 0;
    }
    xvt_dwin_draw_pmap(win, reinterpret_cast<XVT_PIXMAP>(pixmap), &dest, &source);
}

void UImageView::SetCell(int index) {
    cell = index;
    WINDOW win = windowof(this);
    if (!win) return;
    // A negative index takes the other path: Draw would return at once and leave the old cell
    // standing, while invalidating lets the views around repaint the place.
    if (!isviewcovered(this) && index >= 0) {
        xvt_dwin_set_clip(win, nullptr);
        PWR_CRect frame = GetFrame();
        Draw(&frame);
        return;
    }
    Invalidate();
    xvt_dwin_update(win);
}

void UImageView::SetEnclosure(PWR_CSubview* enclosure) {
    // Both windows are read before the base class changes the enclosure, since the old one cannot
    // be found afterwards.
    WINDOW from = windowof(this), to = windowof(enclosure);
    if (pixmap && to && to != from) {
        RCT r{};
        WINDOW moved = NULL_WIN;
        if (xvt_vobj_get_client_rect(pixmap, &r) && r.right > 0 && r.bottom > 0)
            moved = xvt_pmap_create(to, 1, r.right, r.bottom, nullptr);
        if (moved) {
            xvt_vobj_set_palet(moved, xvt_vobj_get_palet(pixmap));
            xvt_dwin_draw_pmap(moved, reinterpret_cast<XVT_PIXMAP>(pixmap), &r, &r);
        }
        // A sharing view leaves the old pixmap to its owner. If no new one could be made, the view
        // is left without a picture.
        if (!shared) xvt_pmap_destroy(pixmap);
        pixmap = moved;
        shared = 0;
    }
    PWR_CSubview::SetEnclosure(enclosure);
}
